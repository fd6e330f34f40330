#include "common/headless_engine.h"
#include "gameplay/actors/form_body.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

using testing_support::HeadlessEngine;

// A body moved by a form while held must not keep that motion once the form lets go of it.
TEST(FormBody, ABodyGivenBackAfterBeingPlacedStartsAtRest) {
    HeadlessEngine engine;
    auto& object = engine->CreateObject("racer");
    auto& body = object.AddBehaviour<platform::Rigidbody>();
    platform::Ref<platform::Rigidbody> ref(&body);
    Modules::CT::HoldBody(ref);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UseGravity());
    for (int frame = 0; frame < 10; ++frame) {
        object.GetTransform().Translate({0, 0, 0.2f}); // as a glide places it
        engine.Steps(1);
    }
    Modules::CT::GiveBodyBack(ref);
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    EXPECT_EQ(body.Velocity().z, 0.0f);
}

TEST(FormBody, ABodyAlreadyGoneIsLeftAlone) {
    platform::Ref<platform::Rigidbody> none;
    EXPECT_NO_THROW(Modules::CT::HoldBody(none));
    EXPECT_NO_THROW(Modules::CT::GiveBodyBack(none));
}
