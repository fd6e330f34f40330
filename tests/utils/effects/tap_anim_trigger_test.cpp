/*
 * Checks which animator gets its trigger set when an object is pressed, and what is logged if none
 * was authored. Each case describes an object tree in JSON that is spawned into a fresh engine,
 * and the press is delivered by calling the handler directly. Warnings are counted after the spawn
 * and again after the press, so the search for an animator must have reported by the first count.
 */
#include "effects_fixture.h"
#include "platform/animation/animator.h"
#include "platform/ui/pointer_event_data.h"
#include "utils/effects/tap_anim_trigger.h"

#include <gtest/gtest.h>

using Modules::Utils::TapAnimTrigger;
using nlohmann::json;
using platform::Animator;

TEST(TapAnimTrigger, APressSetsTheTriggerOnTheAuthoredOrTheFirstFoundAnimator) {
    // Shared by the cases; its id is what the reference in the authored case points at.
    const json animator = {{"type", "Animator"}, {"id", "animator"}};
    struct Case {
        const char* What;
        json Object;
        const char* AnimatorOn; // the object whose animator gets the trigger; "" for none
        // The total after the spawn: one for an animator that was not set, and one more if the
        // search finds none either.
        std::size_t Warnings;
        bool NotSetWarning;
    };
    // In the tree with a switched-off child, that child comes before the panel, so taking the
    // first animator whether active or not would pick the wrong one.
    const Case cases[] = {
        {"authored",
         {{"name", "door"},
          {"behaviours",
           {{{"type", "TapAnimTrigger"},
             {"fields", {{"_triggerKey", "Open"}, {"_animator", {{"ref", "animator"}}}}}}}},
          {"children", {{{"name", "frame"}, {"behaviours", {animator}}}}}},
         "frame",
         0,
         false},
        {"not set, one on the object itself",
         {{"name", "door"},
          {"behaviours", {animator, {{"type", "TapAnimTrigger"}, {"fields", {{"_triggerKey", "Open"}}}}}}},
         "door",
         1,
         true},
        {"not set, one below",
         {{"name", "door"},
          {"behaviours", {{{"type", "TapAnimTrigger"}, {"fields", {{"_triggerKey", "Open"}}}}}},
          {"children",
           {{{"name", "hinge"}, {"children", {{{"name", "panel"}, {"behaviours", {animator}}}}}}}}},
         "panel",
         1,
         true},
        {"not set, one on a switched-off child is passed over",
         {{"name", "door"},
          {"behaviours", {{{"type", "TapAnimTrigger"}, {"fields", {{"_triggerKey", "Open"}}}}}},
          {"children",
           {{{"name", "off"}, {"active", false}, {"behaviours", {{{"type", "Animator"}}}}},
            {{"name", "panel"}, {"behaviours", {animator}}}}}},
         "panel",
         1,
         true},
        {"none anywhere: warned at creation, presses do nothing",
         {{"name", "door"},
          {"behaviours", {{{"type", "TapAnimTrigger"}, {"fields", {{"_triggerKey", "Open"}}}}}},
          {"children", {{{"name", "frame"}}}}},
         "",
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        utils_tests::EffectsWorld w;
        platform::SceneObject& door = w.Spawn(c.Object);
        auto* trigger = door.GetComponent<TapAnimTrigger>();
        ASSERT_NE(trigger, nullptr);
        // The press below bypasses event dispatch, so the mask that announces interest in presses
        // is checked on its own.
        EXPECT_NE(trigger->PointerHandlers() & platform::POINTER_DOWN, 0u);
        EXPECT_EQ(w.Warnings(), c.Warnings);
        EXPECT_EQ(w.Logged("Animator not set (TapAnimTrigger on 'door')"), c.NotSetWarning);

        trigger->OnPointerDown(platform::PointerEventData{});
        // Works both ways: the expected animator must have the trigger, and another one found must
        // not.
        for (Animator* a : door.GetComponentsInChildren<Animator>(true))
            EXPECT_EQ(a->GetTrigger("Open"), a->Owner().Name() == c.AnimatorOn) << a->Owner().Name();
        // With no animator the loop above has nothing to compare, so the empty result is tested
        // here.
        if (!*c.AnimatorOn) {
            EXPECT_EQ(trigger->GetAnimator(), nullptr);
        }
        EXPECT_EQ(w.Warnings(), c.Warnings) << "a press adds no warning";
    }
}
