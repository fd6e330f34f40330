#include "common/headless_engine.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_builder.h"
#include "platform/render/ui_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "smoke/shipped_data.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::FontAtlas;
using platform::Rect;
using platform::TextAlignment;
using platform::UiDrawList;
using platform::UiQuad;
using platform::UiShape;
using platform::UiTextStyle;

namespace {

const Rect SCREEN{0, 0, 1080, 1920};

// One atlas for the whole file: baking takes a while.
class UiText : public ::testing::Test {
protected:
    // Leaves Font null when the file is missing or does not load; SetUp then skips each test in
    // turn.
    static void SetUpTestSuite() {
        if (!std::filesystem::exists(platform::UiBuilder::FALLBACK_FONT))
            return;
        auto font = std::make_shared<FontAtlas>();
        if (font->LoadFile(platform::UiBuilder::FALLBACK_FONT))
            Font = std::move(font);
    }
    // Frees the atlas at the end of the suite instead of leaving it to static destruction at exit.
    static void TearDownTestSuite() { Font.reset(); }
    void SetUp() override {
        if (!Font)
            GTEST_SKIP() << "needs the fonts-dejavu-core package";
    }

    static std::shared_ptr<FontAtlas> Font;
};

std::shared_ptr<FontAtlas> UiText::Font;

UiDrawList Lay(const FontAtlas& font, std::string_view text, const Rect& area, const UiTextStyle& style) {
    UiDrawList list;
    platform::AddText(font, text, area, style, SCREEN, list);
    return list;
}

// Where the quad's glyph has its pen on the baseline.
glm::vec2 Pen(const FontAtlas& font, const UiQuad& q, char32_t c, float scale) {
    // Undoes the placement: a glyph's quad starts at the pen plus the glyph's offset times the
    // scale. The caller must pass the character and the scale the quad was made with, or the
    // result means nothing.
    const platform::FontGlyph& g = font.Glyph(c);
    return {q.Rect.x - g.Offset.x * scale, q.Rect.y - g.Offset.y * scale};
}

// Gathers strings stored under the two keys at any depth. Duplicates stay in, and a matching key
// with a value that is not a string is searched further.
void CollectTexts(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if ((key == "_text" || key == "_levelPrefix") && value.is_string())
                out.push_back(value.get<std::string>());
            else
                CollectTexts(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j)
            CollectTexts(value, out);
    }
}

} // namespace

