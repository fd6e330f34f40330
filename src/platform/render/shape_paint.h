#pragma once
// ShapePaint: one colour for a chosen set of a look's parts (a racer's frame, helmet, hull and
// wings), so a level gives each racer placed from the same template its own colour with one
// override instead of one per part. The colour is applied when the object is created.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/render/shape_renderer.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class ShapePaint final : public Behaviour {
    SB_OBJECT(ShapePaint)
public:
    void Fields(FieldVisitor& v) override {
        v("_color", _color);
        v("_parts", _parts);
    }
    void Awake() override { Apply(); }
    // Paints every listed part again (after the colour changed at run time).
    void Apply() {
        for (const Ref<ShapeRenderer>& part : _parts)
            if (ShapeRenderer* r = part.Get())
                r->SetColor(_color);
    }
    const glm::vec4& Color() const { return _color; }
    const std::vector<Ref<ShapeRenderer>>& Parts() const { return _parts; }
    void SetColor(const glm::vec4& color) { _color = color; }

private:
    glm::vec4 _color{1.0f};
    std::vector<Ref<ShapeRenderer>> _parts;
};

} // namespace platform
