/*
 * Builds small UI scenes in memory, runs UiBuilder over them and reads the resulting UiDrawList
 * back: quad order, rectangles, colours, shapes and the component each quad came from. Quads lie
 * in the list in drawing order, so the tests index them directly and take the last one over a
 * point as the visible one. One list is often built into several times, and each build has to
 * replace what the one before left there. The font test makes its own engine and lets the builder
 * search for a font; the other tests hand the builder a null font first.
 */
#include "common/temp_dir.h"
#include "platform/data/field_reader.h"
#include "platform/render/ui_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::Image;
using platform::Rect;
using platform::SceneObject;
using platform::UiBuilder;
using platform::UiDrawList;
using platform::UiQuad;
using platform::UiShape;

namespace {

// Fonts are not needed here: every builder of this file is told there is none.
UiBuilder NoFontBuilder() {
    UiBuilder builder;
    builder.SetFont(nullptr);
    return builder;
}

// Lists owner names in drawing order and folds a run of neighbouring quads with the same name into
// one entry. Since a name is compared with the last entry alone, an object whose quads are split
// by another's is listed twice, so a wrong order shows. Quads without a source are skipped.
std::vector<std::string> DrawnObjects(const UiDrawList& list) {
    std::vector<std::string> names;
    for (const UiQuad& q : list.Quads)
        if (q.Source && (names.empty() || names.back() != q.Source->Owner().Name()))
            names.push_back(q.Source->Owner().Name());
    return names;
}

// The object whose quad is drawn last over `point`, as a person would see it.
std::string TopmostDrawn(const UiDrawList& list, const glm::vec2& point) {
    // Later quads cover earlier ones, so the search runs from the back and the first hit is the
    // visible one. A point under no quad gives an empty name.
    for (auto it = list.Quads.rbegin(); it != list.Quads.rend(); ++it)
        if (Rect{it->Rect.x, it->Rect.y, it->Rect.z, it->Rect.w}.Contains(point))
            return it->Source->Owner().Name();
    return {};
}

// A quad's rectangle is packed as x, y, width, height, so z and w are compared with the size and
// not with the far corner.
void ExpectRect(const glm::vec4& actual, const Rect& expected, const std::string& what) {
    constexpr float EPS = 1e-3f;
    EXPECT_NEAR(actual.x, expected.X, EPS) << what;
    EXPECT_NEAR(actual.y, expected.Y, EPS) << what;
    EXPECT_NEAR(actual.z, expected.Width, EPS) << what;
    EXPECT_NEAR(actual.w, expected.Height, EPS) << what;
}

// The object must carry an Image; boxes made with false as the last argument of Box have none.
Image& ImageOf(SceneObject& o) {
    return *o.GetComponent<Image>();
}

} // namespace

