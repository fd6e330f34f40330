/*
 * Checks how number keys and form buttons become a ChangeFormCall on player actors. The fixture
 * sets up one player and one opponent during play, and its Frame() feeds the input, runs the
 * system and reads back the player's request. Neither requests nor button presses are cleared
 * between frames, so a test that runs several frames on one fixture has to allow for what the
 * earlier ones left.
 */
#include "common/headless_engine.h"
#include "flow/states/state_factory.h"
#include "gameplay/components/form_change.h"
#include "gameplay/controls/player_controls.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Modules::CT;
using Modules::EventGroup::GamePlayState;
using Modules::EventGroup::NextLevelState;
using Modules::EventGroup::StateFactory;
using platform::Key;
using testing_support::HeadlessEngine;

namespace {

struct Controls {
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems systems{world};
    ecs::Entity player = world.NewEntity();
    ecs::Entity opponent = world.NewEntity();

    Controls() {
        systems.Inject(&engine.Get());
        systems.Add<PlayerControls>();
        systems.Init();
        world.Get<Actor>(player);
        world.Get<PlayerTag>(player);
        world.Get<Actor>(opponent);
        world.Get<AI>(opponent);
        StateFactory::CreateState<GamePlayState>(world);
    }
    // Runs one frame in which `keys` went down and a form button was pressed for each of `presses`;
    // returns the player's request (Null for none).
    TerrainType Frame(const std::vector<Key>& keys, const std::vector<TerrainType>& presses = {}) {
        // Order matters: keys are pressed before BeginFrame() so that they count as newly down in
        // this frame, and the presses are added as entities before the system runs.
        platform::Input& input = engine->GetInput();
        for (Key key : keys)
            input.PressKey(key);
        input.BeginFrame();
        for (TerrainType press : presses)
            world.Get<ChangeFormButtonDown>(world.NewEntity()).TerrainType = press;
        systems.Run();
        // Reads whatever request the player carries, including one left from before this frame.
        const ChangeFormCall* call = world.TryGet<ChangeFormCall>(player);
        return call ? call->TerrainType : TerrainType::Null;
    }
};

} // namespace

TEST(PlayerControls, TurnsKeysAndButtonPressesIntoThePlayersRequest) {
    struct Case {
        std::vector<Key> keys;
        std::vector<TerrainType> presses;
        TerrainType expected;
    };
    // A button beats a key, and among keys the lowest number wins whatever the order of pressing:
    // 4 then 2 gives Water. A Null press counts as no press, so key 2 still gives Water beside it.
    const Case cases[] = {
        {{Key::Alpha1}, {}, TerrainType::Running},
        {{Key::Alpha3}, {}, TerrainType::Climb},
        {{Key::Alpha5}, {}, TerrainType::Obstacles},
        {{Key::Alpha4, Key::Alpha2}, {}, TerrainType::Water}, // the lower number wins
        {{Key::Alpha2, Key::Alpha4}, {TerrainType::Fly}, TerrainType::Fly},
        {{}, {TerrainType::Climb, TerrainType::Water}, TerrainType::Water}, // the last press wins
        {{Key::Alpha6, Key::Space}, {}, TerrainType::Null},
        {{}, {}, TerrainType::Null},
        {{}, {TerrainType::Null}, TerrainType::Null}, // a button of no kind
        {{Key::Alpha2}, {TerrainType::Null}, TerrainType::Water},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since leftover requests and presses would otherwise spill
        // into the next one.
        Controls controls;
        EXPECT_EQ(controls.Frame(c.keys, c.presses), c.expected)
            << c.keys.size() << " keys, " << c.presses.size() << " presses";
        EXPECT_FALSE(controls.world.Has<ChangeFormCall>(controls.opponent));
        EXPECT_EQ(controls.world.CountOf<ChangeFormButtonDown>(), c.presses.size())
            << "presses are left for the end of the frame";
    }
}

TEST(PlayerControls, OverwritesARequestAlreadyMadeThisFrame) {
    Controls controls;
    controls.world.Get<ChangeFormCall>(controls.player).TerrainType = TerrainType::Fly;
    EXPECT_EQ(controls.Frame({}), TerrainType::Fly) << "no input leaves it alone";
    EXPECT_EQ(controls.Frame({Key::Alpha2}), TerrainType::Water);
}

TEST(PlayerControls, AKeyCountsOnlyInTheFrameItWentDown) {
    Controls controls;
    EXPECT_EQ(controls.Frame({Key::Alpha3}), TerrainType::Climb);
    // Without this, Frame() would return the Climb request of the first frame and the check for
    // Null would fail.
    controls.world.DelAll<ChangeFormCall>();
    EXPECT_TRUE(controls.engine->GetInput().GetKey(Key::Alpha3));
    EXPECT_EQ(controls.Frame({}), TerrainType::Null) << "still held, but not newly down";
}

TEST(PlayerControls, DoesNothingOutsidePlayOrWithoutAPlayer) {
    Controls outside;
    outside.world.DelAll<GamePlayState>();
    // Puts another state in place of play, so the system is tested against the wrong state, not
    // merely against having none.
    StateFactory::CreateState<NextLevelState>(outside.world);
    EXPECT_EQ(outside.Frame({Key::Alpha2}, {TerrainType::Fly}), TerrainType::Null);

    Controls noPlayer;
    noPlayer.world.DelEntity(noPlayer.player);
    // The returned value means nothing once the player is deleted, so the whole world is searched
    // instead. That also shows the request does not fall to the opponent.
    noPlayer.Frame({Key::Alpha2}, {TerrainType::Fly});
    EXPECT_EQ(noPlayer.world.CountOf<ChangeFormCall>(), 0u);
}

TEST(PlayerControls, EveryPlayerActorGetsTheRequest) {
    Controls controls;
    const ecs::Entity second = controls.world.NewEntity();
    controls.world.Get<Actor>(second);
    controls.world.Get<PlayerTag>(second);
    EXPECT_EQ(controls.Frame({}, {TerrainType::Obstacles}), TerrainType::Obstacles);
    ASSERT_TRUE(controls.world.Has<ChangeFormCall>(second));
    EXPECT_EQ(controls.world.Get<ChangeFormCall>(second).TerrainType, TerrainType::Obstacles);
}
