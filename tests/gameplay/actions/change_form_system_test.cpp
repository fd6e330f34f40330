/*
 * Runs ChangeFormSystem on a single racer and checks what a ChangeFormCall leads to: which form
 * objects are active, which one the Actor holds as current, and whether the swap effect, haptic
 * pulse and report line follow. The Swap fixture starts the racer in its Climb form; a test then
 * places a request with Ask and runs a frame. A request lasts for that one frame, whether it is
 * carried out or dropped.
 */
#include "economy/vibro/vibro_settings.h"
#include "gameplay/actions/change_form_system.h"
#include "gameplay/actors/race_world.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>

using namespace race_test;

namespace {

// The store and the settings object are gone on return, so the tests rely on the switch being kept
// in shared state. That is why each Swap turns it on again.
void SetVibro(bool on) {
    platform::MemoryPreferenceStore store;
    Modules::VibroService::VibroSettings(store).SetVibro(on);
}

// Counts the times the form is left.
class CountingForm final : public AFormView {
    SB_OBJECT(CountingForm)
public:
    void OnDisable() override { ++Left; }
    int Left = 0;
};

struct Swap : RaceWorld {
    explicit Swap(bool playing = true) : RaceWorld(playing) {
        Add<ChangeFormSystem>();
        SetVibro(true);
        racer = AddRacer("Player", TerrainType::Climb, {0, 0, 5});
        Engine.Steps(1); // wakes the forms, so deactivating one delivers its OnDisable
        CaptureReport();
    }
    // World.Get adds the component when the racer has none, so this creates the request.
    void Ask(TerrainType kind) { World.Get<ChangeFormCall>(racer.Entity).TerrainType = kind; }
    AFormView* Current() { return World.Get<Actor>(racer.Entity).CurrentForm.Get(); }
    // Names come out in the order of this list, not in the order of the actor's Forms.
    std::vector<std::string> ShownForms() const {
        std::vector<std::string> shown;
        for (TerrainType k : {TerrainType::Running, TerrainType::Water, TerrainType::Climb, TerrainType::Fly,
                              TerrainType::Obstacles})
            if (racer.FormOf(k)->Owner().ActiveSelf())
                shown.push_back(racer.FormOf(k)->Owner().Name());
        return shown;
    }
    Racer racer;
};

} // namespace