// Sort orders decide between canvases: Low at -1, Mid and MidToo at 0, Top at 5, Nested at 10. The
// tie at 0 is settled by creation order. Within Low the walk goes down before it goes on, so Child
// comes between Parent and Sibling.
TEST(UiBuilder, DrawsCanvasesBySortOrderAndEachTreeParentsFirst) {
    UiScene ui;
    SceneObject& top = ui.Canvas("Top", 5);
    SceneObject& low = ui.Canvas("Low", -1);
    SceneObject& mid = ui.Canvas("Mid", 0);
    SceneObject& midToo = ui.Canvas("MidToo", 0, false); // no raycaster: drawn all the same
    SceneObject& off = ui.Canvas("Off", 3);

    // The boxes overlap so that the point checks at the end depend on order. At (350, 350) Sibling
    // covers Parent, at (410, 410) MidBox covers both of them, and at (500, 500) OnTop covers
    // MidTooBox and Sibling.
    SceneObject& parent = ui.Box(low, "Parent", {100, 100, 400, 400});
    ui.Box(parent, "Child", {150, 150, 100, 100});
    ui.Box(low, "Sibling", {300, 300, 400, 400});
    ui.Box(top, "OnTop", {450, 450, 200, 200});
    ui.Box(mid, "MidBox", {400, 400, 100, 100});
    // Starts at 420, and the one probed point inside it, (500, 500), is covered by OnTop. The
    // canvas has no raycaster, so a point with this box on top could be drawn as one object and
    // hit as another.
    ui.Box(midToo, "MidTooBox", {420, 420, 100, 100});
    // A canvas inside another keeps its own sort order.
    SceneObject& nested = ui.Canvas("Nested", 10);
    // Mid draws at 0, yet InNested is expected after OnTop, because 10 is above Top's 5. The
    // parent canvas does not hold it back.
    nested.SetParent(&mid);
    ui.Box(nested, "InNested", {0, 0, 50, 50});

    // Nothing of these is drawn.
    ui.Box(off, "InDisabledCanvas", {0, 0, 1080, 1920});
    off.GetComponent<platform::Canvas>()->SetEnabled(false);
    // These boxes span the whole 1080 by 1920 screen, so one that slipped through would add its
    // name to the list and lie over the points probed below.
    SceneObject& inactive = ui.Box(mid, "Inactive", {0, 0, 1080, 1920});
    ui.Box(inactive, "UnderInactive", {0, 0, 1080, 1920});
    inactive.SetActive(false);
    ImageOf(ui.Box(mid, "DisabledImage", {0, 0, 1080, 1920})).SetEnabled(false);
    Image& clear = ImageOf(ui.Box(mid, "ClearImage", {0, 0, 1080, 1920}));
    clear.SetColor({1, 1, 1, 0});
    // Alpha 0 keeps the image out of the draw list, but an unseen image could still take a press.
    // With the target left on, the hit name could differ from the drawn one over the whole screen.
    clear.SetRaycastTarget(false);
    // Begins at x 2000, beyond the right edge at 1080, so no part of it can be seen and no quad is
    // expected.
    ui.Box(mid, "OffScreen", {2000, 0, 100, 100});
    ui.Box(mid, "NoImage", {0, 0, 1080, 1920}, false);

    UiBuilder builder = NoFontBuilder();
    UiDrawList list;
    builder.Build(*ui.engine, list);
    EXPECT_EQ(DrawnObjects(list), (std::vector<std::string>{"Parent", "Child", "Sibling", "MidBox",
                                                            "MidTooBox", "OnTop", "InNested"}));
    // The list also carries the size of the screen it was built for, here the fixture's default.
    EXPECT_EQ(list.Width, 1080);
    EXPECT_EQ(list.Height, 1920);

    // What is seen on top is what a press there hits.
    for (const glm::vec2 point : {glm::vec2(120, 120), glm::vec2(160, 160), glm::vec2(350, 350),
                                  glm::vec2(410, 410), glm::vec2(500, 500), glm::vec2(25, 25)})
        EXPECT_EQ(TopmostDrawn(list, point), ui.HitName(point)) << point.x << ", " << point.y;
}

// Each quad lands where the rectangle's ScreenRect says, and its corner radius follows the
// canvas's scale and the scale the rectangle is drawn at (a popping button).
TEST(UiBuilder, LaysOutEveryImageForTheScreenItIsDrawnOn) {
    // The first screen equals the reference resolution. The second has a width ratio of 0.67 and a
    // height ratio of 0.83, the third 1.78 and 0.56, so a scale taken from the wrong axis or left
    // out would show in the corner radius.
    const glm::ivec2 screens[] = {{1080, 1920}, {720, 1600}, {1920, 1080}};
    for (const glm::ivec2 size : screens) {
        UiScene ui(size.x, size.y);
        SceneObject& canvasObject = ui.Canvas("canvas");
        auto& canvas = *canvasObject.GetComponent<platform::Canvas>();
        canvas.SetReferenceResolution({1080, 1920});
        canvas.SetMatchWidthOrHeight(0.5f);

        SceneObject& panel = ui.Box(canvasObject, "panel", {});
        auto& panelRect = *panel.GetComponent<platform::RectTransform>();
        // Both anchors sit at the corner (1, 1), so the offsets alone give the size: from -400 to
        // -40 and from -300 to -40, which is 360 by 260 canvas units before the local scale of
        // 1.25.
        panelRect.SetAnchorMin({1, 1});
        panelRect.SetAnchorMax({1, 1});
        panelRect.SetOffsetMin({-400, -300});
        panelRect.SetOffsetMax({-40, -40});
        panel.GetTransform().SetLocalScale({1.25f, 1.25f, 1.0f});
        ImageOf(panel).SetCornerRadius(20);
        SceneObject& badge = ui.Box(panel, "badge", {});
        auto& badgeRect = *badge.GetComponent<platform::RectTransform>();
        // Stretched between different anchors, the badge takes its size from the panel, so its
        // quad also has to carry the panel's scale.
        badgeRect.SetAnchorMin({0, 0});
        badgeRect.SetAnchorMax({1, 0.5f});
        badgeRect.SetOffsetMin({10, 10});
        badgeRect.SetOffsetMax({-10, 0});
        badge.GetTransform().SetLocalPosition({0, 30, 0});

        UiBuilder builder = NoFontBuilder();
        UiDrawList list;
        builder.Build(*ui.engine, list);
        const std::string what = std::to_string(size.x) + "x" + std::to_string(size.y);
        ASSERT_EQ(list.Quads.size(), 2u) << what;
        // The expected rectangles come from ScreenRect and not from fixed numbers: this ties the
        // builder to the layout code and leaves the layout's own arithmetic unchecked.
        ExpectRect(list.Quads[0].Rect, panelRect.ScreenRect(), what + " panel");
        ExpectRect(list.Quads[1].Rect, badgeRect.ScreenRect(), what + " badge");
        // P0.x of a rounded rectangle is its corner radius in pixels. With a canvas scale of 1,
        // the radius of 20 units drawn at 1.25 becomes 25.
        const float unit = canvas.ScaleFactor(ui.engine->GetScreen());
        EXPECT_NEAR(list.Quads[0].P0.x, 20 * unit * 1.25f, 1e-3f) << what;
    }
}

