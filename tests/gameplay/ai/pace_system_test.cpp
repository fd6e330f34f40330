// The opponents' pace on a small track (run, swim, run): with the game's own race systems, a
// player who switches at once beats a field whose band pulls it close; a player who stops is
// beaten; and the band's pull and easing stay within the level's stated shares.
#include "gameplay/actions/change_form_system.h"
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/actor_system.h"
#include "gameplay/actors/race_world.h"
#include "gameplay/ai/artificial_idiot_system.h"
#include "gameplay/ai/pace_system.h"
#include "gameplay/finish/finish_system.h"
#include "gameplay/movement/moving_system.h"
#include "gameplay/movement/swimming_system.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>
#include <set>

using namespace race_test;

namespace {

constexpr float RUNNER = 5.0f, SWIMMER = 3.0f, DT = 0.05f;
constexpr float FINISH_Z = 90.0f;

// Plays the player as a perfect player would: the form for the segment ahead, in the frame it shows.
class PerfectDriver final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_players);
    }
    void Run() override {
        _players.Each([&](ecs::Entity e, const OnTerrainTag& on) {
            const Terrain* first = _world->TryGet<Terrain>(on.TerrainEntity);
            const Terrain* second = _world->TryGet<Terrain>(on.SecondTerrainEntity);
            const Terrain* ahead = second && (!first || first->StartZ < second->StartZ) ? second : first;
            if (ahead)
                _world->Get<ChangeFormCall>(e).TerrainType = ahead->TerrainType;
        });
    }

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<PlayerTag, OnTerrainTag>> _players;
};

struct PacedRace : RaceWorld {
    explicit PacedRace(bool perfectPlayer = true) {
        moves.Runner = RUNNER;
        moves.Swimmer = SWIMMER;
        moves.Climber = moves.ClimberOnLand = moves.Wingsuit = moves.WingsuitOnLand = moves.Bulldozer = 1;
        defaults.MinTimeToThink = 0.3f;
        defaults.MaxTimeToThink = 0.6f;
        defaults.Pace = {0.2f, 2.0f, 10.0f, 0.5f, 4.0f, 12.0f, 0.5f, 0.0f, 0.0f};
        Add<TerrainDetectionSystem>();
        if (perfectPlayer)
            Add<PerfectDriver>();
        Add<ArtificialIdiotSystem>(&defaults);
        Add<ChangeFormSystem>();
        Add<ChooseActionSystem>(&moves);
        pace = &Add<PaceSystem>(&defaults);
        Add<MovingSystem>();
        Add<SwimmingSystem>();
        Add<ActorSystem>();
        Add<FinishSystem>();
        Time.DeltaTime = DT;
        CaptureReport();
        Segment(TerrainType::Running, 0, 30.5f);
        Segment(TerrainType::Water, 29.5f, 45.5f);
        Segment(TerrainType::Running, 44.5f, FINISH_Z);
    }
    float Z(const Racer& r) const { return PositionOf(r).z; }
    // Runs until someone has finished; the first one home.
    ecs::Entity RaceToTheFinish(int limit = 2000) {
        for (int n = 0; n < limit; ++n) {
            Frame();
            Time.Time += DT;
            for (ecs::Entity e : ecs::Filter<ecs::Inc<Finished>>(World))
                if (World.Get<Finished>(e).FinishedFirst)
                    return e;
        }
        return ecs::Entity::Null();
    }
    MoveConfig moves;
    AiDefaultConfig defaults;
    PaceSystem* pace = nullptr;
};

} // namespace

TEST(PaceSystem, APerfectPlayerBeatsTheBandOnEverySeedAndAStoppedOneIsBeaten) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        PacedRace w;
        w.Engine->GetRandom().Seed(seed);
        const Racer player = w.AddRacer("Player", TerrainType::Running, {0, 0, 1});
        std::vector<Racer> field;
        for (float x : {-3.2f, -1.6f, 1.6f, 3.2f})
            field.push_back(w.AddRacer("Opponent", TerrainType::Running, {x, 0, 1}, false));
        EXPECT_EQ(w.RaceToTheFinish(), player.Entity);
        float nearest = 1e9f;
        for (const Racer& r : field)
            nearest = std::min(nearest, w.Z(player) - w.Z(r));
        EXPECT_GT(nearest, 0.0f);
        EXPECT_LT(nearest, 6.0f) << "the band kept the best of the field close";
    }
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        PacedRace w(false);
        w.Engine->GetRandom().Seed(seed);
        const Racer player = w.AddRacer("Player", TerrainType::Running, {0, 0, 1});
        w.AddRacer("Opponent", TerrainType::Running, {1.6f, 0, 1}, false);
        const ecs::Entity first = w.RaceToTheFinish();
        EXPECT_FALSE(first.IsNull()) << "eased off, the opponent still gets home";
        EXPECT_NE(first, player.Entity);
        EXPECT_LT(w.Z(player), 31.0f) << "a bike stands at the water";
    }
}

