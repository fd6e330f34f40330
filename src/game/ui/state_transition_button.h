#pragma once
// StateTransitionButton: a button that asks for the game state it names when clicked. A value
// outside the list asks for nothing, and so does a click before its screen has given it the world.
#include "platform/core/fields.h"
#include "ui/entities/word_event_button.h"

namespace Modules::CT::UI {

class StateTransitionButton final : public UICoreECS::WordEventButton {
    SB_OBJECT(StateTransitionButton)
public:
    enum class States : int {
        NextLevelState = 0,
        GamePlayState = 1,
        RoundCompletedState = 2,
        RoundFailedState = 3,
        RestartRoundState = 4
    };

    void Fields(platform::FieldVisitor& v) override {
        WordEventButton::Fields(v);
        v("_state", _state);
    }
    void Do() override;

    States State() const { return _state; }
    void SetState(States state) { _state = state; }

private:
    States _state = States::NextLevelState;
};

} // namespace Modules::CT::UI

template <> struct platform::EnumNames<Modules::CT::UI::StateTransitionButton::States> {
    static constexpr EnumName Names[] = {{"NextLevelState", 0},
                                         {"GamePlayState", 1},
                                         {"RoundCompletedState", 2},
                                         {"RoundFailedState", 3},
                                         {"RestartRoundState", 4}};
};
