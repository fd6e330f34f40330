/*
 * Pins down how frames, game time, real time, routines and delayed calls line up when the engine
 * is stepped by hand at 60 frames a second. Routines and delayed calls belong to a behaviour, so
 * the tests create an object with a probe on it, start the work through the probe and then count
 * what ran after a known number of steps. Stopping, deactivating, destroying and throwing are
 * covered as ways for that work to end.
 */
#include "common/headless_engine.h"
#include "lifecycle_probe.h"

#include <gtest/gtest.h>

using testing_support::HeadlessEngine;
using testing_support::LifecycleProbe;

namespace {

// Adds one before each wait, so the total is the run at the start plus the number of resumptions.
// The loop has no exit of its own: the routine lasts until it is stopped or its owner goes away.
// Kinds other than the two timed ones wait one frame.
platform::Routine Count(int* steps, platform::RoutineWait wait) {
    for (;;) {
        ++*steps;
        switch (wait.Kind) {
        case platform::WaitKind::Seconds:
            co_await platform::WaitSeconds{static_cast<float>(wait.Amount)};
            break;
        case platform::WaitKind::SecondsRealtime:
            co_await platform::WaitSecondsRealtime{static_cast<float>(wait.Amount)};
            break;
        default:
            co_await platform::WaitFrame{};
        }
    }
}

} // namespace

TEST(Clock, FrameNStartsAtNTimesTheStepAndFixedStepsCoverTheTime) {
    HeadlessEngine engine;
    auto& probe = engine->CreateObject("o").AddBehaviour<LifecycleProbe>();
    // The first step is frame 0 at time 0, so 61 steps end on frame 60, at 60 / 60 = 1 second.
    engine.Steps(61);
    EXPECT_EQ(engine->FrameCount(), 60);
    EXPECT_NEAR(engine->Time().Time(), 1.0f, 1e-5);
    EXPECT_NEAR(engine->Time().DeltaTime(), 1.0f / 60, 1e-6);
    // Steps at 0, 0.02, ..., 1.00: every 20 ms of game time, including the first instant.
    EXPECT_EQ(probe.FixedUpdates, 51);
}

TEST(Clock, TimeScaleStopsGameTimeButNotRealTime) {
    HeadlessEngine engine;
    engine.Steps(1);
    engine->Time().SetTimeScale(0.0f);
    engine.Steps(30);
    EXPECT_NEAR(engine->Time().Time(), 0.0f, 1e-6);
    EXPECT_NEAR(engine->Time().UnscaledTime(), 0.5f, 1e-5);
}

TEST(Routines, WaitsResumeInTheRightFrame) {
    struct Case {
        const char* name;
        platform::RoutineWait wait;
        float timeScale;
        int framesAfterStart; // frames stepped after starting
        int expectedSteps;    // body runs, the first one at start
    };
    // At 60 frames a second 0.1 s is 6 frames, so 12 frames resume the routine twice: 1 + 2 = 3
    // runs. A scaled wait stands still at time scale 0, which leaves the run at the start alone.
    const Case cases[] = {
        {"a frame", {platform::WaitKind::Frame, 0, {}}, 1.0f, 3, 4},
        {"scaled seconds", {platform::WaitKind::Seconds, 0.1, {}}, 1.0f, 12, 3},
        {"scaled seconds at time scale 0", {platform::WaitKind::Seconds, 0.1, {}}, 0.0f, 12, 1},
        {"real seconds at time scale 0", {platform::WaitKind::SecondsRealtime, 0.1, {}}, 0.0f, 12, 3},
    };
    for (const Case& c : cases) {
        HeadlessEngine engine;
        engine.Steps(1);
        engine->Time().SetTimeScale(c.timeScale);
        auto& probe = engine->CreateObject("o").AddBehaviour<LifecycleProbe>();
        int steps = 0;
        probe.StartRoutine(Count(&steps, c.wait));
        EXPECT_EQ(steps, 1) << c.name << ": runs at once up to the first wait";
        engine.Steps(c.framesAfterStart);
        EXPECT_EQ(steps, c.expectedSteps) << c.name;
    }
}

TEST(Routines, StopEndsThemAndSoDoDeactivationAndDestruction) {
    HeadlessEngine engine;
    auto& object = engine->CreateObject("o");
    auto& probe = object.AddBehaviour<LifecycleProbe>();
    int a = 0, b = 0, c = 0;
    platform::RoutineHandle ha = probe.StartRoutine(Count(&a, {}));
    probe.StartRoutine(Count(&b, {}));
    // Both counters go from 1 to 2 here. Once the first routine is stopped, two more steps take b
    // alone to 4.
    engine.Steps(1);
    probe.StopRoutine(ha);
    engine.Steps(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    object.SetActive(false);
    engine.Steps(2);
    EXPECT_EQ(b, 4) << "deactivating the object stops its routines";
    object.SetActive(true);
    probe.StartRoutine(Count(&c, {}));
    engine->Destroy(object);
    engine.Steps(3);
    EXPECT_EQ(c, 2) << "ran at start and in the frame of destruction, then ended with its owner";
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST(Routines, AnErrorInARoutineReachesTheFrameLoop) {
    HeadlessEngine engine;
    auto& probe = engine->CreateObject("o").AddBehaviour<LifecycleProbe>();
    // The lambda must stay without captures: its closure is a temporary that is gone before the
    // routine resumes, so a captured value would dangle.
    probe.StartRoutine([]() -> platform::Routine {
        co_await platform::WaitFrame{};
        throw std::runtime_error("boom");
    }());
    EXPECT_THROW(engine.Steps(1), std::runtime_error);
    EXPECT_NO_THROW(engine.Steps(1)) << "the failed routine is gone";
}

TEST(DelayedCalls, FireOnceInTheFirstFramePastTheDelayUnlessTheOwnerIsGone) {
    HeadlessEngine engine;
    auto& keeper = engine->CreateObject("keeper").AddBehaviour<LifecycleProbe>();
    auto& doomed = engine->CreateObject("doomed");
    auto& doomedProbe = doomed.AddBehaviour<LifecycleProbe>();
    std::vector<int64_t> firedAt;
    bool doomedFired = false;
    // 0.89 * 60 = 53.4, so frame 53 is too early and frame 54 starts at 0.9 s.
    keeper.Invoke([&] { firedAt.push_back(engine->FrameCount()); }, 0.89f);
    // This would be due around frame 6, but its owner is destroyed in the first step.
    doomedProbe.Invoke([&] { doomedFired = true; }, 0.1f);
    engine->Destroy(doomed);
    engine.Steps(120);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{54})) << "frame 54 is the first at or past 0.89 s";
    EXPECT_FALSE(doomedFired);
}
