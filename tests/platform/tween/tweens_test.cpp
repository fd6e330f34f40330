/*
 * Steps a headless engine frame by frame and checks how scale tweens start, ease, end, restart,
 * die and follow game time. Each test builds its own Pop, starts a tween from 1.1 to 1.0 and
 * counts frames: at 1/60 s a frame, the usual 0.2 s is 12 frames. Start values and finished end
 * values are compared exactly, half-way ones with a tolerance.
 */
#include "common/headless_engine.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

using platform::Ease;
using testing_support::HeadlessEngine;

namespace {

const glm::vec3 POPPED(1.1f), REST(1.0f);

struct Pop {
    Pop() : object(engine->CreateObject("button")), tweens(engine->Tweening()) {}
    float ScaleX() const { return object.GetTransform().LocalScale().x; }
    uint64_t Start(float seconds = 0.2f, Ease ease = Ease::Linear) {
        return tweens.Scale(object.GetTransform(), POPPED, REST, seconds, {ease});
    }
    // Must stay the first member: the two references below are bound to things the engine hands
    // out, and members are initialised in order of declaration.
    HeadlessEngine engine; // fixed 1/60 s frames
    platform::SceneObject& object;
    platform::Tweens& tweens;
};

} // namespace

TEST(Tweens, APopRunsFromItsStartToItsEndOverItsDurationAndStops) {
    struct PopCase {
        float Seconds;
        Ease Easing;
        int Frames;    // 60 frames a second
        float Halfway; // the scale half the frames in
    };
    // Half-way means t = 0.5. OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, giving 1.025.
    // OutBack has covered about 1.0877, giving about 0.9912, so it is already past its end value
    // and has to come back.
    const PopCase cases[] = {
        {0.2f, Ease::Linear, 12, 1.05f},
        {0.2f, Ease::OutQuad, 12, 1.1f - 0.1f * 0.75f},
        {0.2f, Ease::OutBack, 12, 1.1f - 0.1f * (1.0f + 2.70158f * -0.125f + 1.70158f * 0.25f)},
        {1.0f, Ease::Linear, 60, 1.05f}, // float frame times must not cost an extra frame
        {2.0f, Ease::OutQuad, 120, 1.1f - 0.1f * 0.75f},
    };
    for (const PopCase& c : cases) {
        Pop pop;
        const uint64_t id = pop.Start(c.Seconds, c.Easing);
        EXPECT_EQ(pop.ScaleX(), 1.1f) << c.Seconds << " s: set at once";
        pop.engine.Steps(c.Frames / 2);
        EXPECT_NEAR(pop.ScaleX(), c.Halfway, 1e-4f) << c.Seconds << " s, half-way";
        // For 12 frames the steps are 6, then 5, then 1, so the tween is caught still running at
        // frame 11 and finished at frame 12.
        pop.engine.Steps(c.Frames / 2 - 1);
        EXPECT_TRUE(pop.tweens.IsRunning(id)) << c.Seconds << " s: a frame before the end";
        EXPECT_NE(pop.ScaleX(), 1.0f);
        pop.engine.Steps(1);
        EXPECT_FALSE(pop.tweens.IsRunning(id)) << c.Seconds << " s: over after " << c.Frames << " frames";
        EXPECT_EQ(pop.ScaleX(), 1.0f) << "ends exactly at its end value";
        EXPECT_EQ(pop.object.GetTransform().LocalScale(), REST);
    }
}

TEST(Tweens, KillStopsWhereItIsOrJumpsToTheEnd) {
    for (const bool complete : {false, true}) {
        Pop pop;
        const uint64_t id = pop.Start();
        pop.engine.Steps(6);
        pop.tweens.Kill(pop.object.GetTransform(), complete);
        EXPECT_FALSE(pop.tweens.IsRunning(id));
        const float expected = complete ? 1.0f : 1.05f;
        EXPECT_NEAR(pop.ScaleX(), expected, 1e-5f) << "complete: " << complete;
        // Twelve more frames outlast the six the tween had left, so one that had survived the kill
        // would show up as a changed scale.
        pop.engine.Steps(12);
        EXPECT_NEAR(pop.ScaleX(), expected, 1e-5f) << "and stays; complete: " << complete;
    }
}

