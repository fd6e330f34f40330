#pragma once
// PauseButton: the race screen's pause, in a top corner. A press pauses the race at once, as
// leaving the window does, and the pause card comes up.
#include "platform/core/behaviour.h"

namespace Modules::CT::UI {

class PauseButton final : public platform::Behaviour {
    SB_OBJECT(PauseButton)
public:
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;
};

} // namespace Modules::CT::UI
