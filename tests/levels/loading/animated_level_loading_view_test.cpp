/*
 * Checks the loading view on its own: the tests call Show, Hide, Disable and RecordProgress by
 * hand and read the outcome from the animator's play count, the bar's value and the object's
 * active flag. The view counts as shown from the start, so the calls made before a Show decide
 * whether it plays its animation. Each test builds a fresh ViewRig, so no shown state carries
 * over.
 */
#include "common/headless_engine.h"
#include "levels/loading/animated_level_loading_view.h"
#include "platform/animation/animator.h"
#include "platform/core/scene_object.h"
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

using Modules::LevelSpawner::AnimatedLevelLoadingView;

namespace {

// A view with the default codes, its animator and its bar on one object that starts hidden.
struct ViewRig {
    testing_support::HeadlessEngine engine;
    platform::SceneObject& object = engine->CreateObject("loading");
    platform::Animator& animator = object.AddBehaviour<platform::Animator>();
    platform::Slider& bar = object.AddBehaviour<platform::Slider>();
    AnimatedLevelLoadingView& view = object.AddBehaviour<AnimatedLevelLoadingView>();

    explicit ViewRig(bool hasProgressView) {
        animator.States() = {{"Show"}, {"Hide"}};
        view.Configure(&animator, &bar, hasProgressView);
        object.SetActive(false);
        // Any value but 0 would do: it tells a bar that Show reset from one that was left alone.
        bar.SetValue(0.6f);
    }
};

} // namespace

TEST(AnimatedLevelLoadingView, TheFirstShowOnlyActivatesAndResetsTheBar) {
    ViewRig rig(true);
    rig.view.Show();
    EXPECT_TRUE(rig.object.ActiveSelf());
    EXPECT_EQ(rig.bar.Value(), 0.0f);
    EXPECT_EQ(rig.animator.PlayCount(), 0) << "it counts as shown from the start";
    EXPECT_TRUE(rig.view.IsShown());

    rig.view.Hide();
    rig.view.Hide();
    EXPECT_EQ(rig.animator.PlayCount(), 2) << "every Hide plays, also when hidden already";
    EXPECT_EQ(rig.animator.CurrentState(), "Hide");
    EXPECT_TRUE(rig.object.ActiveSelf()) << "Hide leaves the object to its animation";
    EXPECT_EQ(rig.engine.Log.Lines.size(), 0u);
}

TEST(AnimatedLevelLoadingView, TwoShowsInARowPlayTheShowStateOnceAndBothResetTheBar) {
    ViewRig rig(true);
    rig.view.Hide();
    rig.view.Show();
    EXPECT_EQ(rig.animator.CurrentState(), "Show");
    EXPECT_EQ(rig.animator.NormalizedTime(), 0.0f);

    // Disable leaves the shown state as it is, so the Show below reactivates the object without
    // playing and the count stays at 2.
    rig.view.Disable();
    rig.bar.SetValue(0.7f);
    rig.view.Show();
    EXPECT_EQ(rig.animator.PlayCount(), 2) << "one Hide and one Show";
    EXPECT_TRUE(rig.object.ActiveSelf()) << "the second Show still reactivates";
    EXPECT_EQ(rig.bar.Value(), 0.0f) << "and resets the bar";
}

TEST(AnimatedLevelLoadingView, TheBarIsLeftAloneWithoutAProgressView) {
    for (bool hasProgressView : {false, true}) {
        ViewRig rig(hasProgressView);
        // Without a progress view neither this reset nor the 0.9 below reaches the bar, which
        // keeps the rig's 0.6.
        rig.view.Show();
        rig.view.RecordProgress(0.9f);
        EXPECT_EQ(rig.bar.Value(), hasProgressView ? 0.9f : 0.6f) << hasProgressView;
        EXPECT_TRUE(rig.object.ActiveSelf()) << hasProgressView;
    }
}
