// The UI pass on this machine's GL ES 3 driver, offscreen: shapes read back where their distance
// fields put them. Skipped where no offscreen GL context can be made.
#include "offscreen_test.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/gl/ui_pass.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_builder.h"
#include "platform/render/ui_text.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A test builds a list with List, renders it with Draw and looks up single pixels with At, all
// three agreeing on a picture of SIZE by SIZE.
class UiPassTest : public testing_support::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked again
        // here. Without this, Init would run with no GL context.
        if (IsSkipped())
            return;
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test draws with a pass
        // that failed to start.
        ASSERT_TRUE(_pass.Init(error)) << error;
    }

    // Clears to `background`, draws the list over it and reads the picture back.
    std::vector<uint8_t> Draw(const UiDrawList& list, glm::vec4 background = glm::vec4(0.0f)) {
        // The default background is transparent black, so a pixel no shape touched reads back as
        // CLEAR and alpha shows how much of a pixel was covered.
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _pass.Draw(list, SIZE, SIZE);
        // This catches errors raised by the clear as well as by the pass. It is not fatal, so the
        // pixels are still read and compared.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return gl::GlRenderer::ReadPixels(SIZE, SIZE);
    }

    // The pixel at x, y counted from the bottom left, as the draw list counts.
    static glm::ivec4 At(const std::vector<uint8_t>& pixels, int x, int y) {
        // The picture comes back with its top row first, so y is flipped: y = 0 is row SIZE - 1.
        // Each pixel takes four bytes. Nothing checks the range, so x and y must lie from 0 to
        // SIZE - 1.
        const auto* p = &pixels[(std::size_t(SIZE - 1 - y) * SIZE + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The list is laid out at the framebuffer's own size, so one unit is one pixel unless a test
    // changes Width and Height afterwards.
    static UiDrawList List(std::initializer_list<UiQuad> quads) {
        UiDrawList list;
        list.Width = list.Height = SIZE;
        list.Quads = quads;
        return list;
    }

    // Init needs a current GL context, so the pass is started in SetUp and not on construction.
    gl::UiPass _pass;
};

::testing::AssertionResult Near(glm::ivec4 actual, glm::ivec4 expected, int tolerance = 3) {
    // Channels are compared one by one, and the largest single difference decides. The tolerance
    // leaves room for rounding in the driver's blending.
    const glm::ivec4 d = glm::abs(actual - expected);
    if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance && d.a <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ") instead of ("
           << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

const glm::ivec4 CLEAR(0, 0, 0, 0);
const glm::ivec4 RED(255, 0, 0, 255);

} // namespace

// The rectangle spans 8.5 to 56.5 across and 8 to 56 up. The corner circle nearest pixel (9, 9) is
// centred on (24.5, 24), about 20.9 from that pixel's centre and so beyond the radius of 16.
TEST_F(UiPassTest, ARoundedRectIsSolidInsideClearAtItsCornersAndSoftAtItsEdge) {
    // Its left edge falls half-way across pixel column 8.
    const auto pixels = Draw(List({UiQuad::RoundedRect({8.5f, 8, 48, 48}, {1, 0, 0, 1}, 16)}));
    EXPECT_EQ(_pass.DrawCalls(), 1);
    EXPECT_TRUE(Near(At(pixels, 32, 32), RED)) << "the middle";
    EXPECT_TRUE(Near(At(pixels, 40, 8), RED)) << "along the bottom edge";
    EXPECT_TRUE(Near(At(pixels, 9, 9), CLEAR)) << "the rounded-off corner";
    EXPECT_TRUE(Near(At(pixels, 54, 54), CLEAR)) << "the opposite corner";
    EXPECT_TRUE(Near(At(pixels, 4, 32), CLEAR)) << "outside";
    // Column 8 runs from x = 8 to 9 and the edge cuts it at 8.5, so alpha should be near 128. The
    // wide bounds allow for different edge softening.
    const glm::ivec4 edge = At(pixels, 8, 32);
    EXPECT_GT(edge.a, 90) << "half covered";
    EXPECT_LT(edge.a, 165) << "half covered";
    // Red must equal alpha, about (128, 0, 0, 128). Colour not scaled by coverage would leave red
    // near 255.
    EXPECT_TRUE(Near(edge, {edge.a, 0, 0, edge.a}, 2)) << "premultiplied red";
}

// Every kind of shape in one list, each in its own colour: one draw, each where its field says.
TEST_F(UiPassTest, EveryShapeKindIsDrawnInOneCall) {
    struct Probe {
        const char* What;
        glm::ivec2 At;
        glm::ivec4 Expected;
    };
    const glm::vec4 green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1), yellow(1, 1, 0, 1);
    // The shapes do not overlap, so a probe reads one shape or the background, whatever the order
    // of the list.
    UiDrawList list = List({
        UiQuad::Circle({16, 48}, 10, green),
        UiQuad::Circle({48, 48}, 10, blue, 3),
        UiQuad::Segment({36, 8}, {56, 24}, 6, white),
        UiQuad::Triangle({4, 4}, {28, 4}, {4, 28}, yellow),
        UiQuad::RoundedRect({30, 30, 4, 4}, glm::vec4(0), 0, 1, {1, 0, 0, 1}),
    });
    // Distances are taken from pixel centres. For the disc of radius 10, (24, 56) lies 8.5 off on
    // both axes, about 12 away. The ring's band runs from 7 to 10, and (56, 48) is 8.5 out. The
    // triangle's long side is x + y = 32, so (8, 8) is inside and (20, 20) is not.
    const Probe probes[] = {
        {"disc, centre", {16, 48}, {0, 255, 0, 255}},
        {"disc, just inside", {16, 40}, {0, 255, 0, 255}},
        {"disc, beyond its radius on the diagonal", {24, 56}, CLEAR},
        {"ring, on the band", {56, 48}, {0, 0, 255, 255}},
        {"ring, its hole", {48, 48}, CLEAR},
        {"ring, outside", {59, 59}, CLEAR},
        {"segment, middle", {46, 16}, {255, 255, 255, 255}},
        {"segment, round cap past its end", {57, 24}, {255, 255, 255, 255}},
        {"segment, beside it", {40, 20}, CLEAR},
        {"triangle, inside", {8, 8}, {255, 255, 0, 255}},
        {"triangle, beyond its long side", {20, 20}, CLEAR},
        {"outline, its band", {30, 32}, RED},
        {"outline, the clear inside", {32, 32}, CLEAR},
    };
    const auto pixels = Draw(list);
    EXPECT_EQ(_pass.DrawCalls(), 1);
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(At(pixels, p.At.x, p.At.y), p.Expected)) << p.What;
}

