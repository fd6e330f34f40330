/*
 * Sends pointer events straight to a TTSButton and watches which entities appear: nothing before
 * Init, nothing for a release or click after it, and one GamePlayState request for a press.
 */
#include "common/headless_engine.h"
#include "flow/states/game_states.h"
#include "flow/states/state_factory.h"
#include "game/ui/tts_button.h"
#include "platform/ui/pointer_event_data.h"

#include <gtest/gtest.h>

using Modules::CT::UI::TTSButton;
using namespace Modules::EventGroup;

TEST(TTSButton, StartsTheRaceOnTouchDownNotOnRelease) {
    testing_support::HeadlessEngine engine;
    ecs::World world;
    auto& tts = engine->CreateObject("tts").AddBehaviour<TTSButton>();
    EXPECT_EQ(tts.PointerHandlers(), static_cast<unsigned>(platform::POINTER_DOWN))
        << "it must take presses for the event system to hand it one";
    const platform::PointerEventData touch{};

    tts.OnPointerDown(touch);
    EXPECT_EQ(world.AliveCount(), 0u) << "before Init there is no world to ask";

    tts.Init(world, world.NewEntity());
    tts.OnPointerUp(touch);
    tts.OnPointerClick(touch);
    // Init was handed a new entity, so GameState components are counted here instead of live
    // entities.
    EXPECT_EQ(world.CountOf<GameState>(), 0u) << "a release starts nothing";

    tts.OnPointerDown(touch);
    // All three components must sit on the same entity for the request to match.
    ecs::Filter<ecs::Inc<GamePlayState, GameState, StateEnter>> requested(world);
    ASSERT_EQ(requested.Count(), 1u);
    EXPECT_EQ(world.CountOf<GameState>(), 1u) << "and no other state";
}