TEST(PaceSystem, ARivalBehindClosesUpAndOneFarAheadEasesOffWithinTheLevelsShares) {
    struct Case {
        float lead;      // the player's z less the rival's
        float low, high; // the rival's step on running ground, as a share of its form's
        const char* band;
    };
    // CatchUp 0.2 from 2 to 10 units behind; EaseOff 0.5 from 4 to 12 ahead.
    const Case cases[] = {
        {30.0f, 1.2f, 1.2f, "catch_up"},  {6.0f, 1.1f, 1.1f, "catch_up"}, {1.5f, 1.0f, 1.0f, "off"},
        {0.0f, 1.0f, 1.0f, "off"},        {-3.0f, 1.0f, 1.0f, "off"},     {-8.0f, 0.75f, 0.75f, "ease_off"},
        {-40.0f, 0.5f, 0.5f, "ease_off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        PacedRace w(false);
        // The rival on the last running ground; where the player stands does not matter.
        w.AddRacer("Player", TerrainType::Running, {0, 0, 55 + c.lead});
        const Racer rival = w.AddRacer("Rival", TerrainType::Running, {1.6f, 0, 55}, false);
        const float before = w.Z(rival);
        w.Frame();
        const float share = (w.Z(rival) - before) / (RUNNER * DT);
        EXPECT_NEAR(share, c.low, 1e-3f);
        EXPECT_LE(share, 1.0f + w.defaults.Pace.CatchUp + 1e-4f) << "never above the stated catch-up";
        EXPECT_GE(share, 1.0f - w.defaults.Pace.EaseOff - 1e-4f);
        const auto events = w.ReportLines("pace");
        if (std::string(c.band) == "off") {
            EXPECT_TRUE(events.empty());
        } else {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0]["racer"], "Rival");
            EXPECT_EQ(events[0]["band"], c.band);
            EXPECT_NEAR(events[0]["lead"].get<float>(), c.lead, 1e-4f);
            EXPECT_NEAR(events[0]["factor"].get<float>(), c.low, 1e-4f);
        }
    }
}

TEST(PaceSystem, TheBandLetsGoOnceSomeoneIsHomeAndTheFieldGetsALeaderAndAStraggler) {
    PacedRace w(false);
    const Racer player = w.AddRacer("Player", TerrainType::Running, {0, 0, 60});
    const Racer rival = w.AddRacer("Rival", TerrainType::Running, {1.6f, 0, 20}, false);
    for (float x : {-3.2f, -1.6f, 3.2f})
        w.AddRacer("Opponent", TerrainType::Running, {x, 0, 1}, false);
    w.Frame();
    std::multiset<float> scales;
    for (ecs::Entity e : ecs::Filter<ecs::Inc<RacerPace>>(w.World))
        scales.insert(w.World.Get<RacerPace>(e).ThinkScale);
    const std::vector<float> dealt(scales.begin(), scales.end());
    ASSERT_EQ(dealt.size(), 4u);
    EXPECT_FLOAT_EQ(dealt.front(), 0.5f) << "the leader thinks in half the level's times";
    EXPECT_FLOAT_EQ(dealt.back(), 1.5f) << "the straggler in one and a half";

    w.Place(player, {0, 0, FINISH_Z});
    w.Frame(); // the player finishes after this frame's moves
    const float before = w.Z(rival);
    w.Frame();
    EXPECT_NEAR(w.Z(rival) - before, RUNNER * DT, 1e-4f) << "the rival runs at its own pace again";
    const auto events = w.ReportLines("pace");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["band"], "off");
}

TEST(PaceRules, ALevelStatesSomeFieldsAndTheGamesDefaultGivesTheRest) {
    PaceRules level = PaceRules::Unset();
    level.CatchUp = 0.05f;
    level.Spread = 0.0f;
    const PaceRules defaults{0.2f, 2.0f, 10.0f, 0.5f, 4.0f, 12.0f, 0.5f, 0.0f, 0.0f};
    const PaceRules rules = level.Or(defaults);
    EXPECT_FLOAT_EQ(rules.CatchUp, 0.05f);
    EXPECT_FLOAT_EQ(rules.Spread, 0.0f) << "a stated zero is kept";
    EXPECT_FLOAT_EQ(rules.CloseTo, 2.0f);
    EXPECT_FLOAT_EQ(rules.FullEaseAt, 12.0f);
    // Shares beyond the largest allowed are held to them: an opponent always keeps moving.
    const PaceRules wild{3.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f};
    EXPECT_FLOAT_EQ(wild.Factor(1.0f), 1.0f + PaceRules::MAX_CATCH_UP);
    EXPECT_FLOAT_EQ(wild.Factor(-1.0f), 1.0f - PaceRules::MAX_EASE_OFF);
    EXPECT_GT(wild.ThinkScale(0, 3, -1.0f), 0.0f);
    EXPECT_GT(wild.ThinkScale(0, 1, -1.0f), 0.0f);
    // The floor: a quick scale takes a draw no lower than it, a slow one is untouched, and a level
    // whose own draw is already shorter keeps it.
    const PaceRules floor{.ThinkFloor = 0.3f};
    EXPECT_FLOAT_EQ(floor.Thinking(0.5f, 0.2f), 0.3f);
    EXPECT_FLOAT_EQ(floor.Thinking(0.5f, 1.5f), 0.75f);
    EXPECT_FLOAT_EQ(floor.Thinking(0.2f, 0.5f), 0.2f);
}
