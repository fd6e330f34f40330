// Draws small scenes on this machine's GL ES 3 driver without a display and reads the pixels back.
// Skipped where no offscreen GL context can be made.
#include "common/headless_engine.h"
#include "offscreen_test.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/camera/camera.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/render_collector.h"
#include "platform/render/shape_renderer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Gives each test a renderer and an engine whose main camera looks along +z from z = -4, so a
// larger z is farther away and the origin falls in the middle of the picture.
class ScenePassTest : public testing_support::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base class returns only from its own SetUp. Without this check the
        // renderer would be started with no GL context.
        if (IsSkipped())
            return;
        std::string error;
        ASSERT_TRUE(_renderer.Init(error)) << error;
        _engine->GetScreen().SetSize(SIZE, SIZE);
        SceneObject& eye = _engine->CreateObject("Eye");
        eye.GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        eye.AddBehaviour<Camera>().SetMain(true);
    }

    ShapeRenderer& AddShape(Primitive shape, glm::vec4 color, glm::vec3 at = glm::vec3(0.0f)) {
        SceneObject& o = _engine->CreateObject("Shape");
        o.GetTransform().SetPosition(at);
        auto& r = o.AddBehaviour<ShapeRenderer>();
        r.SetShape(shape);
        r.SetColor(color);
        // Lighting is off so that the pixels show the colour as it was set.
        r.SetLit(false);
        return r;
    }

    // Steps the engine once, collects the scene into the frame, draws it and reads it back. The
    // order matters: the collector has to see the objects as the step left them.
    std::vector<uint8_t> Draw() {
        _engine.Steps(1);
        _collector.Collect(*_engine, _frame);
        _renderer.Draw(_frame);
        return gl::GlRenderer::ReadPixels(SIZE, SIZE);
    }

    static glm::ivec4 At(const std::vector<uint8_t>& pixels, int x, int y) {
        // Rows follow one another with four bytes a pixel: x = 32, y = 36 starts at (36 * 64 + 32)
        // * 4 = 9344.
        const auto* p = &pixels[(std::size_t(y) * SIZE + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    testing_support::HeadlessEngine _engine;
    // The GL context belongs to the base class and so outlives this member, which is destroyed
    // while the context still exists.
    gl::GlRenderer _renderer;
    RenderCollector _collector;
    RenderFrame _frame;
};

TEST_F(ScenePassTest, EachPrimitiveCoversTheMiddleInItsColourWithTheSkyAround) {
    for (Primitive p :
         {Primitive::Box, Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule, Primitive::Wedge}) {
        SCOPED_TRACE(static_cast<int>(p));
        ShapeRenderer& shape = AddShape(p, {1.0f, 0.0f, 0.0f, 1.0f});
        const auto pixels = Draw();
        const glm::ivec4 middle = At(pixels, SIZE / 2, SIZE / 2 + 4);
        EXPECT_GT(middle.r, 200);
        EXPECT_LT(middle.g, 40);
        const glm::ivec4 corner = At(pixels, 1, 1);
        EXPECT_GT(corner.b, 150) << "sky";
        // The sky, then one instanced draw for the shape.
        EXPECT_EQ(_renderer.DrawCalls(), 2);
        // Removed so that the next primitive is alone in the picture and the draw count stays at
        // 2.
        _engine->Destroy(shape.Owner());
    }
}

// What a browser's restored context needs: every object built again, the same picture drawn.
TEST_F(ScenePassTest, ARebuiltRendererDrawsTheSamePicture) {
    AddShape(Primitive::Sphere, {1.0f, 0.0f, 0.0f, 1.0f});
    AddShape(Primitive::Box, {0.0f, 1.0f, 0.0f, 1.0f}, {1.5f, 0.0f, 1.0f});
    const auto before = Draw();
    std::string error;
    ASSERT_TRUE(_renderer.Rebuild(error)) << error;
    // Every byte must match. Nothing in the scene moves, so the extra engine step in Draw changes
    // nothing.
    EXPECT_EQ(Draw(), before);
}

TEST_F(ScenePassTest, ManyShapesOfOneKindAreOneDrawAndTheNearerOneIsInFront) {
    // A grid of 20 by 10 blue boxes, x from -10 to 9 and y from -5 to 4. Box 110 lands at x = 0, y
    // = 0, straight behind the green one.
    for (int i = 0; i < 200; ++i)
        AddShape(Primitive::Box, {0.0f, 0.0f, 1.0f, 1.0f},
                 {float(i % 20) - 10.0f, float(i / 20) - 5.0f, 6.0f});
    AddShape(Primitive::Box, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
    const auto pixels = Draw();
    // The sky and one draw for all 201 boxes, so colour and position must come from each instance,
    // and depth decides which box is seen.
    EXPECT_EQ(_renderer.DrawCalls(), 2);
    const glm::ivec4 middle = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.b, 40);
}

TEST_F(ScenePassTest, SeeThroughShapesBlendOverWhatIsBehind) {
    AddShape(Primitive::Box, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 2.0f})
        .Owner()
        .GetTransform()
        .SetLocalScale(glm::vec3(4.0f));
    // Black at half opacity over white gives 0 * 0.5 + 1 * 0.5 = 0.5, about 128 of 255.
    AddShape(Primitive::Box, {0.0f, 0.0f, 0.0f, 0.5f}, {0.0f, 0.0f, -1.0f});
    const auto pixels = Draw();
    const glm::ivec4 middle = At(pixels, SIZE / 2, SIZE / 2);
    EXPECT_NEAR(middle.r, 128, 12);
    // The sky, the solid box and the see-through box: though both are boxes, the two kinds are not
    // drawn together.
    EXPECT_EQ(_renderer.DrawCalls(), 3);
}

} // namespace
