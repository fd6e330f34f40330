#pragma once
// Image: a UI graphic filled with a colour and, optionally, a sprite or icon by name (icons are
// drawn as vector shapes by the renderer), with rounded corners.
#include "platform/core/fields.h"
#include "platform/ui/graphic.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

class Image final : public Graphic {
    SB_OBJECT(Image)
public:
    void Fields(FieldVisitor& v) override {
        v("_sprite", _sprite);
        GraphicFields(v);
        v("_cornerRadius", _cornerRadius);
    }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

private:
    std::string _sprite;
    float _cornerRadius = 0.0f;
};

} // namespace platform