TEST(UiBuilder, APressedButtonIsDrawnDarkerUntilReleased) {
    UiScene ui;
    SceneObject& canvas = ui.Canvas("canvas");
    SceneObject& button = ui.Box(canvas, "Button", {100, 100, 300, 120});
    button.AddBehaviour<platform::Button>();
    ImageOf(button).SetColor({0.5f, 1.0f, 0.25f, 0.8f});
    // The label covers the point pressed below, so the press lands on the child and still has to
    // darken the button behind it.
    ui.Box(button, "Label", {120, 120, 100, 50});

    UiBuilder builder = NoFontBuilder();
    UiDrawList list;
    // Rebuilds into the same list and returns copies of two colours, so a later build cannot
    // change them. The button is quad 0 and its label quad 1, as parents are drawn first; at()
    // throws if either is missing.
    const auto colours = [&] {
        builder.Build(*ui.engine, list);
        return std::pair(list.Quads.at(0).Color, list.Quads.at(1).Color);
    };
    EXPECT_EQ(colours().first, glm::vec4(0.5f, 1.0f, 0.25f, 0.8f));
    ui.Down({150, 150});
    const auto [pressed, label] = colours();
    const float k = UiBuilder::PRESSED_SHADE;
    EXPECT_EQ(pressed, glm::vec4(0.5f * k, 1.0f * k, 0.25f * k, 0.8f)) << "darker, as see-through as it was";
    EXPECT_EQ(label, glm::vec4(1.0f)) << "only the button's own graphic";
    ui.Up({150, 150});
    EXPECT_EQ(colours().first, glm::vec4(0.5f, 1.0f, 0.25f, 0.8f));
}

