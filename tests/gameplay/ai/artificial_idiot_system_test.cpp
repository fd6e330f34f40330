/*
 * Checks how computer-driven opponents decide to change form. A mismatch between an opponent's
 * form and its terrain starts a thinking time, each frame's delta is taken off it, and the frame
 * after it reaches zero puts a ChangeFormCall on the opponent. A fixture runs the system one frame
 * at a time, so the tests can read the countdown from the AI component and the request from the
 * returned terrain type. The remaining tests cover where the bounds of the draw come from and how
 * a level's bounds reach an entity.
 */
#include "common/headless_engine.h"
#include "flow/states/state_factory.h"
#include "gameplay/ai/ai_config.h"
#include "gameplay/ai/artificial_idiot_system.h"
#include "gameplay/components/form_change.h"
#include "views/view_hub/entity_ref.h"
#include "views/view_hub/scene_view.h"

#include <gtest/gtest.h>
#include <set>

using namespace Modules::CT;
using Modules::EventGroup::GamePlayState;
using Modules::EventGroup::StateFactory;
using testing_support::HeadlessEngine;

namespace {

class TestForm final : public AFormView {
    SB_OBJECT(TestForm)
};

// A running segment [0, 10] overlapping a water segment [8, 20], one opponent on a bike form,
// and the system alone in a group, driven one frame at a time.
struct Race {
    HeadlessEngine engine;
    ecs::World world;
    Modules::Root::ECS::TimeService time;
    AiDefaultConfig defaults;
    ecs::Systems systems{world};
    ArtificialIdiotSystem* ai = nullptr;
    // These two initialisers call Segment(), which writes to world, so world has to stay declared
    // above them. Both segments cover z 8 to 10.
    ecs::Entity running = Segment(TerrainType::Running, 0.0f, 10.0f);
    ecs::Entity water = Segment(TerrainType::Water, 8.0f, 20.0f);

    // Equal bounds leave 0.5 as the one possible draw, which makes the countdown predictable. With
    // withDefaults false the system gets a null config and the two bounds go unused.
    explicit Race(float minThink = 0.5f, float maxThink = 0.5f, bool withDefaults = true) {
        defaults.MinTimeToThink = minThink;
        defaults.MaxTimeToThink = maxThink;
        // A power of two, so the subtraction has no rounding error: four steps take 0.5 to exactly
        // 0.
        time.DeltaTime = 0.125f;
        systems.Inject(&time);
        systems.Inject(&engine.Get());
        ai = &systems.Add<ArtificialIdiotSystem>(withDefaults ? &defaults : nullptr);
        systems.Init();
        StateFactory::CreateState<GamePlayState>(world);
    }

    ecs::Entity Segment(TerrainType type, float startZ, float endZ) {
        const ecs::Entity e = world.NewEntity();
        Terrain& t = world.Get<Terrain>(e);
        t.TerrainType = type;
        t.StartZ = startZ;
        t.EndZ = endZ;
        return e;
    }
    // The form lives on an engine object and Actor only points at it. No OnTerrainTag is added
    // here, so the opponent counts as off the track until StandOn() is called.
    ecs::Entity Opponent(TerrainType form = TerrainType::Running) {
        auto& body = engine->CreateObject("opponent").AddBehaviour<TestForm>();
        body.TerrainType = form;
        const ecs::Entity e = world.NewEntity();
        world.Get<Actor>(e).CurrentForm = &body;
        world.Get<AI>(e);
        return e;
    }
    // The segments are stored in the order given, not sorted by z, so a test can list an overlap
    // either way round. A lone segment leaves the second one Null.
    void StandOn(ecs::Entity actor, ecs::Entity first, ecs::Entity second = ecs::Entity::Null()) {
        OnTerrainTag& on = world.Get<OnTerrainTag>(actor);
        on.TerrainEntity = first;
        on.SecondTerrainEntity = second;
    }
    // One frame; the request made in it, if any (requests are one-frame, so they are taken away).
    TerrainType Frame(ecs::Entity actor) {
        systems.Run();
        TerrainType asked = TerrainType::Null;
        if (const ChangeFormCall* call = world.TryGet<ChangeFormCall>(actor))
            asked = call->TerrainType;
        world.DelAll<ChangeFormCall>();
        return asked;
    }
};

} // namespace