TEST(UiTextDecoding, ReadsUtf8AndReplacesWhatIsMalformed) {
    struct Case {
        const char* What;
        std::string Text;
        std::vector<char32_t> Codepoints;
    };
    // In the stray byte case the literal is split because "\x80b" would be read as one longer hex
    // escape. The sequence cut short by the end has two bytes but gives a single replacement
    // character.
    const Case cases[] = {
        {"ASCII", "A1 ", {U'A', U'1', U' '}},
        {"two, three and four bytes",
         "\xC3\x97\xE2\x80\xA6\xF0\x9F\x8E\x89",
         {U'\u00D7', U'\u2026', U'\U0001F389'}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {U'a', U'\uFFFD', U'b'}},
        {"a sequence cut short by the end", "a\xE2\x80", {U'a', U'\uFFFD'}},
        {"a sequence cut short by a new character", "\xC3Z", {U'\uFFFD', U'Z'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // NextCodepoint moves `at` forward itself. The loop ends just because it also advances
        // past malformed bytes.
        for (std::size_t at = 0; at < c.Text.size();)
            got.push_back(platform::NextCodepoint(c.Text, at));
        EXPECT_EQ(got, c.Codepoints) << c.What;
    }
}

TEST_F(UiText, OneGlyphQuadPerVisibleCharacter) {
    struct Case {
        const char* Text;
        std::size_t Glyphs;
    };
    // Spaces and line breaks produce no quad, so "LEVEL 1" gives 6 from 7 characters. Bytes are
    // not counted either: the multiplication sign takes two bytes and one quad, and the invalid
    // byte \xFF is drawn as one replacement glyph.
    const Case cases[] = {
        {"LEVEL 1", 6}, {"", 0}, {"   ", 0}, {"A B\nC", 3}, {"\n\n", 0}, {"3\xC3\x97", 2}, {"\xFF?", 2},
    };
    for (const Case& c : cases) {
        const UiDrawList list = Lay(*Font, c.Text, {0, 0, 400, 100}, {});
        EXPECT_EQ(list.Quads.size(), c.Glyphs) << c.Text;
        for (const UiQuad& q : list.Quads)
            EXPECT_EQ(q.Shape, UiShape::Glyph);
    }
}

// Each line starts where its alignment puts it, and the block of lines is centred vertically.
TEST_F(UiText, AlignsEachLineInItsRectangleAndCentresTheBlock) {
    const Rect area{100, 300, 600, 200};
    const float size = 52;
    const float scale = size / FontAtlas::BAKE_SIZE;
    // Descent lies below the baseline and is negative, so subtracting it adds to the height.
    const float lineHeight = (Font->Ascent() - Font->Descent() + Font->LineGap()) * scale;
    const float firstWidth = platform::MeasureText(*Font, "NEXT", size).x;
    const float secondWidth = platform::MeasureText(*Font, "LEVEL", size).x;
    struct Case {
        TextAlignment Alignment;
        float FirstPen, SecondPen;
    };
    const Case cases[] = {
        {TextAlignment::Left, area.X, area.X},
        {TextAlignment::Center, area.Center().x - firstWidth / 2, area.Center().x - secondWidth / 2},
        {TextAlignment::Right, area.X + area.Width - firstWidth, area.X + area.Width - secondWidth},
    };
    for (const Case& c : cases) {
        const UiDrawList list = Lay(*Font, "NEXT\nLEVEL", area, {glm::vec2(size), c.Alignment, glm::vec4(1)});
        // Four letters and five; the line break has no quad, which puts the L of the second line
        // at index 4.
        ASSERT_EQ(list.Quads.size(), 9u);
        const glm::vec2 first = Pen(*Font, list.Quads[0], U'N', scale);
        const glm::vec2 second = Pen(*Font, list.Quads[4], U'L', scale);
        const int how = static_cast<int>(c.Alignment);
        EXPECT_NEAR(first.x, c.FirstPen, 1e-2f) << how;
        EXPECT_NEAR(second.x, c.SecondPen, 1e-2f) << how;
        EXPECT_NEAR(first.y - second.y, lineHeight, 1e-2f) << how;
        // The block runs from the first line's ascent to the last line's descent.
        const float blockTop = first.y + Font->Ascent() * scale;
        const float blockBottom = second.y + Font->Descent() * scale;
        // The block's height holds one line gap here, the one between the two lines. A gap counted
        // after the last line as well would move the text off centre.
        EXPECT_NEAR(0.5f * (blockTop + blockBottom), area.Center().y, 1e-2f) << how;
    }
}

// A line wider than its rectangle is drawn just small enough to fit, keeping its proportions.
TEST_F(UiText, ATextTooWideForItsRectangleIsDrawnSmallerToFit) {
    struct Case {
        const char* What;
        const char* Text;
        float RectWidth;
        bool Shrink;
    };
    const Case cases[] = {
        {"fits: drawn at its size", "NEXT", 600, true},
        {"one line too wide", "LEVEL COMPLETE!", 300, true},
        {"the widest of several lines decides", "GO\nLEVEL COMPLETE!", 300, true},
        {"asked not to shrink: spills", "LEVEL COMPLETE!", 300, false},
    };
    const float size = 64; // one baked pixel per pixel
    for (const Case& c : cases) {
        const Rect area{100, 100, c.RectWidth, 100};
        UiTextStyle style{glm::vec2(size), TextAlignment::Center, glm::vec4(1)};
        style.ShrinkToFit = c.Shrink;
        const UiDrawList list = Lay(*Font, c.Text, area, style);
        const float natural = platform::MeasureText(*Font, c.Text, size).x;
        // A text 500 wide in a rectangle of 300 is drawn at 0.6. The min keeps a text that fits at
        // its own size instead of stretching it to the rectangle.
        const float expected = c.Shrink ? std::min(1.0f, c.RectWidth / natural) : 1.0f;
        const UiQuad& first = list.Quads.front();
        // Going through unsigned char keeps a byte above 127 from turning into a huge code point
        // where char is signed.
        const platform::FontGlyph& g = Font->Glyph(static_cast<unsigned char>(c.Text[0]));
        EXPECT_NEAR(first.Rect.w, g.Size.y * expected, 1e-3f) << c.What;
        EXPECT_NEAR(first.Rect.z, g.Size.x * expected, 1e-3f) << c.What;
        if (c.Shrink && natural > c.RectWidth) {
            // In both cases that get here the widest line comes last and ends in "!", so the last
            // quad marks its right end. Taking the offset from the quad's x gives the pen, and
            // adding the advance gives the end of the line.
            const UiQuad& last = list.Quads.back();
            const platform::FontGlyph& end = Font->Glyph(U'!');
            EXPECT_NEAR(last.Rect.x + (end.Advance - end.Offset.x) * expected, area.X + area.Width, 1e-2f)
                << c.What << ": the widest line runs from edge to edge";
        }
    }
}

TEST_F(UiText, AWiderLineSpreadsByItsKerningAndAdvances) {
    // "AV" is kerned closer in the shipped font; "NEXT" at twice the size is twice as wide.
    const float av = platform::MeasureText(*Font, "AV", 64).x;
    // At size 64 a baked pixel is a screen pixel, so the advances can be added up without scaling.
    // Kerning is what makes the measured pair narrower than their sum.
    EXPECT_LT(av, Font->Glyph(U'A').Advance + Font->Glyph(U'V').Advance);
    EXPECT_NEAR(platform::MeasureText(*Font, "NEXT", 104).x, 2 * platform::MeasureText(*Font, "NEXT", 52).x,
                1e-3f);
    // Subtracting the height of one line leaves exactly the two added line steps, so the test need
    // not know how a single line is measured.
    EXPECT_NEAR(platform::MeasureText(*Font, "NEXT\nNEXT\nNEXT", 52).y -
                    platform::MeasureText(*Font, "NEXT", 52).y,
                2 * (Font->Ascent() - Font->Descent() + Font->LineGap()) * 52 / FontAtlas::BAKE_SIZE, 1e-3f);
}

// A text's size is in canvas units: a scaled canvas, and a rectangle drawn bigger, draw it bigger.
TEST_F(UiText, FontSizesFollowTheCanvasScaleAndTheRectangleScale) {
    UiScene ui(540, 960); // half the reference phone: half a pixel per unit
    platform::SceneObject& canvasObject = ui.Canvas("canvas");
    canvasObject.GetComponent<platform::Canvas>()->SetReferenceResolution({1080, 1920});
    // Made without an image, so the letter's quad is the only one in the list.
    platform::SceneObject& label = ui.Box(canvasObject, "label", {100, 100, 300, 100}, false);
    auto& text = label.AddBehaviour<platform::Text>();
    text.SetValue("I");
    platform::UiBuilder builder;
    builder.SetFont(Font);
    UiDrawList list;

    const float glyphHeight = Font->Glyph(U'I').Size.y;
    for (const float popped : {1.0f, 1.5f}) {
        label.GetTransform().SetLocalScale({popped, popped, 1});
        builder.Build(*ui.engine, list);
        ASSERT_EQ(list.Quads.size(), 1u);
        // The 0.5 is the canvas scale. Both 540/1080 and 960/1920 give it, so the choice between
        // matching width or height plays no part. Popped to 1.5, the letter is drawn at 0.75
        // pixels per unit.
        EXPECT_NEAR(list.Quads[0].Rect.w,
                    glyphHeight * text.FontSize() * 0.5f * popped / FontAtlas::BAKE_SIZE, 1e-3f);
        EXPECT_EQ(list.Quads[0].Source, &text);
    }
    EXPECT_EQ(list.Font, Font.get());
}

TEST_F(UiText, TheAtlasHoldsEveryCharacterOfTheShippedScreens) {
    std::vector<std::string> texts;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(smoke::ShippedData() / "templates"))
        if (entry.path().extension() == ".json")
            CollectTexts(smoke::ReadJson(entry.path()), texts);
    // Guards against passing with nothing checked, should the keys or the folder change.
    ASSERT_FALSE(texts.empty()) << "no texts found under " << smoke::ShippedData();
    for (const std::string& text : texts)
        for (std::size_t at = 0; at < text.size();) {
            const char32_t c = platform::NextCodepoint(text, at);
            // A line break moves to the next line and needs no glyph. Find is asked because its
            // null result tells that a character is missing.
            EXPECT_TRUE(c == U'\n' || Font->Find(c))
                << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << text << "\"";
        }
}

// Glyphs sit in the atlas with a gap between them, so filtering never blends in a neighbour.
TEST_F(UiText, BakedGlyphsKeepApartInTheAtlas) {
    struct Texels {
        int X0, Y0, X1, Y1; // ends exclusive
    };
    std::vector<Texels> areas;
    const float w = static_cast<float>(Font->Width()), h = static_cast<float>(Font->Height());
    // Glyphs without width, such as a space, take up no area and are left out. Rounding matters: a
    // product of 11.9999 cut down to 11 would shift an edge by a texel. Uv.w is read as the
    // smaller row and Uv.y as the larger.
    for (const char32_t c : FontAtlas::BakedCodepoints())
        if (const platform::FontGlyph* g = Font->Find(c); g && g->Size.x > 0)
            areas.push_back(
                {static_cast<int>(std::lround(g->Uv.x * w)), static_cast<int>(std::lround(g->Uv.w * h)),
                 static_cast<int>(std::lround(g->Uv.z * w)), static_cast<int>(std::lround(g->Uv.y * h))});
    ASSERT_FALSE(areas.empty());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Texels& a = areas[i];
        // Asks for a free texel along each border too. As the ends are exclusive, X1 < Width
        // leaves at least the last column empty.
        EXPECT_TRUE(a.X0 > 0 && a.Y0 > 0 && a.X1 < Font->Width() && a.Y1 < Font->Height()) << i;
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const Texels& b = areas[j];
            // Being apart on one axis is enough. The strict comparison demands a gap: an area
            // ending at 10 and another starting at 10 touch without overlapping and would fail,
            // while a start at 11 leaves one free texel.
            EXPECT_TRUE(a.X1 < b.X0 || b.X1 < a.X0 || a.Y1 < b.Y0 || b.Y1 < a.Y0) << i << " and " << j;
        }
    }
}