TEST(Tweens, KillTouchesOnlyItsTarget) {
    Pop pop;
    platform::SceneObject& other = pop.engine->CreateObject("other");
    pop.Start();
    const uint64_t otherId = pop.tweens.Scale(other.GetTransform(), POPPED, REST, 0.2f);
    pop.tweens.Kill(pop.object.GetTransform());
    EXPECT_TRUE(pop.tweens.IsRunning(otherId));
    EXPECT_EQ(pop.tweens.RunningCount(), 1u);
}

// Restarting a pop starts it afresh; the old one must not fight the new one or outlast it.
TEST(Tweens, RestartingReplacesTheRunningTween) {
    Pop pop;
    const uint64_t slow = pop.Start(1.0f);
    // Half of the 60 frames, which leaves the scale near 1.05; the 1.1 expected below can then
    // only come from the restart.
    pop.engine.Steps(30);
    const uint64_t quick = pop.Start(0.2f);
    EXPECT_FALSE(pop.tweens.IsRunning(slow));
    EXPECT_EQ(pop.ScaleX(), 1.1f) << "from the start again";
    EXPECT_EQ(pop.tweens.RunningCount(), 1u);
    pop.engine.Steps(12);
    EXPECT_FALSE(pop.tweens.IsRunning(quick));
    // The slow tween would have ended at frame 60. These steps reach frame 30 + 12 + 30 = 72, so
    // its whole remaining life is covered.
    pop.engine.Steps(30);
    EXPECT_EQ(pop.ScaleX(), 1.0f) << "nothing moves it after the restarted pop ends";

    // Runs from 1.0 to 1.1, the reverse of the others, because the scale already rests at 1.0 and
    // a call that did nothing would otherwise pass.
    const uint64_t instant = pop.tweens.Scale(pop.object.GetTransform(), REST, POPPED, 0.0f);
    EXPECT_FALSE(pop.tweens.IsRunning(instant));
    EXPECT_EQ(pop.ScaleX(), 1.1f) << "no duration: at the end at once";
}

TEST(Tweens, EndsWithItsObject) {
    Pop pop;
    const uint64_t id = pop.Start();
    pop.engine.Steps(3);
    pop.engine->Destroy(pop.object);
    pop.engine.Steps(2);
    EXPECT_FALSE(pop.tweens.IsRunning(id));
    EXPECT_EQ(pop.tweens.RunningCount(), 0u);
}

TEST(Tweens, ScaledTimeStopsWithTheGameAndUnscaledTimeDoesNot) {
    Pop pop;
    platform::SceneObject& menu = pop.engine->CreateObject("menu button");
    pop.Start();
    pop.tweens.Scale(menu.GetTransform(), POPPED, REST, 0.2f, {Ease::Linear, true});
    // Set after both tweens have started, so it shows that the time scale acts on tweens already
    // running.
    pop.engine->Time().SetTimeScale(0.0f);
    pop.engine.Steps(12);
    EXPECT_EQ(pop.ScaleX(), 1.1f) << "paused game";
    EXPECT_EQ(menu.GetTransform().LocalScale().x, 1.0f) << "unscaled: the pause menu still pops";
}

// A behaviour that pops its object during the frame, as a press handler does.
class PopOnUpdate final : public platform::Behaviour {
    SB_OBJECT(PopOnUpdate)
public:
    void Update() override {
        // Without the guard every frame would restart the tween and hold the scale at 1.1.
        if (!Started)
            GetEngine().Tweening().Scale(GetTransform(), POPPED, REST, 0.2f, {Ease::Linear});
        Started = true;
    }
    bool Started = false;
};

TEST(Tweens, APopStartedDuringAFrameHoldsItsStartForThatFrameAndLastsItsWholeDuration) {
    Pop pop;
    pop.object.AddBehaviour<PopOnUpdate>();
    pop.engine.Steps(1);
    EXPECT_EQ(pop.ScaleX(), 1.1f) << "drawn popped in the frame of the press";
    // The first step only shows the start value, so these bring the tween to 11 of its 12 frames,
    // and 13 steps are needed in all.
    pop.engine.Steps(11);
    EXPECT_EQ(pop.tweens.RunningCount(), 1u) << "a frame before the end";
    pop.engine.Steps(1);
    EXPECT_EQ(pop.tweens.RunningCount(), 0u) << "over 12 frames (0.2 s) after the press frame";
    EXPECT_EQ(pop.ScaleX(), 1.0f);
}
