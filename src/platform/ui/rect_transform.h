#pragma once
// RectTransform: where a UI object sits inside its parent's rectangle. Anchors are fractions of
// the parent rectangle (min and max corners); offsets are canvas units added to those anchor
// corners. The object's Transform then moves the laid-out rectangle (local position, canvas
// units) and scales it about the pivot, its children with it, so switchers that slide screens and
// tweens that pop buttons act through the ordinary transform. The parent rectangle is the nearest ancestor's
// RectTransform; the object holding the Canvas fills the screen.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/ui/rect.h"

#include <glm/glm.hpp>

namespace platform {

class Canvas;
class Screen;

// Where a laid-out rectangle lands on the screen: `Local` is the rectangle in its own space (where
// its children are laid out too), and that space maps to screen pixels per axis as
// pixel = point * Scale + Offset, carrying the moves and scales of the object and its ancestors.
struct RectPlacement {
    Rect Local;
    glm::vec2 Scale{1.0f};
    glm::vec2 Offset{0.0f};

    // The whole screen, as a canvas fills it.
    static RectPlacement FullScreen(const Screen& screen);
    Rect OnScreen() const;
};

class RectTransform final : public Behaviour {
    SB_OBJECT(RectTransform)
public:
    void Fields(FieldVisitor& v) override {
        v("_anchorMin", _anchorMin);
        v("_anchorMax", _anchorMax);
        v("_pivot", _pivot);
        v("_offsetMin", _offsetMin);
        v("_offsetMax", _offsetMax);
    }

    const glm::vec2& AnchorMin() const { return _anchorMin; }
    const glm::vec2& AnchorMax() const { return _anchorMax; }
    const glm::vec2& Pivot() const { return _pivot; }
    const glm::vec2& OffsetMin() const { return _offsetMin; }
    const glm::vec2& OffsetMax() const { return _offsetMax; }
    void SetAnchorMin(const glm::vec2& v) { _anchorMin = v; }
    void SetAnchorMax(const glm::vec2& v) { _anchorMax = v; }
    void SetPivot(const glm::vec2& v) { _pivot = v; }
    void SetOffsetMin(const glm::vec2& v) { _offsetMin = v; }
    void SetOffsetMax(const glm::vec2& v) { _offsetMax = v; }

    // The rectangle as laid out now, in screen pixels (origin bottom left), with the transform's
    // move and scale applied. Computed on demand from the screen size and the ancestors, so it is
    // right for any screen size and orientation at the moment it is asked. An object under no
    // canvas is laid out against the whole screen.
    Rect ScreenRect() const;
    // The canvas this object is drawn by (its own or the nearest ancestor's), or nullptr.
    Canvas* OwningCanvas() const;
    // Lays this rectangle out inside its parent rectangle's placement, `unit` screen pixels to a
    // canvas unit: walks over a whole tree place each rectangle once this way, instead of asking
    // every object for its ScreenRect(). A canvas's tree starts from RectPlacement::FullScreen (a
    // canvas fills the screen whatever its own fields say).
    RectPlacement PlaceIn(const RectPlacement& parent, float unit) const;

private:
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _offsetMin{-50.0f, -50.0f};
    glm::vec2 _offsetMax{50.0f, 50.0f};
};

} // namespace platform
