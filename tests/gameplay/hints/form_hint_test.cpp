#include "../actors/race_world.h"
#include "flow/progress/progression_info.h"
#include "gameplay/actions/change_form_system.h"
#include "gameplay/hints/form_hint_system.h"
#include "gameplay/obstacles/block_form_changing_system.h"
#include "gameplay/terrain/terrain_detection_system.h"

#include <gtest/gtest.h>

using Modules::CT::FormHintSystem;
using Modules::CT::Terrain;
using Modules::CT::TerrainType;

namespace {

// The default x range is the middle lane; the second lane passes 5 to 9.
Terrain Segment(TerrainType kind, float startZ, float endZ, float minX = -3.0f, float maxX = 3.0f) {
    Terrain t;
    t.TerrainType = kind;
    t.StartZ = startZ;
    t.EndZ = endZ;
    t.MinX = minX;
    t.MaxX = maxX;
    return t;
}

TerrainType KindAhead(const std::vector<Terrain>& track, const glm::vec3& at) {
    const Terrain* ahead = FormHintSystem::GroundAhead(track, at);
    return ahead ? ahead->TerrainType : TerrainType::Null;
}

} // namespace

TEST(FormHint, TheGroundAheadIsTheNearestSegmentThatBeginsWithinReach) {
    // Running ground to 20, a wall only half a unit deep, running ground on top; in the next lane
    // a pool whose start overlaps the ground before it.
    const std::vector<Terrain> track = {
        Segment(TerrainType::Running, -5.0f, 20.0f),
        Segment(TerrainType::Climb, 20.0f, 20.5f),
        Segment(TerrainType::Running, 20.5f, 40.0f),
        Segment(TerrainType::Running, 0.0f, 16.0f, 5.0f, 9.0f),
        Segment(TerrainType::Water, 14.0f, 30.0f, 5.0f, 9.0f),
    };
    struct Case {
        const char* What;
        float Z;
        float X;
        TerrainType Expected;
    };
    const Case cases[] = {
        {"far from the wall: the ground it is on", 5.0f, 0.0f, TerrainType::Running},
        {"the wall comes within reach", 20.0f - FormHintSystem::LOOK_AHEAD, 0.0f, TerrainType::Climb},
        {"close to the wall, the ground behind it in reach too: still the wall", 19.0f, 0.0f,
         TerrainType::Climb},
        {"on the wall: the top comes next", 20.2f, 0.0f, TerrainType::Running},
        {"in the next lane the pool", 10.0f, 7.0f, TerrainType::Water},
        {"where the pool overlaps the ground before it: the pool", 15.0f, 7.0f, TerrainType::Water},
        {"in no lane at all", 5.0f, 20.0f, TerrainType::Null},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindAhead(track, {c.X, 0.0f, c.Z}), c.Expected) << c.What;
}

namespace {

using namespace race_test;

// A level past the first (where hints are remembered) with a wall: running ground to 20, the wall
// from 20 to 20.6, running ground on top. The player's racer is placed by hand; the form buttons
// are the row of the race screen, one per kind, each with its pointer.
struct WallRace : RaceWorld {
    Racer player;
    std::vector<ChangeFormButton*> buttons;
    int32_t levelBefore = Modules::PlayerLevel::ProgressionInfo::CurrentLevel;

    WallRace() {
        Modules::PlayerLevel::ProgressionInfo::CurrentLevel = 1;
        Segment(TerrainType::Running, -5.0f, 20.0f);
        Segment(TerrainType::Climb, 20.0f, 20.6f, {0.0f, 3.0f, 20.3f}, {0.0f, 3.0f, 21.0f});
        Segment(TerrainType::Running, 20.6f, 60.0f);
        player = AddRacer("Player", TerrainType::Running, {0.0f, 0.0f, 5.0f});
        auto& row = Engine->CreateObject("Buttons").AddBehaviour<ChangeFormButtonManager>();
        for (TerrainType kind : {TerrainType::Running, TerrainType::Climb}) {
            auto& object = Engine->CreateObject("Button");
            auto& button = object.AddBehaviour<ChangeFormButton>();
            auto& pointer = object.AddChild(std::make_unique<platform::SceneObject>(Engine.Get(), "Hint"));
            pointer.SetActive(false);
            button.HintGO = &pointer;
            button.Setup(kind, "", "");
            row.Buttons().push_back(&button);
            buttons.push_back(&button);
        }
        row.Init(World, World.NewEntity());
        Add<TerrainDetectionSystem>();
        Add<BlockFormChangingSystem>();
        Add<ChangeFormSystem>();
        Add<FormHintSystem>();
        CaptureReport();
    }
    ~WallRace() { Modules::PlayerLevel::ProgressionInfo::CurrentLevel = levelBefore; }

