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

} // namespace

Canvas* RectTransform::OwningCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

Rect RectTransform::ScreenRect() const {
    Screen& screen = GetEngine().GetScreen();
    const Canvas* canvas = OwningCanvas();
    const float scale = canvas ? canvas->ScaleFactor(screen) : 1.0f;
    const RectTransform* parent = Owner().GetComponent<Canvas>() ? nullptr : ParentRect(Owner());
    const Rect area =
        parent ? parent->ScreenRect()
               : Rect{0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    if (Owner().GetComponent<Canvas>())
        return area; // a canvas fills the screen whatever its own fields say

    glm::vec2 lo = area.Min() + _anchorMin * glm::vec2(area.Width, area.Height) + _offsetMin * scale;
    glm::vec2 hi = area.Min() + _anchorMax * glm::vec2(area.Width, area.Height) + _offsetMax * scale;
    const Transform& t = Owner().GetTransform();
    const glm::vec2 move = glm::vec2(t.LocalPosition()) * scale;
    lo += move;
    hi += move;
    const glm::vec2 pivot = lo + (hi - lo) * _pivot;
    const glm::vec2 s(std::abs(t.LocalScale().x), std::abs(t.LocalScale().y));
    lo = pivot + (lo - pivot) * s;
    hi = pivot + (hi - pivot) * s;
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
