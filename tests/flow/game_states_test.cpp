/*
 * Checks how game states, kept as entities, are made and how a newly entered state pushes out the
 * old one. The factory is tested on a bare world; the clean-up tests step whole frames: a hook,
 * the clean-up system, then a nested group that strips StateEnter. Between frames they compare
 * sorted state names, where "+enter" marks an entity that still carries StateEnter.
 */
#include "ecs/ecs.h"
#include "flow/states/state_cleanup_system.h"
#include "flow/states/state_factory.h"

#include <gtest/gtest.h>

using namespace Modules::EventGroup;

namespace {

// A world with the clean-up system and StateEnter cleared at the end of the frame, as in the game.
struct Flow {
    // Must be declared before the systems, which are constructed from it: members are initialised
    // in declaration order.
    ecs::World world;
    ecs::Systems systems{world};
    ecs::Filter<ecs::Inc<GameState>> states;
    std::function<void()> beforeCleanup = [] {
    };

    // Calls whatever beforeCleanup holds at that moment, so a test can swap the callback between
    // frames and look at the world in mid-frame.
    class Hook final : public ecs::ISystem {
    public:
        explicit Hook(Flow& flow) : _flow(flow) {}
        void Run() override { _flow.beforeCleanup(); }

    private:
        Flow& _flow;
    };

    Flow() {
        // Added ahead of the clean-up system: the hook has to see the old state before it is
        // removed.
        systems.Add<Hook>(*this);
        systems.Add<StateCleanupSystem>();
        // StateEnter is cleared in a group added last. Stripped any earlier, the mark would be
        // gone before the clean-up system could tell new states from old.
        auto end = std::make_unique<ecs::Systems>(world, "EndFrame");
        end->OneFrame<StateEnter>();
        systems.Add(std::move(end));
        systems.Init();
        states.Bind(world);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (ecs::Entity e : states)
            out.push_back(std::string(StateName(world, e)) + (world.Has<StateEnter>(e) ? "+enter" : ""));
        // Sorted so that the comparisons do not depend on the order in which the filter yields
        // entities.
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST(StateFactory, MakesAnEntityWithTheTagGameStateAndStateEnter) {
    ecs::World world;
    const ecs::Entity e = StateFactory::CreateState<GamePlayState>(world);
    EXPECT_TRUE(world.Has<GamePlayState>(e));
    EXPECT_TRUE(world.Has<GameState>(e));
    EXPECT_TRUE(world.Has<StateEnter>(e));
    // Exactly the three components above, so the factory adds nothing else.
    EXPECT_EQ(world.ComponentCount(e), 3);
}

TEST(StateCleanup, ANewStateReplacesTheOldInTheFrameItIsEntered) {
    Flow flow;
    StateFactory::CreateState<NextLevelState>(flow.world);
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"NextLevelState"}))
        << "entered, then StateEnter cleared";

    // Runs inside the next frame. NextLevelState lost its mark at the end of the previous one, so
    // only the new state shows "+enter".
    flow.beforeCleanup = [&] {
        EXPECT_EQ(flow.Names(), (std::vector<std::string>{"GamePlayState+enter", "NextLevelState"}))
            << "both exist until the clean-up runs";
    };
    StateFactory::CreateState<GamePlayState>(flow.world);
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"GamePlayState"}));

    // The old callback expects two states and would fail in the next frame, where one is left.
    flow.beforeCleanup = [] {
    };
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"GamePlayState"}))
        << "nothing entered: nothing removed";
}

TEST(StateCleanup, TwoRequestsInOneFrameBothSurviveUntilTheNextRequest) {
    Flow flow;
    StateFactory::CreateState<NextLevelState>(flow.world);
    flow.systems.Run();
    // Both carry StateEnter in the same frame, so neither counts as old. By the next request both
    // marks are gone, and that single request removes the two together.
    StateFactory::CreateState<RoundCompletedState>(flow.world);
    StateFactory::CreateState<RoundFailedState>(flow.world);
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"RoundCompletedState", "RoundFailedState"}));
    StateFactory::CreateState<NextLevelState>(flow.world);
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"NextLevelState"}));
}

TEST(StateCleanup, ARequestWithNoStateJustCreatesIt) {
    Flow flow;
    flow.systems.Run();
    StateFactory::CreateState<RestartRoundState>(flow.world);
    flow.systems.Run();
    EXPECT_EQ(flow.Names(), (std::vector<std::string>{"RestartRoundState"}));
}