TEST_F(UiPassTest, DrawsInListOrderOverWhatIsThere) {
    // The quads span x 0 to 40 and 20 to 60, so they overlap from 20 to 40. Drawn the other way
    // round, the opaque blue would hide the white there and x = 30 would read plain blue.
    const auto pixels = Draw(List({UiQuad::RoundedRect({0, 0, 40, 64}, {0, 0, 1, 1}, 0),
                                   UiQuad::RoundedRect({20, 0, 40, 64}, {1, 1, 1, 0.5f}, 0)}),
                             {0, 1, 0, 1});
    EXPECT_TRUE(Near(At(pixels, 10, 32), {0, 0, 255, 255})) << "the first quad alone";
    EXPECT_TRUE(Near(At(pixels, 30, 32), {128, 128, 255, 255})) << "half white over blue";
    EXPECT_TRUE(Near(At(pixels, 50, 32), {128, 255, 128, 255})) << "half white over what was there";
    EXPECT_TRUE(Near(At(pixels, 62, 32), {0, 255, 0, 255})) << "what was there, untouched";
}

// A list laid out for a screen of half the framebuffer's pixels fills the framebuffer.
TEST_F(UiPassTest, AListLaidOutForASmallerScreenIsScaledToTheFramebuffer) {
    UiDrawList list = List({UiQuad::RoundedRect({8, 8, 16, 16}, {1, 0, 0, 1}, 0)});
    // The square from 8 to 24 doubles to 16 to 48. Unscaled it would end at 24, and the probe at
    // (46, 46) would read clear.
    list.Width = list.Height = SIZE / 2;
    const auto pixels = Draw(list);
    EXPECT_TRUE(Near(At(pixels, 17, 17), RED));
    EXPECT_TRUE(Near(At(pixels, 46, 46), RED));
    EXPECT_TRUE(Near(At(pixels, 14, 30), CLEAR));
    EXPECT_TRUE(Near(At(pixels, 50, 30), CLEAR));
}

TEST_F(UiPassTest, GlyphsSampleTheAtlasTheListNames) {
    if (!std::filesystem::exists(UiBuilder::FALLBACK_FONT))
        GTEST_SKIP() << "needs the fonts-dejavu-core package";
    FontAtlas font;
    ASSERT_TRUE(font.LoadFile(UiBuilder::FALLBACK_FONT));
    UiDrawList list = List({});
    // The list keeps a pointer to the atlas, so the font has to outlive the draw.
    list.Font = &font;
    const Rect screen{0, 0, SIZE, SIZE};
    // One letter must give exactly one quad, because Quads[0] is read below.
    ASSERT_EQ(AddText(font, "I", screen, {glm::vec2(56), TextAlignment::Center, glm::vec4(1)}, screen, list),
              1u);
    const auto pixels = Draw(list);
    EXPECT_EQ(_pass.DrawCalls(), 1);
    // Rect holds x, y, width and height. The middle of the quad is on the stem of the I, so the
    // probe follows wherever the layout centred the letter.
    const glm::vec4 stem = list.Quads[0].Rect;
    const int x = int(stem.x + 0.5f * stem.z), y = int(stem.y + 0.5f * stem.w);
    EXPECT_TRUE(Near(At(pixels, x, y), {255, 255, 255, 255})) << "the stem of the I";
    EXPECT_TRUE(Near(At(pixels, x - 12, y), CLEAR)) << "beside it";
    EXPECT_TRUE(Near(At(pixels, x, y + 24), CLEAR)) << "above it";
}
