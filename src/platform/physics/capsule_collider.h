#pragma once
// A capsule collider: a segment along local axis `_direction` (0 x, 1 y, 2 z) swept by `_radius`.
// `_height` is its full length, caps included; a height below twice the radius makes it a sphere.
#include "platform/physics/collider.h"

#include <cstdint>

namespace platform {

class CapsuleCollider final : public Collider {
    SB_OBJECT(CapsuleCollider)
public:
    void Fields(FieldVisitor& v) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Throws std::out_of_range unless 0, 1 or 2.
    void SetDirection(int axis);

protected:
    WorldShape BuildShape(const glm::vec3& center, const glm::mat3& axes,
                          const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int32_t _direction = 1;
};

} // namespace platform
