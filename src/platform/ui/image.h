#pragma once
// Image: a UI graphic filled with a colour and, optionally, a sprite or icon by name (icons are
// drawn as vector shapes by the renderer), with rounded corners.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Image final : public Behaviour {
    SB_OBJECT(Image)
public:
    void Fields(FieldVisitor& v) override {
        v("_sprite", _sprite);
        v("_color", _color);
        v("_cornerRadius", _cornerRadius);
        v("_raycastTarget", _raycastTarget);
    }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float CornerRadius() const { return _cornerRadius; }
    bool RaycastTarget() const { return _raycastTarget; }

private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
    float _cornerRadius = 0.0f;
    bool _raycastTarget = true;
};

} // namespace platform