// A bake spread over calls (a browser's start-up, a few glyphs per frame) gives the same atlas as
// one in a single call, and the atlas stays as it was until the bake is complete.
TEST_F(UiText, ABakeInStepsMakesTheSameAtlasAsOneInACall) {
    FontAtlas stepped;
    ASSERT_TRUE(stepped.BeginLoadFile(platform::UiBuilder::FALLBACK_FONT));
    EXPECT_TRUE(stepped.Loading());
    int calls = 0;
    while (!stepped.ContinueLoad([] { return false; })) { // one glyph a call
        ++calls;
        ASSERT_FALSE(stepped.Loaded()) << "complete after " << calls << " calls";
    }
    EXPECT_GE(calls, 90) << "the glyphs come one by one";
    EXPECT_FALSE(stepped.Loading());
    ASSERT_TRUE(stepped.Loaded());
    EXPECT_EQ(stepped.Width(), Font->Width());
    EXPECT_EQ(stepped.Height(), Font->Height());
    EXPECT_TRUE(stepped.Pixels() == Font->Pixels());
    EXPECT_EQ(stepped.Source(), platform::UiBuilder::FALLBACK_FONT);
    for (const char32_t c : FontAtlas::BakedCodepoints())
        EXPECT_EQ(stepped.Glyph(c).Uv, Font->Glyph(c).Uv) << static_cast<uint32_t>(c);

    std::string error;
    FontAtlas broken;
    EXPECT_FALSE(broken.BeginLoadMemory({1, 2, 3}, &error));
    EXPECT_FALSE(broken.Loading());
    EXPECT_FALSE(error.empty());
}

// The UI builder's font search in steps ends with the font the one-call search finds; with no font
// anywhere it ends at once, texts undrawn, and says so.
TEST(UiFontSearch, InStepsFindsTheFontOrSaysThereIsNone) {
    if (!std::filesystem::exists(platform::UiBuilder::FALLBACK_FONT))
        GTEST_SKIP() << "needs the fonts-dejavu-core package";
    platform::EngineConfig config;
    config.DataDir = "/no/such/data";
    HeadlessEngine engine(config);
    platform::UiBuilder builder;
    int calls = 0;
    while (!builder.FindFontInSteps(*engine, [] { return false; }))
        ++calls;
    EXPECT_GT(calls, 10);
    ASSERT_NE(builder.Font(), nullptr);
    EXPECT_TRUE(builder.Font()->Loaded());
    EXPECT_EQ(builder.Font()->Source(), platform::UiBuilder::FALLBACK_FONT);

    platform::UiBuilder none("/no/such/font.ttf");
    HeadlessEngine other(config);
    EXPECT_TRUE(none.FindFontInSteps(*other, [] { return true; }));
    EXPECT_EQ(none.Font(), nullptr);
    EXPECT_EQ(other.Log.Count(platform::LogLevel::Warning), 1u);
}
