#pragma once
// HorizontalLayout: lines up the active children of its object in a centred row, `_cellWidth`
// canvas units from centre to centre, by setting their transforms' x. A row whose buttons are
// shown and hidden (one per kind of ground in a level) stays centred however many are shown.
// It arranges in LateUpdate, after the frame's game logic, so what is drawn and what the next
// frame's presses hit agree.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

namespace platform {

class HorizontalLayout final : public Behaviour {
    SB_OBJECT(HorizontalLayout)
public:
    void Fields(FieldVisitor& v) override { v("_cellWidth", _cellWidth); }
    void LateUpdate() override { Arrange(); }
    void OnEnable() override { Arrange(); }
    void Arrange();

    float CellWidth() const { return _cellWidth; }
    void SetCellWidth(float width) { _cellWidth = width; }

private:
    float _cellWidth = 200.0f;
};

} // namespace platform
