/*
 * Checks that a click on a Button makes the linked StateTransitionButton request a game state, and
 * when it must request nothing. The fixture builds both behaviours from JSON; Init then gives the
 * transition its world, Click sends the pointer event to the Button, and Requested reads the
 * result back from the world's entities. A click before Init has no world to write to and must do
 * nothing.
 */
#include "flow/states/game_states.h"
#include "flow/states/state_factory.h"
#include "game/ui/state_transition_button.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event_data.h"
#include "ui_scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Modules::CT::UI::StateTransitionButton;
using Modules::EventGroup::GameState;
using Modules::EventGroup::StateEnter;
using Modules::EventGroup::StateName;
using ui_testing::UIScene;

namespace {

// A button object whose click is the transition button's, with `_state` as data gives it.
struct ClickableTransition {
    UIScene scene;
    ecs::World world;
    StateTransitionButton& transition;
    platform::Button& button;

    // `state` goes in as raw JSON: a name has to bring its own quotes, while a bare 1 is read as a
    // number.
    explicit ClickableTransition(const std::string& state)
        : scene(R"([{"name": "button", "behaviours": [
              {"type": "Button", "id": "b"},
              {"type": "StateTransitionButton", "fields": {"_button": {"ref": "b"}, "_state": )" +
                state + "}}]}]"),
          transition(scene.Get<StateTransitionButton>("button")),
          button(scene.Get<platform::Button>("button")) {}

    void Click() { button.OnPointerClick(platform::PointerEventData{}); }
    // The names of the states requested so far.
    std::vector<std::string> Requested() {
        std::vector<std::string> names;
        for (ecs::Entity e : ecs::Filter<ecs::Inc<GameState, StateEnter>>(world)) {
            const char* name = StateName(world, e);
            // A request without a name becomes "?", so it still shows up and fails the comparison.
            names.emplace_back(name ? name : "?");
        }
        return names;
    }
};

} // namespace

TEST(StateTransitionButton, AClickRequestsTheStateItsDataNames) {
    for (const char* state : {"NextLevelState", "GamePlayState", "RoundCompletedState", "RoundFailedState",
                              "RestartRoundState"}) {
        ClickableTransition t('"' + std::string(state) + '"');
        t.transition.Init(t.world, t.world.NewEntity());
        t.Click();
        // Comparing the whole list also catches a click that makes two requests.
        EXPECT_EQ(t.Requested(), std::vector<std::string>{state});
    }
}

TEST(StateTransitionButton, AValueOutsideTheListOrAClickBeforeInitRequestsNothing) {
    ClickableTransition t("1");
    ASSERT_EQ(t.transition.State(), StateTransitionButton::States::GamePlayState) << "numbers read too";
    t.Click();
    EXPECT_EQ(t.world.AliveCount(), 0u) << "no world yet";

    // Passing a null entity instead of a new one keeps the world empty, so a live count above 0
    // can only come from a click.
    t.transition.Init(t.world, ecs::Entity::Null());
    for (int outside : {5, -1}) {
        t.transition.SetState(static_cast<StateTransitionButton::States>(outside));
        t.Click();
        EXPECT_EQ(t.world.AliveCount(), 0u) << outside;
    }
}
