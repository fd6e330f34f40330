/*
 * Tests a tween that plays an animator state and switches the animator off after a set time. A
 * small rig spawns one object from JSON, and the tests call Do directly or by name, step frames
 * and read the animator's pose and enabled flag. At 60 frames a second the 0.5 s wait is 30
 * frames, so stepping 29 and then 1 more brackets its end.
 */
#include "effects_fixture.h"
#include "platform/animation/animator.h"
#include "utils/effects/anim_tween.h"

#include <gtest/gtest.h>

using Modules::Utils::AnimTween;
using nlohmann::json;
using platform::Animator;

namespace {

// A lid whose animator has a one-second "open" state, played by an AnimTween that stops it after
// half a second. Frames are 1/60 s.
struct Lid {
    utils_tests::EffectsWorld w;
    Animator* animator = nullptr;
    AnimTween* tween = nullptr;

    // Without the animator the field is authored as null, so Do has nothing to play.
    explicit Lid(bool withAnimator = true) {
        json behaviours = json::array();
        if (withAnimator)
            behaviours.push_back({{"type", "Animator"},
                                  {"id", "animator"},
                                  {"fields", {{"_states", {{{"Name", "open"}, {"Length", 1.0}}}}}}});
        behaviours.push_back({{"type", "AnimTween"},
                              {"fields",
                               {{"_animator", withAnimator ? json{{"ref", "animator"}} : json()},
                                {"_animKey", "open"},
                                {"_endTime", 0.5}}}});
        platform::SceneObject& lid = w.Spawn({{"name", "lid"}, {"behaviours", behaviours}});
        animator = lid.GetComponent<Animator>();
        tween = lid.GetComponent<AnimTween>();
    }
};

} // namespace

TEST(AnimTween, PlaysTheStateFromItsStartThenSwitchesTheAnimatorOffAndTheLastPoseStays) {
    Lid lid;
    // Starts switched off, so the checks after Do show that Do itself enables the animator.
    lid.animator->SetEnabled(false);
    lid.w.engine.Steps(6);
    lid.tween->Do();
    EXPECT_TRUE(lid.animator->Enabled());
    EXPECT_EQ(lid.animator->CurrentState(), "open");
    EXPECT_EQ(lid.animator->NormalizedTime(), 0.0f);
    EXPECT_TRUE(lid.tween->IsRunning());

    lid.w.engine.Steps(29);
    EXPECT_TRUE(lid.animator->Enabled()) << "before half a second";
    lid.w.engine.Steps(1);
    EXPECT_FALSE(lid.animator->Enabled());
    EXPECT_FALSE(lid.tween->IsRunning());
    const float pose = lid.animator->NormalizedTime();
    // Half a second into a one-second state is 0.5; the tolerance is just over one frame, 1 / 60 =
    // 0.017.
    EXPECT_NEAR(pose, 0.5f, 0.02f);
    // Another half second would carry an animator that was still running to the end of the state.
    lid.w.engine.Steps(30);
    EXPECT_EQ(lid.animator->NormalizedTime(), pose);
    EXPECT_EQ(lid.w.Warnings(), 0u);
}

TEST(AnimTween, DoAgainWhileItRunsRestartsTheAnimationAndTheWait) {
    Lid lid;
    lid.tween->Do();
    lid.w.engine.Steps(18); // 0.3 s in
    EXPECT_TRUE(lid.tween->CallMethod("Do")) << "wired events reach it by name";
    EXPECT_EQ(lid.animator->PlayCount(), 2);
    EXPECT_EQ(lid.animator->NormalizedTime(), 0.0f);

    lid.w.engine.Steps(29); // 0.3 + 0.483 s: the first wait would have ended
    EXPECT_TRUE(lid.animator->Enabled());
    // The 30th frame after the second Do, and the 48th after the first.
    lid.w.engine.Steps(1);
    EXPECT_FALSE(lid.animator->Enabled());
    EXPECT_EQ(lid.w.engine->RunningRoutineCount(), 0u) << "the first wait was stopped, not left behind";
}

TEST(AnimTween, WithNoAnimatorWarnsAndDoesNothing) {
    Lid lid(false);
    lid.tween->Do();
    EXPECT_FALSE(lid.tween->IsRunning());
    EXPECT_EQ(lid.w.Warnings(), 1u);
    EXPECT_TRUE(lid.w.Logged("AnimTween on 'lid'"));
}

TEST(AnimTween, DeactivatingItsObjectEndsThePendingStopAndAFreshDoWorksAfterwards) {
    Lid lid;
    lid.tween->Do();
    lid.tween->Owner().SetActive(false);
    EXPECT_FALSE(lid.tween->IsRunning());
    // 40 frames outlast the 30 of the wait, so one that lived on while the object was inactive
    // would have switched the animator off by now.
    lid.w.engine.Steps(40);
    lid.tween->Owner().SetActive(true);
    EXPECT_TRUE(lid.animator->Enabled()) << "nothing switched it off while its object was away";
    lid.tween->Do();
    lid.w.engine.Steps(31);
    EXPECT_FALSE(lid.animator->Enabled());
}
