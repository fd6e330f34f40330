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

RectPlacement Place(const RectTransform& rect, const Screen& screen, float unit) {
    if (rect.Owner().GetComponent<Canvas>())
        return RectPlacement::FullScreen(screen); // a canvas fills the screen whatever its own fields say
    const RectTransform* parent = ParentRect(rect.Owner());
    return rect.PlaceIn(parent ? Place(*parent, screen, unit) : RectPlacement::FullScreen(screen), unit);
}

} // namespace

Canvas* RectTransform::OwningCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

RectPlacement RectPlacement::FullScreen(const Screen& screen) {
    return {Rect{0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())}};
}

Rect RectPlacement::OnScreen() const {
    const glm::vec2 lo = Local.Min() * Scale + Offset;
    const glm::vec2 hi = Local.Max() * Scale + Offset;
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Children are laid out in this rectangle's own space and go through the same map, so they move
// and scale with their parent.
RectPlacement RectTransform::PlaceIn(const RectPlacement& parent, float unit) const {
    const Rect& area = parent.Local;
    const glm::vec2 size(area.Width, area.Height);
    const glm::vec2 lo = area.Min() + _anchorMin * size + _offsetMin * unit;
    const glm::vec2 hi = area.Min() + _anchorMax * size + _offsetMax * unit;
    const Transform& t = Owner().GetTransform();
    const glm::vec2 move = glm::vec2(t.LocalPosition()) * unit;
    const glm::vec2 pivot = lo + (hi - lo) * _pivot + move;
    const glm::vec2 s(std::abs(t.LocalScale().x), std::abs(t.LocalScale().y));
    // Own transform: p -> pivot + (p + move - pivot) * s, then the parent's map.
    const glm::vec2 ownOffset = pivot + (move - pivot) * s;
    return {Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, parent.Scale * s,
            parent.Scale * ownOffset + parent.Offset};
}

Rect RectTransform::ScreenRect() const {
    const Screen& screen = GetEngine().GetScreen();
    const Canvas* canvas = OwningCanvas();
    // Every rectangle between this one and its canvas belongs to that canvas, so one unit serves all.
    const float unit = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    return Place(*this, screen, unit).OnScreen();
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
