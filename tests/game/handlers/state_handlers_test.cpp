/*
 * Drives the state entry handlers frame by frame without a scene and checks the screens, level
 * requests and wallet amounts they leave. GameFlow builds the systems by hand: GameInit requests
 * the first NextLevelState during Init, each Frame clears the previous requests and runs
 * everything once, and the helpers then read the world. A handler acts only while its state
 * carries StateEnter, which the end-of-frame group removes, so one entry gives one reaction. The
 * last tests check the real provider's order and repeated requests within a frame.
 */
#include "common/headless_engine.h"
#include "economy/currency/wallet.h"
#include "flow/progress/progression_info.h"
#include "flow/states/state_cleanup_system.h"
#include "flow/states/state_factory.h"
#include "frame/container/app_container.h"
#include "game/ct_provider.h"
#include "game/game_init.h"
#include "game/handlers/state_handlers.h"
#include "levels/spawning/level_components.h"
#include "platform/prefs/memory_preference_store.h"
#include "ui/screens/screen_components.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Modules::EventGroup;
using Modules::CT::CTProvider;
using namespace Modules::CT::EventHandlers;
using Modules::Currency::CurrencyChangedSignal;
using Modules::Currency::WalletsFacade;
using Modules::LevelSpawner::LevelSpawnedSignal;
using Modules::LevelSpawner::SpawnLevelSignal;
using Modules::PlayerLevel::ProgressionInfo;
using Modules::Root::ContainerComponentModel::AppContainer;
using Modules::UICoreECS::NO_SCREEN_ID;
using Modules::UICoreECS::ShowScreenTag;
using Modules::UICoreECS::UIUpdate;

namespace {

using Screen = std::pair<int, int>; // layer, id

// The flow part of the game group, in the provider's order (the test at the end checks that order
// in the provider itself), with the end of frame after it and a wallets facade on the world. Between frames
// it takes away the requests of the frame before, as the screens and the level spawner would.
struct GameFlow {
    testing_support::HeadlessEngine engine;
    ecs::World world;
    // Uses the engine's preferences and the world, so it is declared after both and destroyed
    // before them.
    std::unique_ptr<WalletsFacade> wallets;
    ecs::Systems systems{world};
    std::vector<std::string> entered; // the states that carried StateEnter after the game group ran

    // Runs between the game group and the end of the frame. Earlier, a restart would not yet have
    // turned into NextLevelState; later, StateEnter would already be gone and the list would stay
    // empty.
    class EnterProbe final : public ecs::ISystem {
    public:
        explicit EnterProbe(GameFlow& flow) : _flow(flow) {}
        void Inject(ecs::Injector& in) override { in(_enter); }
        void Run() override {
            // Cleared on each run, so the list describes the latest frame only.
            _flow.entered.clear();
            for (ecs::Entity e : _enter)
                _flow.entered.emplace_back(StateName(_flow.world, e));
        }

    private:
        GameFlow& _flow;
        ecs::Filter<ecs::Inc<StateEnter>> _enter;
    };

    // The stored values must be in the preferences before their readers start: the wallets facade
    // is constructed with them, and GameInit loads the level during Init. The level of -1 set in
    // between makes a missing load visible.
    explicit GameFlow(int32_t storedLevel, int32_t storedPlayer = 0) {
        engine->Prefs().SetInt(ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, storedLevel);
        engine->Prefs().SetInt("c_wallet_0", storedPlayer);
        ProgressionInfo::CurrentLevel = -1; // the group's init loads it
        wallets = std::make_unique<WalletsFacade>(3, engine->Prefs());
        // Both injected objects, the wallets here and the engine further down, have to be
        // registered before Init, when the systems receive their fields.
        systems.Inject<WalletsFacade>(wallets.get());
        auto game = std::make_unique<ecs::Systems>(world, CTProvider::GROUP_NAME);
        game->Add<Modules::CT::GameInit>();
        game->Add<StateCleanupSystem>();
        game->Add<OnRestartRoundEnter>();
        game->Add<OnNextLevelEnter>();
        game->Add<OnGamePlayStateEnter>();
        game->Add<OnRoundCompletedEnter>();
        game->Add<OnRoundFailedEnter>();
        systems.Add(std::move(game));
        // The position is part of the test: after the game group and before the end-of-frame
        // group.
        systems.Add<EnterProbe>(*this);
        auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
        endFrame->OneFrame<StateEnter>();
        systems.Add(std::move(endFrame));
        systems.Inject<platform::Engine>(&engine.Get());
        systems.Init();
        // Bound only after Init, so the wallets have no world to signal in while the systems are
        // being set up.
        wallets->BindWorld(&world);
    }