TEST(ArtificialIdiotSystem, AMismatchStartsAThinkingTimeAndIsActedOnOnceItHasRunOut) {
    Race race;
    const ecs::Entity opponent = race.Opponent(TerrainType::Running);
    race.StandOn(opponent, race.running, race.water);

    // The frame that draws the time does not also subtract from it, so the full 0.5 is left
    // afterwards.
    EXPECT_EQ(race.Frame(opponent), TerrainType::Null);
    const AI& ai = race.world.Get<AI>(opponent);
    EXPECT_TRUE(ai.AlreadyThought);
    EXPECT_FLOAT_EQ(ai.TimeToThink, 0.5f);
    // Reaching zero is not yet a decision: the frame that takes 0.125 down to 0 still asks for
    // nothing, and the request comes one frame later.
    for (float left : {0.375f, 0.25f, 0.125f, 0.0f}) {
        EXPECT_EQ(race.Frame(opponent), TerrainType::Null);
        EXPECT_FLOAT_EQ(ai.TimeToThink, left);
    }
    EXPECT_EQ(race.Frame(opponent), TerrainType::Water) << "the fifth frame after the draw";
    EXPECT_FALSE(ai.AlreadyThought);

    // The form did not change (say the request was blocked): back to idle, so a new thinking time.
    EXPECT_EQ(race.Frame(opponent), TerrainType::Null);
    EXPECT_TRUE(ai.AlreadyThought);
    EXPECT_FLOAT_EQ(ai.TimeToThink, 0.5f);
}

TEST(ArtificialIdiotSystem, InAnOverlapLooksAtTheSegmentThatStartsLater) {
    struct Case {
        bool waterListedFirst;
        TerrainType form;
        bool thinks;
    };
    // Water starts at z 8 and running at 0, so water is the segment compared in both listing
    // orders: a running form begins to think, a water form has nothing to think about.
    for (const Case c : {Case{false, TerrainType::Running, true}, Case{true, TerrainType::Running, true},
                         Case{false, TerrainType::Water, false}, Case{true, TerrainType::Water, false}}) {
        Race race;
        const ecs::Entity opponent = race.Opponent(c.form);
        if (c.waterListedFirst)
            race.StandOn(opponent, race.water, race.running);
        else
            race.StandOn(opponent, race.running, race.water);
        race.Frame(opponent);
        EXPECT_EQ(race.world.Get<AI>(opponent).AlreadyThought, c.thinks)
            << "water listed first: " << c.waterListedFirst << ", form " << TerrainTypeName(c.form);
    }
    Race race;
    const ecs::Entity onRunning = race.Opponent(TerrainType::Running);
    race.StandOn(onRunning, race.running);
    race.Frame(onRunning);
    EXPECT_FALSE(race.world.Get<AI>(onRunning).AlreadyThought) << "one segment that suits the form";
}

TEST(ArtificialIdiotSystem, WhenReadyAMatchChangesNothingAndTheNextMismatchIsActedOnAtOnce) {
    Race race;
    const ecs::Entity opponent = race.Opponent(TerrainType::Running);
    AI& ai = race.world.Get<AI>(opponent);
    // Puts the opponent straight into the ready state, as if a countdown had already run out.
    ai.AlreadyThought = true;
    race.StandOn(opponent, race.running);
    EXPECT_EQ(race.Frame(opponent), TerrainType::Null);
    EXPECT_TRUE(ai.AlreadyThought) << "the thought is kept for the next mismatch";

    race.StandOn(opponent, race.running, race.water);
    EXPECT_EQ(race.Frame(opponent), TerrainType::Water) << "no thinking time this time";
    EXPECT_FALSE(ai.AlreadyThought);
}

