#include "platform/ui/rect_transform.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

#include <cmath>

namespace platform {

namespace {

const RectTransform* ParentRect(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent())
        if (const auto* rect = o->GetComponent<RectTransform>())
            return rect;
    return nullptr;
}

// A rectangle as laid out against its parent, before its own move and scale, and the map from that
// space to screen pixels (per axis: pixel = point * Scale + Offset). Children are laid out in the
// same space and go through the same map, so they move and scale with their parent.
struct Placement {
    Rect Local;
    glm::vec2 Scale{1.0f};
    glm::vec2 Offset{0.0f};
};

Placement Place(const RectTransform& rect, const Rect& screen, float unit) {
    const SceneObject& owner = rect.Owner();
    if (owner.GetComponent<Canvas>())
        return {screen}; // a canvas fills the screen whatever its own fields say
    const RectTransform* parent = ParentRect(owner);
    const Placement base = parent ? Place(*parent, screen, unit) : Placement{screen};

    const Rect& area = base.Local;
    const glm::vec2 size(area.Width, area.Height);
    const glm::vec2 lo = area.Min() + rect.AnchorMin() * size + rect.OffsetMin() * unit;
    const glm::vec2 hi = area.Min() + rect.AnchorMax() * size + rect.OffsetMax() * unit;
    const Transform& t = owner.GetTransform();
    const glm::vec2 move = glm::vec2(t.LocalPosition()) * unit;
    const glm::vec2 pivot = lo + (hi - lo) * rect.Pivot() + move;
    const glm::vec2 s(std::abs(t.LocalScale().x), std::abs(t.LocalScale().y));
    // Own transform: p -> pivot + (p + move - pivot) * s, then the parent's map.
    const glm::vec2 ownOffset = pivot + (move - pivot) * s;
    return {Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, base.Scale * s, base.Scale * ownOffset + base.Offset};
}

} // namespace

Canvas* RectTransform::OwningCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

Rect RectTransform::ScreenRect() const {
    Screen& screen = GetEngine().GetScreen();
    const Canvas* canvas = OwningCanvas();
    // Every rectangle between this one and its canvas belongs to that canvas, so one unit serves all.
    const float unit = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const Rect whole{0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    const Placement p = Place(*this, whole, unit);
    const glm::vec2 lo = p.Local.Min() * p.Scale + p.Offset;
    const glm::vec2 hi = p.Local.Max() * p.Scale + p.Offset;
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Canvas::ScaleFactor(const Screen& screen) const {
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f)
        return 1.0f;
    // Blend in log space, so matching half-way between a wide and a tall fit is symmetric.
    const float byWidth = std::log2(static_cast<float>(screen.Width()) / _referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screen.Height()) / _referenceResolution.y);
    const float match = std::fmin(std::fmax(_matchWidthOrHeight, 0.0f), 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace platform