    // The kind whose button shows its pointer, Null for none.
    TerrainType Pointed() const {
        for (const ChangeFormButton* button : buttons)
            if (button->HintShown())
                return button->TerrainType;
        return TerrainType::Null;
    }
    void At(float z) {
        Place(player, {0.0f, 0.0f, z});
        Frame();
    }
    void Press(TerrainType kind) {
        World.Get<ChangeFormCall>(player.Entity).TerrainType = kind;
        Frame();
    }
    int Taken(TerrainType kind) {
        return Engine->Prefs().GetInt(FormHintSystem::TAKEN_SAVE_KEY + std::to_string(static_cast<int>(kind)),
                                      0);
    }
};

} // namespace

TEST(FormHint, TheClimbHintStaysUpToTheWallUntilTheClimberIsTakenAndIsThenRemembered) {
    WallRace race;
    race.At(10.0f);
    EXPECT_EQ(race.Pointed(), TerrainType::Null) << "the wall is still far";
    race.At(15.0f);
    EXPECT_EQ(race.Pointed(), TerrainType::Climb);
    // At the foot of the wall the top is in sight, and the bike is stuck.
    for (float z : {19.5f, 20.1f, 20.3f}) {
        race.At(z);
        EXPECT_EQ(race.Pointed(), TerrainType::Climb) << "at " << z;
    }
    EXPECT_EQ(race.Taken(TerrainType::Climb), 0);
    race.Press(TerrainType::Climb);
    EXPECT_EQ(race.Taken(TerrainType::Climb), 1) << "the climber, taken after its hint, is remembered";
    EXPECT_NE(race.Pointed(), TerrainType::Climb);

    const auto shown = race.ReportLines("hint_shown");
    ASSERT_EQ(shown.size(), 1u) << "one hint, shown once however long it stays";
    EXPECT_EQ(shown[0]["form"], "Climb");
}

TEST(FormHint, APointerWaitsWhileTheRulesWouldRefuseItsPressAndARememberedKindGetsNone) {
    WallRace race;
    race.At(15.0f);
    race.Press(TerrainType::Climb);
    // On the wall with the climber: the top's bike is ahead, but a climber on a wall may not change.
    for (float z : {20.2f, 20.4f}) {
        race.At(z);
        EXPECT_EQ(race.Pointed(), TerrainType::Null)
            << "no pointer over a press that would be refused, at " << z;
    }
    race.At(23.0f); // over the edge, off the wall: a change is allowed again
    EXPECT_EQ(race.Pointed(), TerrainType::Running);
    race.Press(TerrainType::Running);
    EXPECT_EQ(race.Pointed(), TerrainType::Null);
    EXPECT_EQ(race.Taken(TerrainType::Running), 1);

    // The same wall again (a restart): the climber was taken after its hint, so no pointer.
    race.At(15.0f);
    race.At(20.1f);
    EXPECT_EQ(race.Pointed(), TerrainType::Null);

    std::vector<std::string> events;
    for (const char* name : {"hint_shown", "hint_hidden"})
        for (const auto& e : race.ReportLines(name))
            events.push_back(std::string(name) + " " + e["form"].get<std::string>() +
                             (e.contains("taken") ? (e["taken"] ? " taken" : " not taken") : ""));
    EXPECT_EQ(events, (std::vector<std::string>{"hint_shown Climb", "hint_shown Running",
                                                "hint_hidden Climb taken", "hint_hidden Running taken"}));
}
