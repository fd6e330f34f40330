#pragma once
// A sphere collider; its radius scales by the object's largest lossy scale axis.
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
    SB_OBJECT(SphereCollider)
public:
    void Fields(FieldVisitor& v) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    WorldShape BuildShape(const glm::vec3& center, const glm::mat3& axes,
                          const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
};

} // namespace platform