    // Old requests are deleted at the start, not the end, so that a test can still read what this
    // frame made after the call returns. With levelSpawned set, a notice entity exists for exactly
    // one run, as if the spawner had just finished.
    void Frame(bool levelSpawned = false) {
        world.DelAll<ShowScreenTag>();
        world.DelAll<SpawnLevelSignal>();
        world.DelAll<UIUpdate>();
        world.DelAll<CurrencyChangedSignal>();
        const ecs::Entity notice = levelSpawned ? world.NewEntity() : ecs::Entity::Null();
        if (levelSpawned)
            world.Get<LevelSpawnedSignal>(notice);
        systems.Run();
        world.DelEntity(notice);
    }
    // Requests a state and runs the frame that handles it. On return the state is current and its
    // StateEnter has been removed.
    template <class State> void Enter() {
        StateFactory::CreateState<State>(world);
        Frame();
    }

    // Sorted: the world reuses the indices of the requests taken away, so their order says nothing.
    std::vector<Screen> Screens() {
        std::vector<Screen> out;
        for (ecs::Entity e : ecs::Filter<ecs::Inc<ShowScreenTag>>(world)) {
            const ShowScreenTag& tag = world.Get<ShowScreenTag>(e);
            out.emplace_back(tag.Layer, tag.ID);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int32_t> SpawnRequests() {
        std::vector<int32_t> out;
        for (ecs::Entity e : ecs::Filter<ecs::Inc<SpawnLevelSignal>>(world))
            out.push_back(world.Get<SpawnLevelSignal>(e).LevelID);
        return out;
    }
    // Adds "+enter" to a state that still carries StateEnter. After a complete frame the plain
    // name is expected, for example "NextLevelState", so a leftover StateEnter would fail the
    // comparison.
    std::vector<std::string> States() {
        std::vector<std::string> out;
        for (ecs::Entity e : ecs::Filter<ecs::Inc<GameState>>(world))
            out.push_back(std::string(StateName(world, e)) + (world.Has<StateEnter>(e) ? "+enter" : ""));
        return out;
    }
    // What the frame's handlers made, in the order the entities were made (the world of these tests
    // deletes nothing before the first frame, so indices follow creation).
    std::vector<std::string> MadeInOrder() {
        // Pairs each entity's index with its description; sorting then merges the four kinds into
        // one sequence by index.
        std::vector<std::pair<uint32_t, std::string>> made;
        for (ecs::Entity e : ecs::Filter<ecs::Inc<SpawnLevelSignal>>(world))
            made.emplace_back(e.Index,
                              "spawn level " + std::to_string(world.Get<SpawnLevelSignal>(e).LevelID));
        for (ecs::Entity e : ecs::Filter<ecs::Inc<CurrencyChangedSignal>>(world))
            made.emplace_back(e.Index, "currency changed");
        for (ecs::Entity e : ecs::Filter<ecs::Inc<ShowScreenTag>>(world))
            made.emplace_back(e.Index, "screen " + std::to_string(world.Get<ShowScreenTag>(e).ID) +
                                           " on layer " + std::to_string(world.Get<ShowScreenTag>(e).Layer));
        for (ecs::Entity e : ecs::Filter<ecs::Inc<UIUpdate>>(world))
            made.emplace_back(e.Index, "ui update");
        std::sort(made.begin(), made.end());
        std::vector<std::string> out;
        for (auto& m : made)
            out.push_back(m.second);
        return out;
    }
};

} // namespace

// No state is requested here, because GameInit already did so during setup; the first Frame is
// therefore the entry frame.
TEST(OnNextLevelEnter, TheEntryFrameAsksForTheLevelClearsTheRewardAndHidesEveryScreenInOrder) {
    GameFlow flow(4);
    flow.wallets->BindWorld(nullptr); // a reward left from an earlier world, no signal here
    flow.wallets->AddRoundReward(7);
    // Bound again before the frame, so the single "currency changed" expected below comes from
    // clearing the reward of 7, not from adding it.
    flow.wallets->BindWorld(&flow.world);
    flow.Frame();
    // The -100 is NO_SCREEN_ID, requested once on each of the two layers. The level request comes
    // first and the interface update last.
    const std::vector<std::string> expected = {"spawn level 4", "currency changed", "screen -100 on layer 0",
                                               "screen -100 on layer 1", "ui update"};
    EXPECT_EQ(flow.MadeInOrder(), expected);
    EXPECT_EQ(flow.entered, std::vector<std::string>{"NextLevelState"});
    EXPECT_EQ(flow.wallets->RoundReward().Amount(), 0);
    // The fallback of -1 tells a stored zero from a missing entry: the cleared reward has to reach
    // the preferences, not just memory.
    EXPECT_EQ(flow.engine->Prefs().GetInt("c_wallet_1", -1), 0);

    // The state is still NextLevelState, but its StateEnter went at the end of the previous frame,
    // so nothing may be requested again.
    flow.Frame();
    EXPECT_TRUE(flow.MadeInOrder().empty()) << "only in the frame of entry";
    flow.Frame(true);
    EXPECT_EQ(flow.Screens(), (std::vector<Screen>{{0, 0}})) << "the level is in place: tap to start";
    EXPECT_TRUE(flow.SpawnRequests().empty());
}

TEST(OnRoundCompletedEnter, AWinPaysTheRewardBeforeAnyPress) {
    GameFlow flow(2, 10);
    flow.Frame();
    flow.Frame(true);
    flow.Enter<GamePlayState>();
    EXPECT_EQ(flow.Screens(), (std::vector<Screen>{{0, 1}}));
    flow.wallets->AddRoundReward(5);
    // Only the in-memory store counts its saves. The reference cast throws if the engine uses
    // another kind of store, which fails the test at once.
    auto& prefs = dynamic_cast<platform::MemoryPreferenceStore&>(flow.engine->Prefs());
    // Taken after the reward was added, so the higher count found later must come from the
    // completed round.
    const int saves = prefs.SaveCount();

    flow.Enter<RoundCompletedState>();
    EXPECT_EQ(flow.Screens(), (std::vector<Screen>{{0, 2}}));
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 2) << "the win's tracker advances it, before reporting";
    EXPECT_GT(prefs.SaveCount(), saves) << "the wallet's save";
    // The stored 10 plus the round's 5.
    EXPECT_EQ(flow.wallets->Player().Amount(), 15);
    EXPECT_EQ(flow.wallets->RoundReward().Amount(), 5) << "kept until the next level clears it";

