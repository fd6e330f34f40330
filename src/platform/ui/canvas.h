#pragma once
// Canvas: the root of a tree of UI objects drawn over the 3D view, filling the screen. Canvases
// draw in ascending sort order (equal orders in scene order), so the highest is on top, and a
// disabled canvas draws nothing and takes no pointer. With a reference resolution the canvas scales
// its units to the screen, matching the width (0), the height (1) or a blend in between, the way
// a layout designed for one phone is fitted to another.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace platform {

class PointerTargets;
class Screen;

class Canvas final : public Behaviour {
    SB_OBJECT(Canvas)
public:
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override {
        v("_sortOrder", _sortOrder);
        v("_referenceResolution", _referenceResolution);
        v("_matchWidthOrHeight", _matchWidthOrHeight);
    }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    const glm::vec2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // Screen pixels per canvas unit on `screen`: 1 without a reference resolution.
    float ScaleFactor(const Screen& screen) const;

private:
    int _sortOrder = 0;
    glm::vec2 _referenceResolution{0.0f}; // 0: one canvas unit is one pixel
    float _matchWidthOrHeight = 0.5f;
    PointerTargets* _targets = nullptr; // while enabled
};

} // namespace platform