TEST(ArtificialIdiotSystem, OnlyOpponentsOnASegmentDuringPlayCountDownOrDecide) {
    Race race;
    const ecs::Entity offTrack = race.Opponent();
    // A countdown under way, which one counted frame would lower to 0.125. Finding 0.25 afterwards
    // therefore proves that the actor was skipped.
    race.world.Get<AI>(offTrack) = {0.25f, true};
    const ecs::Entity player = race.world.NewEntity();
    race.world.Get<Actor>(player);
    race.world.Get<PlayerTag>(player);
    race.StandOn(player, race.water);

    race.systems.Run();
    EXPECT_FLOAT_EQ(race.world.Get<AI>(offTrack).TimeToThink, 0.25f) << "off every segment (or climbing up)";
    EXPECT_FALSE(race.world.Has<ChangeFormCall>(player));
    EXPECT_FALSE(race.world.Has<AI>(player));

    // Now the opponent does stand on a segment, which leaves the missing play state as the reason
    // for the countdown to hold.
    race.StandOn(offTrack, race.water);
    race.world.DelAll<GamePlayState>();
    race.systems.Run();
    EXPECT_FLOAT_EQ(race.world.Get<AI>(offTrack).TimeToThink, 0.25f) << "outside GamePlayState";
}

TEST(ArtificialIdiotSystem, TheFirstLevelConfigOverridesTheDefaultBounds) {
    struct Case {
        std::vector<float> levelBounds; // one config per value, min = max = value
        float expected;
    };
    // With no level config the default 0.5 applies. With 0.25 and 1.5 the result must be 0.25: the
    // first config wins outright, and the two are not merged into one range.
    for (const Case& c : {Case{{}, 0.5f}, Case{{0.75f}, 0.75f}, Case{{0.25f, 1.5f}, 0.25f}}) {
        Race race;
        for (float bound : c.levelBounds)
            race.world.Get<AiLevelConfig>(race.world.NewEntity()) = {bound, bound};
        EXPECT_FLOAT_EQ(race.ai->GetTimeToThink(), c.expected) << c.levelBounds.size() << " level configs";
    }
}

TEST(ArtificialIdiotSystem, DrawsThinkingTimesAcrossTheWholeRange) {
    Race race(0.25f, 0.75f);
    std::set<float> seen;
    // The bounds are inclusive. Asking for more than 32 distinct values in 64 draws rules out a
    // constant result or one that only picks an end of the range.
    for (int i = 0; i < 64; ++i) {
        const float t = race.ai->GetTimeToThink();
        EXPECT_GE(t, 0.25f);
        EXPECT_LE(t, 0.75f);
        seen.insert(t);
    }
    EXPECT_GT(seen.size(), 32u);
}

TEST(ArtificialIdiotSystem, WithoutAnyBoundsSaysWhatToSet) {
    Race race(0.0f, 0.0f, false);
    try {
        race.ai->GetTimeToThink();
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("_aiDefaultConfig"), std::string::npos) << error.what();
    }
    // Uses the same system that has just thrown, so the failed call must not keep later ones from
    // finding a level config.
    race.world.Get<AiLevelConfig>(race.world.NewEntity()) = {0.5f, 0.5f};
    EXPECT_FLOAT_EQ(race.ai->GetTimeToThink(), 0.5f) << "a level's own bounds need no default";
}

TEST(AiLevelConfigTemplate, SpawningGivesTheEntityTheLevelsBounds) {
    HeadlessEngine engine;
    engine->Types().Register<Modules::ViewHub::EntityRef>();
    ecs::World world;
    auto& element = engine->CreateObject("ai-config").AddBehaviour<AiLevelConfigTemplate>();
    // Two different values, so that swapping the minimum and the maximum on the way to the
    // component would show.
    element.MinTimeToThink = 0.25f;
    element.MaxTimeToThink = 1.25f;
    const ecs::Entity e = world.NewEntity();
    element.Spawn(e, world);
    const AiLevelConfig& config = world.Get<AiLevelConfig>(e);
    EXPECT_FLOAT_EQ(config.MinTimeToThink, 0.25f);
    EXPECT_FLOAT_EQ(config.MaxTimeToThink, 1.25f);
    EXPECT_TRUE(world.Has<Modules::ViewHub::SceneView>(e)) << "the base spawn step ran";
}
