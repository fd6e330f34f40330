/*
 * Checks that a confetti request waits until an overlay has been initialised with a screen entity,
 * then plays the effect once and is removed. Requests are CallConfetti entities, made by a racer
 * crossing the line or directly by a test, and the effect's play count shows how often they were
 * served.
 */
#include "gameplay/finish/race_end_fixture.h"

#include <gtest/gtest.h>

using namespace race_end;

namespace {

// The confetti overlay as its screen would make it: an element with an effect, initialised with
// the screen's entity.
struct Overlay {
    platform::SceneObject& object;
    Confetti& confetti;
    platform::ParticleSystem& effect;
    ecs::Entity screen = ecs::Entity::Null();

    // Members are initialised in declaration order, so object has to stay first: the other two are
    // added to it.
    explicit Overlay(platform::Engine& engine)
        : object(engine.CreateObject("confetti")), confetti(object.AddBehaviour<Confetti>()),
          effect(object.AddBehaviour<platform::ParticleSystem>()) {
        confetti.ParticleSystem = &effect;
    }
    // Kept apart from the constructor so that a test can let requests pile up before the screen
    // exists.
    void Create(ecs::World& world) {
        screen = world.NewEntity();
        confetti.Init(world, screen);
    }
};

} // namespace

TEST(ConfettiSystem, ARequestWaitsForTheScreenAndIsServedOnce) {
    RaceEnd race;
    Overlay overlay(race.engine.Get());
    race.FinishLine(10.0f);
    // Starts on the finish line itself, which already counts as crossing, so the first frame makes
    // the request.
    race.Racer("player", true, 10.0f);
    race.Frame();
    race.Frames(2);
    EXPECT_EQ(race.world.CountOf<CallConfetti>(), 1u) << "no screen yet";
    EXPECT_EQ(overlay.effect.PlayCount(), 0);

    overlay.Create(race.world);
    ASSERT_TRUE(race.world.Has<ConfettiView>(overlay.screen));
    EXPECT_EQ(race.world.Get<ConfettiView>(overlay.screen).View.Get(), &overlay.confetti);
    race.Frame();
    EXPECT_EQ(overlay.effect.PlayCount(), 1);
    EXPECT_EQ(race.world.CountOf<CallConfetti>(), 0u);
    race.Frames(2);
    EXPECT_EQ(overlay.effect.PlayCount(), 1);
}

TEST(ConfettiSystem, WithTheScreenMadeARequestIsServedInItsFrameInAnyState) {
    RaceEnd race;
    Overlay overlay(race.engine.Get());
    overlay.Create(race.world);
    // Swaps play for a completed round, since confetti must not depend on play going on.
    race.world.DelAll<states::GamePlayState>();
    states::StateFactory::CreateState<states::RoundCompletedState>(race.world);
    race.world.Get<CallConfetti>(race.world.NewEntity());
    race.world.Get<CallConfetti>(race.world.NewEntity());
    race.Frame();
    EXPECT_EQ(overlay.effect.PlayCount(), 1) << "one play serves every waiting request";
    EXPECT_EQ(race.world.CountOf<CallConfetti>(), 0u);
}

TEST(Confetti, PlayPlaysItsEffectAndToleratesNone) {
    testing_support::HeadlessEngine engine;
    Overlay overlay(engine.Get());
    overlay.confetti.Play();
    EXPECT_TRUE(overlay.effect.IsPlaying());
    EXPECT_EQ(overlay.effect.PlayCount(), 1);
    // Clears the reference while the effect itself still exists; Play() then has to do nothing and
    // not throw.
    overlay.confetti.ParticleSystem = nullptr;
    EXPECT_NO_THROW(overlay.confetti.Play());
}
