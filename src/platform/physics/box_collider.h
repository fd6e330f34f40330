#pragma once
// A box collider: `_size` is its full size along the object's local axes, before scale.
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
    SB_OBJECT(BoxCollider)
public:
    void Fields(FieldVisitor& v) override;
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    WorldShape BuildShape(const glm::vec3& center, const glm::mat3& axes,
                          const glm::vec3& scale) const override;

private:
    glm::vec3 _size{1.0f};
};

} // namespace platform
