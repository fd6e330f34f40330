#include "platform/render/frame_signature.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using platform::FrameSignature;
using platform::RenderFrame;

namespace {

RenderFrame SampleFrame() {
    RenderFrame frame;
    frame.Width = 780;
    frame.Height = 1688;
    frame.HasCamera = true;
    frame.BatchFor(platform::Primitive::Box, true, false)
        .Instances.push_back({glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.Shadows.push_back({glm::vec3(0.0f), 0.5f, 0.4f});
    frame.Ui.Width = 780;
    frame.Ui.Height = 1688;
    frame.Ui.Quads.push_back(platform::UiQuad::RoundedRect({10, 10, 100, 40}, glm::vec4(1.0f), 8.0f));
    return frame;
}

} // namespace

// A frame drawn again only when something it draws changed: equal frames agree, and each kind of
// change (size, camera, a shape, a shadow, a UI quad, the environment) makes another signature.
TEST(FrameSignature, ChangesWithWhatTheFrameDrawsOnly) {
    const RenderFrame base = SampleFrame();
    EXPECT_EQ(FrameSignature(base), FrameSignature(SampleFrame()));
    RenderFrame sameButSource = SampleFrame();
    sameButSource.Ui.Quads[0].Source = reinterpret_cast<const platform::Behaviour*>(&base); // not drawn
    EXPECT_EQ(FrameSignature(base), FrameSignature(sameButSource));

    const std::vector<std::pair<const char*, std::function<void(RenderFrame&)>>> changes = {
        {"width",
         [](RenderFrame& f) {
             f.Width = 781;
         }},
        {"camera",
         [](RenderFrame& f) {
             f.View[3][2] = -5.0f;
         }},
        {"shape moved",
         [](RenderFrame& f) {
             f.Batches[0].Instances[0].World[3][0] = 0.01f;
         }},
        {"shape colour",
         [](RenderFrame& f) {
             f.Batches[0].Instances[0].Color.r = 0.5f;
         }},
        {"one more shape",
         [](RenderFrame& f) {
             f.Batches[0].Instances.push_back({});
         }},
        {"over the UI",
         [](RenderFrame& f) {
             f.BatchFor(platform::Primitive::Box, false, false, platform::FrameLayer::OverUi)
                 .Instances.push_back({});
         }},
        {"shadow",
         [](RenderFrame& f) {
             f.Shadows[0].Alpha = 0.3f;
         }},
        {"UI quad",
         [](RenderFrame& f) {
             f.Ui.Quads[0].Rect.x = 11.0f;
         }},
        {"UI colour",
         [](RenderFrame& f) {
             f.Ui.Quads[0].Color.a = 0.5f;
         }},
        {"fog",
         [](RenderFrame& f) {
             f.Environment.FogEnd = 100.0f;
         }},
        {"sky",
         [](RenderFrame& f) {
             f.Environment.SkyTop.g = 0.0f;
         }},
    };
    for (const auto& [what, change] : changes) {
        RenderFrame changed = SampleFrame();
        change(changed);
        EXPECT_NE(FrameSignature(base), FrameSignature(changed)) << what;
    }
}