TEST(ChangeFormSystem, SwitchesToTheRequestedFormWithEffectPulseAndReport) {
    Swap w;
    // The flag and gravity are first set to the opposite of what is expected, so the checks below
    // show that the change really resets them.
    w.racer.Animator->SetBool("climber_up", true);
    w.racer.Body->SetUseGravity(false);
    w.Ask(TerrainType::Water);
    w.Frame();

    EXPECT_EQ(w.Current(), w.racer.Scooter);
    EXPECT_EQ(w.ShownForms(), std::vector<std::string>{"Scooter"});
    EXPECT_FALSE(w.racer.Flag("climber_up")) << "the climber was left";
    EXPECT_TRUE(w.racer.Body->UseGravity());
    EXPECT_EQ(w.racer.SwapFx->PlayCount(), 1);
    EXPECT_EQ(w.Haptics->Pulses, std::vector<platform::HapticKind>{platform::HapticKind::LightImpact});
    const auto lines = w.ReportLines("form_changed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["racer"], "Player");
    EXPECT_EQ(lines[0]["from"], "Climb");
    EXPECT_EQ(lines[0]["to"], "Water");
}

TEST(ChangeFormSystem, TheCurrentFormIsLeftOnceByTheChangeAndOnceByItsDeactivation) {
    Swap w;
    CountingForm& counting =
        w.racer.Root->AddChild(std::make_unique<platform::SceneObject>(w.Engine.Get(), "Counting"))
            .AddBehaviour<CountingForm>();
    counting.TerrainType = TerrainType::Fly;
    Actor& actor = w.World.Get<Actor>(w.racer.Entity);
    actor.Forms = {&counting, w.racer.Bike};
    actor.CurrentForm = &counting;
    // The step in Swap's constructor ran before this form existed. It needs one of its own to
    // wake, or its deactivation would not deliver the second OnDisable.
    w.Engine.Steps(1);
    w.Ask(TerrainType::Running);
    w.Frame();
    EXPECT_EQ(counting.Left, 2);
    EXPECT_EQ(w.Current(), w.racer.Bike);
}

TEST(ChangeFormSystem, ARequestForTheCurrentKindChangesNothing) {
    Swap w;
    w.racer.Animator->SetBool("climber_up", true);
    w.Ask(TerrainType::Climb);
    w.Frame();
    EXPECT_EQ(w.Current(), w.racer.Climber);
    EXPECT_TRUE(w.racer.Flag("climber_up")) << "no OnDisable";
    EXPECT_EQ(w.racer.SwapFx->PlayCount(), 0);
    EXPECT_TRUE(w.Haptics->Pulses.empty());
    EXPECT_TRUE(w.ReportLines("form_changed").empty());
}

TEST(ChangeFormSystem, AKindNoFormHasHidesEveryFormAndKeepsTheCurrentOne) {
    Swap w;
    // No form matches, so there is nothing to show or make current, yet the old form is still
    // hidden and the effect and report still happen. The report's "to" is the requested kind, not
    // that of the form kept as current.
    w.Ask(TerrainType::Null);
    w.Frame();
    EXPECT_TRUE(w.ShownForms().empty());
    EXPECT_EQ(w.Current(), w.racer.Climber);
    EXPECT_EQ(w.racer.SwapFx->PlayCount(), 1);
    const auto lines = w.ReportLines("form_changed");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["from"], "Climb");
    EXPECT_EQ(lines[0]["to"], "Null");
}

TEST(ChangeFormSystem, TwoFormsOfTheRequestedKindAreBothShownAndTheLaterBecomesCurrent) {
    Swap w;
    // The actor now has two Water forms. ShownForms still lists the Glider, because FormOf keeps
    // finding it under Fly after its kind has changed.
    w.racer.Glider->TerrainType = TerrainType::Water;
    w.Ask(TerrainType::Water);
    w.Frame();
    EXPECT_EQ(w.ShownForms(), (std::vector<std::string>{"Scooter", "Glider"}));
    EXPECT_EQ(w.Current(), w.racer.Glider);
}

TEST(ChangeFormSystem, BlockedRequestsAndRequestsOutsidePlayAreDropped) {
    {
        Swap w;
        w.Ask(TerrainType::Water);
        // Block and request both last one frame: the second frame changes nothing, and the third
        // succeeds without the test removing the block.
        w.World.Get<BlockFormChanging>(w.racer.Entity);
        w.Frame();
        EXPECT_EQ(w.Current(), w.racer.Climber);
        w.Frame();
        EXPECT_EQ(w.Current(), w.racer.Climber) << "not postponed to a later frame";
        w.Ask(TerrainType::Water);
        w.Frame();
        EXPECT_EQ(w.Current(), w.racer.Scooter) << "a new request in a later frame goes through";
    }
    {
        Swap w(false);
        // This request is used up while play is off, so starting play must not revive it.
        w.Ask(TerrainType::Water);
        w.Frame();
        w.Play();
        w.Frame();
        EXPECT_EQ(w.Current(), w.racer.Climber);
        EXPECT_EQ(w.racer.SwapFx->PlayCount(), 0);
    }
}

TEST(ChangeFormSystem, NoPulseWhenVibrationIsOff) {
    Swap w;
    // This has to follow the construction of Swap, which turns vibration on.
    SetVibro(false);
    w.Ask(TerrainType::Fly);
    w.Frame();
    EXPECT_EQ(w.Current(), w.racer.Glider);
    EXPECT_TRUE(w.Haptics->Pulses.empty());
    EXPECT_EQ(w.racer.SwapFx->PlayCount(), 1);
}