    // Moving on clears the reward without paying it again, so the player stays at 15. The level
    // asked for is still 2, because no tracker runs in this group to advance it.
    flow.Enter<NextLevelState>();
    EXPECT_EQ(flow.SpawnRequests(), std::vector<int32_t>{2});
    EXPECT_EQ(flow.wallets->RoundReward().Amount(), 0);
    EXPECT_EQ(flow.wallets->Player().Amount(), 15);
}

TEST(OnRestartRoundEnter, ALossThenARestartEndsTheFrameInNextLevelForTheSameLevel) {
    GameFlow flow(5, 10);
    flow.Frame();
    ASSERT_EQ(flow.SpawnRequests(), std::vector<int32_t>{5});
    flow.Frame(true);
    flow.Enter<GamePlayState>();
    flow.wallets->AddRoundReward(5);

    flow.Enter<RoundFailedState>();
    EXPECT_EQ(flow.Screens(), (std::vector<Screen>{{0, 3}}));
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 5);
    EXPECT_EQ(flow.wallets->Player().Amount(), 10) << "nothing is paid";

    // The restart handler runs before the next-level handler, so the NextLevelState it creates is
    // handled in the same frame. With the two swapped, the level request would have to wait for
    // another frame.
    flow.Enter<RestartRoundState>();
    EXPECT_EQ(flow.entered, std::vector<std::string>{"NextLevelState"}) << "entered in the same frame";
    // One state remains: the restart does not stay beside the state it led to.
    EXPECT_EQ(flow.States(), std::vector<std::string>{"NextLevelState"});
    EXPECT_EQ(flow.SpawnRequests(), std::vector<int32_t>{5});
    EXPECT_EQ(flow.Screens(), (std::vector<Screen>{{0, NO_SCREEN_ID}, {1, NO_SCREEN_ID}}));
    EXPECT_EQ(flow.wallets->RoundReward().Amount(), 0);
}

TEST(OnNextLevelEnter, ALevelSpawnedOutsideNextLevelStateShowsNoScreen) {
    struct Case {
        const char* state;
        std::function<void(GameFlow&)> enter;
        std::size_t tapToStart;
    };
    // The first case does nothing on entry, because init has already put the flow in
    // NextLevelState. It is the positive case, which shows that the notice does bring up the
    // tap-to-start screen.
    const Case cases[] = {
        {"NextLevelState", [](GameFlow&) {}, 1},
        {"GamePlayState", [](GameFlow& f) { f.Enter<GamePlayState>(); }, 0},
        {"RoundCompletedState", [](GameFlow& f) { f.Enter<RoundCompletedState>(); }, 0},
        {"RoundFailedState", [](GameFlow& f) { f.Enter<RoundFailedState>(); }, 0},
    };
    for (const Case& c : cases) {
        // A new flow for each case keeps states and requests of one case out of the next.
        GameFlow flow(0);
        flow.Frame();
        c.enter(flow);
        // This frame first deletes the screen request made on entering the state, so what is found
        // afterwards answers the spawn notice alone.
        flow.Frame(true);
        EXPECT_EQ(flow.States(), std::vector<std::string>{c.state});
        const std::vector<Screen> screens = flow.Screens();
        EXPECT_EQ(static_cast<std::size_t>(std::count(screens.begin(), screens.end(), Screen{0, 0})),
                  c.tapToStart)
            << c.state;
        // The count above looks for tap to start only; the total also rules out any other screen.
        EXPECT_EQ(screens.size(), c.tapToStart) << c.state;
    }
}