// Each case loads a slider from JSON fields and checks the shapes it draws, then the fill's width
// and middle and the handle's place. Without an image of its own the slider draws a track first;
// with one, the image serves as the track and the slider adds just the fill.
TEST(UiBuilder, SlidersFillTheirBarToTheirValue) {
    struct SliderCase {
        const char* What;
        bool OwnImage;
        // Keyed by the slider's serialized field names. What is left out keeps its default, which
        // is how the second case gets an empty bar.
        nlohmann::json Fields;
        std::vector<UiShape> Shapes; // after the own image
        float FillWidth;             // 0: no fill
    };
    const Rect area{100, 200, 400, 40};
    // Fill width is (value - min) / (max - min) of the bar's 400 pixels: 0.25 gives 100, and 15 in
    // the range 10 to 20 gives 200. Over its own image the fill is inset on each side by 0.15 of
    // the height of 40, that is 6, so a full bar measures 388.
    const SliderCase cases[] = {
        {"a progress bar with no graphic: track and fill",
         false,
         {{"_interactable", false}, {"_value", 0.25f}},
         {UiShape::RoundedRect, UiShape::RoundedRect},
         100},
        {"an empty progress bar: the track alone",
         false,
         {{"_interactable", false}},
         {UiShape::RoundedRect},
         0},
        {"a range other than 0..1",
         false,
         {{"_interactable", false}, {"_minValue", 10}, {"_maxValue", 20}, {"_value", 15}},
         {UiShape::RoundedRect, UiShape::RoundedRect},
         200},
        {"its own image is the track; the fill sits inside it",
         true,
         {{"_interactable", false}, {"_value", 1.0f}},
         {UiShape::RoundedRect},
         400 - 2 * 0.15f * 40},
        {"an interactable slider has a handle at the end of the fill",
         false,
         {{"_value", 0.5f}},
         {UiShape::RoundedRect, UiShape::RoundedRect, UiShape::Circle, UiShape::Circle},
         200},
    };
    for (const SliderCase& c : cases) {
        UiScene ui;
        SceneObject& bar = ui.Box(ui.Canvas("canvas"), "bar", area, c.OwnImage);
        auto& slider = bar.AddBehaviour<platform::Slider>();
        platform::ReadFields(slider, c.Fields, "", {});

        UiBuilder builder = NoFontBuilder();
        UiDrawList list;
        builder.Build(*ui.engine, list);
        std::vector<UiShape> shapes;
        const UiQuad* fill = nullptr;
        for (const UiQuad& q : list.Quads) {
            // The bar's own Image has a quad too; Shapes lists just what the slider itself adds.
            if (q.Source != &slider)
                continue;
            shapes.push_back(q.Shape);
            // The track covers the bar exactly, so a rounded rectangle of any other size must be
            // the fill. A fill as large as the bar would be taken for the track; the case with
            // value 1 escapes this through its inset.
            if (q.Rect != glm::vec4(area.X, area.Y, area.Width, area.Height) &&
                q.Shape == UiShape::RoundedRect)
                fill = &q;
        }
        EXPECT_EQ(shapes, c.Shapes) << c.What;
        if (c.OwnImage) {
            EXPECT_EQ(list.Quads.front().Source, bar.GetComponent<Image>())
                << c.What << ": the image comes first";
        }
        if (c.FillWidth > 0) {
            ASSERT_NE(fill, nullptr) << c.What;
            EXPECT_NEAR(fill->Rect.z, c.FillWidth, 1e-3f) << c.What;
            EXPECT_NEAR(fill->Rect.y + 0.5f * fill->Rect.w, area.Center().y, 1e-3f) << c.What;
        }
        // Two circles make up the handle and the last one is measured. At value 0.5 its centre
        // belongs at 100 + 200 = 300, where the fill ends.
        if (c.Shapes.back() == UiShape::Circle) {
            const glm::vec4& handle = list.Quads.back().Rect;
            EXPECT_NEAR(handle.x + 0.5f * handle.z, area.X + c.FillWidth, 1e-3f) << c.What;
        }
    }
}

TEST(UiBuilder, AnUnknownSpriteDrawsThePlainRectangleAndIsWarnedAboutOnce) {
    UiScene ui;
    SceneObject& canvas = ui.Canvas("canvas");
    ImageOf(ui.Box(canvas, "a", {0, 0, 100, 100})).SetSprite("icon-unicorn");
    ImageOf(ui.Box(canvas, "b", {200, 0, 100, 100})).SetSprite("icon-unicorn");
    Image& c = ImageOf(ui.Box(canvas, "c", {400, 0, 100, 60}));
    c.SetSprite("icon-kraken");
    c.SetCornerRadius(12);

    UiBuilder builder = NoFontBuilder();
    UiDrawList list;
    // Three builds meet the unicorn sprite six times and the kraken three times, yet two warnings
    // are expected: the builder remembers names from one build to the next.
    for (int frame = 0; frame < 3; ++frame)
        builder.Build(*ui.engine, list);
    ASSERT_EQ(list.Quads.size(), 3u);
    for (const UiQuad& q : list.Quads)
        EXPECT_EQ(q.Shape, UiShape::RoundedRect);
    // The plain rectangle keeps the image's corner radius even though its sprite is unknown.
    EXPECT_EQ(list.Quads[2].P0.x, 12.0f);
    ASSERT_EQ(ui.engine.Log.Count(platform::LogLevel::Warning), 2u);
    EXPECT_NE(ui.engine.Log.Lines[0].Text.find("'icon-unicorn'"), std::string::npos)
        << ui.engine.Log.Lines[0].Text;
    EXPECT_NE(ui.engine.Log.Lines[1].Text.find("'icon-kraken'"), std::string::npos)
        << ui.engine.Log.Lines[1].Text;
}

