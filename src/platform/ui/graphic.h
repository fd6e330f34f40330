#pragma once
// Graphic: a UI element that is drawn (images, text). A graphic that is a ray-cast target can take
// pointer presses for itself and its ancestors, when its canvas has an enabled GraphicRaycaster.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace platform {

class Graphic : public Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "Graphic"; }

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    void GraphicFields(FieldVisitor& v) {
        v("_color", _color);
        v("_raycastTarget", _raycastTarget);
    }

private:
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
};

} // namespace platform