// Ties the hand-built group of GameFlow to the real one. If the provider's order changed, the
// tests above would still pass on their own copy of it.
TEST(CTProvider, RunsTheEntryHandlersRightAfterTheStateCleanupWithRestartBeforeNextLevel) {
    testing_support::HeadlessEngine engine;
    AppContainer::ResetInstanceForTests();
    // The provider builds an empty group when there is no container, so one must exist before
    // GetSystems is called.
    engine->CreateObject("app").AddBehaviour<AppContainer>();
    ecs::World world;
    ecs::Systems top(world), endFrame(world);
    CTProvider provider;
    const auto group = provider.GetSystems(world, endFrame, top);
    AppContainer::ResetInstanceForTests();
    const auto& all = group->AllSystems();
    const auto cleanup = std::find_if(all.begin(), all.end(), [](ecs::ISystem* s) {
        return dynamic_cast<StateCleanupSystem*>(s) != nullptr;
    });
    ASSERT_NE(cleanup, all.end());
    // The checks below reach five places past the cleanup system, so six elements must remain,
    // counting the cleanup itself.
    ASSERT_GE(all.end() - cleanup, 6);
    EXPECT_NE(dynamic_cast<OnRestartRoundEnter*>(cleanup[1]), nullptr);
    EXPECT_NE(dynamic_cast<OnNextLevelEnter*>(cleanup[2]), nullptr);
    EXPECT_NE(dynamic_cast<OnGamePlayStateEnter*>(cleanup[3]), nullptr);
    EXPECT_NE(dynamic_cast<OnRoundCompletedEnter*>(cleanup[4]), nullptr);
    EXPECT_NE(dynamic_cast<OnRoundFailedEnter*>(cleanup[5]), nullptr);
}

// Each case creates the same state twice before one frame and expects the results of a single
// entry.
TEST(StateEntryHandlers, ActOnceInAFrameHoweverManyEntitiesEnterTheState) {
    struct Case {
        const char* state;
        std::function<void(ecs::World&)> request;
        std::vector<Screen> screens;
        std::vector<int32_t> spawnRequests;
        bool paid;
    };
    const Case cases[] = {
        {"NextLevelState",
         [](ecs::World& w) { StateFactory::CreateState<NextLevelState>(w); },
         {{0, NO_SCREEN_ID}, {1, NO_SCREEN_ID}},
         {1},
         false},
        {"GamePlayState",
         [](ecs::World& w) { StateFactory::CreateState<GamePlayState>(w); },
         {{0, 1}},
         {},
         false},
        {"RoundCompletedState",
         [](ecs::World& w) { StateFactory::CreateState<RoundCompletedState>(w); },
         {{0, 2}},
         {},
         true},
        {"RoundFailedState",
         [](ecs::World& w) { StateFactory::CreateState<RoundFailedState>(w); },
         {{0, 3}},
         {},
         false},
        {"RestartRoundState",
         [](ecs::World& w) { StateFactory::CreateState<RestartRoundState>(w); },
         {{0, NO_SCREEN_ID}, {1, NO_SCREEN_ID}},
         {1},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GameFlow flow(1);
        // Uses up the entry made by init, so that its level and screen requests are deleted before
        // the frame under test.
        flow.Frame();
        // Added after the first entry, which would otherwise have cleared it.
        flow.wallets->AddRoundReward(4);
        c.request(flow.world); // a button pressed twice before the frame runs
        c.request(flow.world);
        flow.Frame();
        EXPECT_EQ(flow.Screens(), c.screens);
        EXPECT_EQ(flow.SpawnRequests(), c.spawnRequests);
        EXPECT_EQ(ProgressionInfo::CurrentLevel, 1) << "only the win's tracker advances it";
        // The player starts at 0, so one payment gives 4 and a payment for each of the two
        // entities would give 8.
        EXPECT_EQ(flow.wallets->Player().Amount(), c.paid ? 4 : 0) << "paid once at most";
    }
}