// The game's own font comes first, then the fallback; with neither, texts are left out with one
// warning and everything else is still drawn.
TEST(UiBuilder, FindsItsFontWhenTheFirstTextIsDrawn) {
    const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(regular) || !std::filesystem::exists(UiBuilder::FALLBACK_FONT))
        GTEST_SKIP() << "needs the fonts-dejavu-core package";
    enum class Own { None, Good, Broken };
    struct FontCase {
        const char* What;
        Own OwnFont;
        bool Fallback;
        const char* Expected; // "own", "fallback" or "" for none
        std::size_t Warnings;
    };
    // A missing game font is no cause for a warning while the fallback loads. One warning comes
    // from a font file that cannot be read as a font, and one from having no font at all.
    const FontCase cases[] = {
        {"the game's font over the fallback", Own::Good, true, "own", 0},
        {"the fallback when the game has none", Own::None, true, "fallback", 0},
        {"a broken game font is reported and passed over", Own::Broken, true, "fallback", 1},
        {"no font at all", Own::None, false, "", 1},
    };
    for (const FontCase& c : cases) {
        // A fresh folder for each case, so a font copied for one cannot be found by the next.
        TempDir data;
        std::string own = (data.Path() / UiBuilder::FONT_FILE).string();
        if (c.OwnFont == Own::Good) {
            // copy_file does not create folders, so the target's parent has to exist first.
            std::filesystem::create_directories(data.Path() / "fonts");
            std::filesystem::copy_file(regular, own);
        } else if (c.OwnFont == Own::Broken) {
            data.Write(UiBuilder::FONT_FILE, "not a font");
        }
        platform::EngineConfig config;
        // The game's own font is looked for under this folder, so it has to be set before the
        // engine is made from the config.
        config.DataDir = data.Str();
        HeadlessEngine engine(config);
        SceneObject& canvas = engine->CreateObject("canvas");
        canvas.AddBehaviour<platform::RectTransform>();
        canvas.AddBehaviour<platform::Canvas>();
        SceneObject& label = engine->CreateObject("label");
        label.SetParent(&canvas);
        label.AddBehaviour<platform::RectTransform>();
        label.AddBehaviour<platform::Image>();
        label.AddBehaviour<platform::Text>().SetValue("GO");

        // SetFont is not called here, which leaves the search to the builder. The fallback is
        // taken away by naming a file that does not exist.
        UiBuilder builder(c.Fallback ? UiBuilder::FALLBACK_FONT : (data.Path() / "missing.ttf").string());
        UiDrawList list;
        builder.Build(*engine, list);
        // The second build must neither repeat the warning nor add to the first build's quads; the
        // counts below are those of a single build.
        builder.Build(*engine, list);
        // The comparison goes through std::string because two char pointers would be compared by
        // address.
        const std::string expected = c.Expected == std::string("own")        ? own
                                     : c.Expected == std::string("fallback") ? UiBuilder::FALLBACK_FONT
                                                                             : "";
        EXPECT_EQ(builder.Font() ? builder.Font()->Source() : "", expected) << c.What;
        EXPECT_EQ(list.Font, builder.Font()) << c.What;
        EXPECT_EQ(engine.Log.Count(platform::LogLevel::Warning), c.Warnings) << c.What;
        std::size_t glyphs = 0;
        for (const UiQuad& q : list.Quads)
            glyphs += q.Shape == UiShape::Glyph;
        // "GO" has two visible letters, so two glyph quads are expected with a font and none
        // without.
        EXPECT_EQ(glyphs, builder.Font() ? 2u : 0u) << c.What;
        EXPECT_EQ(list.Quads.front().Shape, UiShape::RoundedRect)
            << c.What << ": the image is drawn all the same";
    }
}
