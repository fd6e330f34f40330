/*
 * Steps a headless engine frame by frame and checks how virtual cameras steer the one render
 * camera. Enabled virtual cameras compete by priority, the brain shows the winner, and a change of
 * winner is a cut or a timed blend. Virtual cameras themselves follow and look at targets with
 * damping. Changes made between steps show up after the next Steps call, so the tests set up, step
 * and then read positions. The last test loads the same set-up from a scene file.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_registry.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/scene_object.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::HeadlessEngine;
using namespace platform;

namespace {

// Durations are turned into steps at this rate: FPS / 2 steps stand for half a second.
constexpr int FPS = 60;

// One render camera with a brain, a racer to follow, and virtual cameras made on demand.
struct Rig {
    // The references below are bound in declaration order, so engine must stay first and render
    // must come before camera and brain.
    HeadlessEngine engine;
    SceneObject& render = engine->CreateObject("render");
    Camera& camera = render.AddBehaviour<Camera>();
    CameraBrain& brain = render.AddBehaviour<CameraBrain>();
    SceneObject& racer = engine->CreateObject("racer");

    Rig() { camera.SetMain(true); }

    // Cameras become enabled in the order of these calls, which settles ties in priority.
    VirtualCamera& Add(const std::string& name, int priority, const glm::vec3& position = {0, 0, 0}) {
        SceneObject& o = engine->CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& vc = o.AddBehaviour<VirtualCamera>();
        vc.SetPriority(priority);
        return vc;
    }
    // The camera's own position is left alone here. Once the engine steps, it stands at the
    // racer's position plus the offset.
    VirtualCamera& Following(const std::string& name, int priority, const glm::vec3& offset) {
        VirtualCamera& vc = Add(name, priority);
        vc.SetFollow(racer.GetTransform());
        vc.SetFollowOffset(offset);
        return vc;
    }
    // Returns a copy, so a saved result stays as it was while later steps move the camera.
    glm::vec3 RenderAt() { return render.GetTransform().Position(); }
};

float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}

} // namespace

TEST(CameraBrain, LiveIsTheHighestPriorityThenTheMostRecentlyEnabled) {
    const struct {
        const char* What;
        std::vector<int> Priorities; // enabled in this order, cameras named "0", "1", ...
        int ReEnable;                // disabled and enabled again afterwards; -1 for none
        int Live;
    } cases[] = {
        {"highest wins wherever it stands", {10, 30, 20}, -1, 1},
        {"a tie goes to the later one", {10, 10}, -1, 1},
        {"re-enabling makes it the latest", {10, 10}, 0, 0},
        {"re-enabling does not beat a higher one", {10, 20}, 0, 1},
        {"negative priorities still count", {-5, -1, -3}, -1, 1},
    };
    // A new Rig for every case means the live camera is the first its brain has seen, so no blend
    // is involved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Rig rig;
        std::vector<VirtualCamera*> cams;
        // Camera i stands at x = i, so the render camera's position alone tells which one is live.
        for (std::size_t i = 0; i < c.Priorities.size(); ++i)
            cams.push_back(&rig.Add(std::to_string(i), c.Priorities[i], {float(i), 0, 0}));
        // With priorities {10, 10}, camera 1 leads as the later one until camera 0 is switched off
        // and on and becomes the latest. With {10, 20} the same toggle changes nothing, as
        // priority is compared first. The index -1 must not reach the vector.
        if (c.ReEnable >= 0) {
            cams[c.ReEnable]->SetEnabled(false);
            cams[c.ReEnable]->SetEnabled(true);
        }
        rig.engine.Steps(1);
        // The registry makes the choice and the brain reports it, so both must name the same
        // camera after one step.
        EXPECT_EQ(rig.engine->Cameras().Live(), cams[c.Live]);
        EXPECT_EQ(rig.brain.LiveCamera(), cams[c.Live]);
        EXPECT_EQ(rig.RenderAt(), glm::vec3(float(c.Live), 0, 0)) << "the first live camera is a cut";
    }
}

TEST(CameraBrain, DisablingOrDestroyingTheLiveCameraHandsOver) {
    Rig rig;
    VirtualCamera& low = rig.Add("low", 1, {0, 0, 0});
    VirtualCamera& mid = rig.Add("mid", 5, {10, 0, 0});
    VirtualCamera& high = rig.Add("high", 9, {20, 0, 0});
    rig.engine.Steps(1);
    ASSERT_EQ(rig.brain.LiveCamera(), &high);

    high.SetEnabled(false);
    rig.engine.Steps(1);
    EXPECT_EQ(rig.brain.LiveCamera(), &mid);
    // A handover between two cameras blends by default, unlike the first live camera, which is a
    // cut.
    EXPECT_TRUE(rig.brain.IsBlending());

    rig.engine->Destroy(mid.Owner()); // gone at the end of this frame, so the next one hands over
    rig.engine.Steps(2);
    EXPECT_EQ(rig.brain.LiveCamera(), &low);

    // High is disabled and mid is destroyed, so turning off low's object leaves no candidate at
    // all.
    low.Owner().SetActive(false);
    // The blend toward low has barely begun here, so the check also shows that an unfinished blend
    // stops where it is instead of running on.
    const glm::vec3 before = rig.RenderAt();
    rig.engine.Steps(5);
    EXPECT_EQ(rig.engine->Cameras().Live(), nullptr);
    EXPECT_EQ(rig.RenderAt(), before) << "with no live camera the render camera stays put";
}

TEST(CameraBrain, BlendIsSmoothAndEndsAtTheFollowOffset) {
    for (BlendStyle style : {BlendStyle::EaseInOut, BlendStyle::Linear}) {
        SCOPED_TRACE(static_cast<int>(style));
        Rig rig;
        // Half a second is 30 steps, and the loop below expects the blend to end on exactly the
        // last of them.
        rig.brain.SetBlendTime(0.5f);
        rig.brain.SetBlendStyle(style);
        rig.racer.GetTransform().SetPosition({3, 0, 40});
        rig.Add("start", 1, {0, 10, 0});
        // This step lets start go live by a cut, so the blend has a known beginning at (0, 10, 0).
        rig.engine.Steps(1);
        ASSERT_EQ(rig.RenderAt(), glm::vec3(0, 10, 0));

        const glm::vec3 offset(0, 4, -8);
        VirtualCamera& chase = rig.Following("chase", 2, offset);
        chase.SetLookAt(rig.racer.GetTransform());
        // The goal is (3, 4, 32), about 32.7 from the start.
        const glm::vec3 goal = glm::vec3(3, 0, 40) + offset;
        const float total = Distance(rig.RenderAt(), goal);
        float previous = total;
        const int frames = FPS / 2;
        for (int frame = 1; frame <= frames; ++frame) {
            rig.engine.Steps(1);
            const float left = Distance(rig.RenderAt(), goal);
            // Strictly closer on every frame rules out an easing that stalls, overshoots or turns
            // back.
            EXPECT_LT(left, previous) << "frame " << frame << ": always closer";
            // A linear blend covers 1/30 of the way per frame, about 3.3%. The limit of 10% leaves
            // an eased blend room to run faster in its middle but catches a jump.
            EXPECT_LT(previous - left, total * 0.1f) << "frame " << frame << ": no jump";
            // The last frame is left out because the blend is over once it has been stepped.
            if (frame < frames) {
                EXPECT_TRUE(rig.brain.IsBlending()) << frame;
            }
            previous = left;
        }
        EXPECT_FALSE(rig.brain.IsBlending());
        EXPECT_LT(Distance(rig.RenderAt(), goal), 1e-4f);
        // The camera stands at the racer plus offset, so the direction back to the racer is
        // -offset.
        const glm::vec3 forward = rig.render.GetTransform().Forward();
        EXPECT_LT(Distance(forward, glm::normalize(-offset)), 1e-4f) << "and it looks at the racer";
        // Further steps must not move the camera once the blend has ended.
        rig.engine.Steps(3);
        EXPECT_LT(Distance(rig.RenderAt(), goal), 1e-4f);
    }
}

TEST(CameraBrain, ACutStyleOrZeroTimeSwitchesAtOnce) {
    // One pass sets a zero time and keeps the default style, the other sets Cut and keeps the
    // default time, so either setting has to be enough alone.
    for (bool zeroTime : {true, false}) {
        Rig rig;
        if (zeroTime)
            rig.brain.SetBlendTime(0.0f);
        else
            rig.brain.SetBlendStyle(BlendStyle::Cut);
        rig.Add("a", 1, {0, 0, 0});
        rig.engine.Steps(1);
        rig.Add("b", 2, {50, 0, 0});
        rig.engine.Steps(1);
        EXPECT_EQ(rig.RenderAt(), glm::vec3(50, 0, 0));
        EXPECT_FALSE(rig.brain.IsBlending());
    }
}

TEST(CameraBrain, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    Rig rig;
    rig.Add("a", 1, {0, 0, 0});
    rig.engine.Steps(1);
    VirtualCamera& b = rig.Add("b", 2, {60, 0, 0});
    // The default blend time is in use. Half a second must leave the camera well inside the way
    // from 0 to 60, or the switch below would not interrupt anything.
    rig.engine.Steps(FPS / 2);
    const glm::vec3 midway = rig.RenderAt();
    ASSERT_GT(midway.x, 10.0f);
    ASSERT_LT(midway.x, 50.0f);
    b.SetEnabled(false); // back to a, from midway
    rig.engine.Steps(1);
    // One frame into the new blend the camera may have moved less than a unit. Starting again from
    // b at 60 or from a at 0 would be a jump of more than 10.
    EXPECT_LT(Distance(rig.RenderAt(), midway), 1.0f);
    rig.engine.Steps(FPS);
    EXPECT_EQ(rig.RenderAt(), glm::vec3(0, 0, 0));
}

TEST(VirtualCamera, FollowingIsDampedPerAxis) {
    Rig rig;
    const glm::vec3 offset(0, 2, -5);
    VirtualCamera& vc = rig.Following("chase", 1, offset);
    // Zero on x means no lag on that axis, while y and z trail behind.
    vc.SetDamping({0.0f, 0.5f, 0.5f});
    rig.engine.Steps(1);
    ASSERT_EQ(rig.RenderAt(), offset) << "a camera just enabled goes straight to its target";

    // The target moves from (0, 2, -5) to (4, 2, 5), a gap of 10 on z.
    rig.racer.GetTransform().SetPosition({4, 0, 10});
    rig.engine.Steps(1);
    const glm::vec3 one = vc.GetTransform().Position();
    EXPECT_FLOAT_EQ(one.x, 4.0f) << "no damping on x";
    EXPECT_GT(one.z, offset.z);
    EXPECT_LT(one.z, offset.z + 10.0f * 0.5f) << "z lags behind";
    // The two are equal within the same frame, so the brain has to read the virtual camera after
    // it has moved.
    EXPECT_EQ(rig.RenderAt(), one) << "the brain shows the camera where it stands";

    // One step was taken above, so these 29 make 30. A damping of 0.5 closes 99% of the gap in 0.5
    // s, which leaves 0.1 of the 10 units.
    rig.engine.Steps(FPS / 2 - 1); // 0.5 s after the move: 99% of the way
    const float gap = 10.0f + offset.z - vc.GetTransform().Position().z;
    EXPECT_NEAR(gap, 0.1f, 0.01f);
    rig.engine.Steps(FPS * 2);
    EXPECT_NEAR(vc.GetTransform().Position().z, 10.0f + offset.z, 1e-3f);
}

TEST(VirtualCamera, ANewTargetAWarpOrReEnablingIsACutForThatCamera) {
    Rig rig;
    SceneObject& other = rig.engine->CreateObject("other");
    other.GetTransform().SetPosition({0, 0, 500});
    VirtualCamera& vc = rig.Following("chase", 1, {0, 1, -1});
    // Damping this heavy would cover only a small part of the jumps below in one frame, so landing
    // exactly on the target shows that damping was skipped.
    vc.SetDamping(glm::vec3(2.0f));
    vc.SetLookAtDamping(2.0f);
    vc.SetLookAt(rig.racer.GetTransform());
    rig.engine.Steps(1);

    vc.SetFollow(other.GetTransform());
    vc.SetLookAt(other.GetTransform());
    rig.engine.Steps(1);
    // The target at z = 500 plus the offset (0, 1, -1) gives (0, 1, 499), and the view from there
    // back to the target runs along (0, -1, 1).
    EXPECT_EQ(vc.GetTransform().Position(), glm::vec3(0, 1, 499));
    EXPECT_LT(Distance(vc.GetTransform().Forward(), glm::normalize(glm::vec3(0, -1, 1))), 1e-4f);

    other.GetTransform().SetPosition({0, 0, 900});
    // The target is the same as before and has only moved, so without Warp the camera would trail
    // after it.
    vc.Warp();
    rig.engine.Steps(1);
    EXPECT_EQ(vc.GetTransform().Position(), glm::vec3(0, 1, 899));

    vc.SetEnabled(false); // a camera that was off has no motion to continue
    other.GetTransform().SetPosition({0, 0, 1200});
    rig.engine.Steps(1);
    vc.SetEnabled(true);
    rig.engine.Steps(1);
    EXPECT_EQ(vc.GetTransform().Position(), glm::vec3(0, 1, 1199));

    rig.engine->Destroy(other);
    // The object goes at the end of the first frame, and the second runs without it. The follow
    // reference must then read as empty.
    rig.engine.Steps(2);
    EXPECT_FALSE(vc.Follow());
    EXPECT_EQ(vc.GetTransform().Position(), glm::vec3(0, 1, 1199)) << "a lost target leaves it standing";
}

TEST(VirtualCamera, TurnsTowardItsLookAtTarget) {
    Rig rig;
    VirtualCamera& vc = rig.Add("fixed", 1, {0, 5, -10});
    vc.SetLookAt(rig.racer.GetTransform());
    vc.SetLookAtDamping(0.5f);
    rig.engine.Steps(1);
    EXPECT_LT(Distance(vc.GetTransform().Forward(), glm::normalize(glm::vec3(0, -5, 10))), 1e-4f);
    EXPECT_GT(vc.GetTransform().Up().y, 0.0f) << "no roll";

    rig.racer.GetTransform().SetPosition({20, 0, 0});
    rig.engine.Steps(1);
    // The camera has stayed at (0, 5, -10), so the line to (20, 0, 0) is (20, -5, 10).
    const glm::vec3 want = glm::normalize(glm::vec3(20, -5, 10));
    // This is the straight distance between two unit vectors, not an angle in degrees. For small
    // turns it is close to the angle in radians.
    const float angle = Distance(vc.GetTransform().Forward(), want);
    EXPECT_GT(angle, 0.05f) << "damped, not snapped";
    rig.engine.Steps(FPS);
    EXPECT_LT(Distance(vc.GetTransform().Forward(), want), 1e-3f);
    EXPECT_EQ(vc.GetTransform().Position(), glm::vec3(0, 5, -10)) << "without a follow target it stays";
}

TEST(CameraData, CamerasLoadFromASceneFile) {
    testing_support::TempDir dir;
    // A "ref" points at an object by its "id". The keys under "fields" carry a leading underscore,
    // and the checks below read the same values back through the getters.
    dir.Write("scenes/s.scene.json", R"({"objects": [
      {"name": "racer", "id": "racer", "position": [1, 0, 20]},
      {"name": "render", "behaviours": [
        {"type": "Camera", "fields": {"_fieldOfView": 45, "_nearClipPlane": 0.1, "_farClipPlane": 300,
                                      "_isMain": true}},
        {"type": "CameraBrain", "fields": {"_blendTime": 0.25, "_blendStyle": "Linear",
                                           "_ignoreTimeScale": true}}]},
      {"name": "chase", "behaviours": [
        {"type": "VirtualCamera", "fields": {"_priority": 3, "_follow": {"ref": "racer"},
          "_lookAt": {"ref": "racer"}, "_followOffset": [0, 3, -6], "_damping": [0, 0.1, 0.2],
          "_lookAtDamping": 0.05}}]}]})");
    HeadlessEngine engine(EngineConfig{dir.Str(), {"scenes/s.scene.json"}});
    engine->Boot();
    engine.Steps(1);

    Camera* main = engine->Cameras().Main();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->FieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(main->NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(main->FarClipPlane(), 300.0f);
    auto* brain = main->Owner().GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->GetBlendStyle(), BlendStyle::Linear);
    EXPECT_FLOAT_EQ(brain->BlendTime(), 0.25f);
    EXPECT_TRUE(brain->IgnoreTimeScale());
    VirtualCamera* vc = brain->LiveCamera();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->Priority(), 3);
    EXPECT_EQ(vc->Damping(), glm::vec3(0, 0.1f, 0.2f));
    EXPECT_FLOAT_EQ(vc->LookAtDamping(), 0.05f);
    // The racer at (1, 0, 20) plus (0, 3, -6) gives (1, 3, 14). It is reached in one step despite
    // the damping and blend time, as a first live camera cuts and a newly enabled one goes
    // straight to its target.
    EXPECT_EQ(main->Owner().GetTransform().Position(), glm::vec3(1, 3, 14));
}
