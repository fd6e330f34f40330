#pragma once
// UiBuilder: lays out the UI of a frame as a draw list. Every enabled canvas is drawn in ascending
// sort order, equal orders in scene order (the order the UI event system hit-tests in, backwards),
// and a canvas inside another is a canvas of its own. Within a canvas, objects are drawn depth
// first, parents before their children and siblings in order, and an object's graphics in
// behaviour order; only active, enabled graphics on objects with a RectTransform are drawn, and
// none wholly off the screen or wholly clear.
//
// Image: a rounded rectangle in its colour, or its sprite drawn as a vector icon (an unknown
// sprite draws the plain rectangle and is warned about once). Text: glyph quads of the UI font
// (a text too wide for its rectangle is drawn smaller to fit, see ui_text.h).
// Slider: a bar filled to its value; with no graphic of its own on its object it also draws its
// track, else that graphic is the track. A graphic on the object of a pressed Button is darker.
//
// Canvas units (corner radii, font sizes) become pixels through the canvas's scale factor and
// the scale its rectangle is drawn at.
#include "platform/render/font_atlas.h"
#include "platform/render/ui_draw_list.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Canvas;
class Engine;
class SceneObject;

class UiBuilder {
public:
    static constexpr const char* FONT_FILE = "fonts/ui.ttf"; // under the data folder
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float PRESSED_SHADE = 0.8f; // a pressed button's colour, times this

    explicit UiBuilder(std::string fallbackFont = FALLBACK_FONT) : _fallbackFont(std::move(fallbackFont)) {}

    // Uses this font file from now on; false (with a warning in the engine's log, if one is given)
    // when it cannot be read, keeping the font there was.
    bool LoadFont(const std::string& path, Engine* engine = nullptr);
    // Shares an atlas baked elsewhere (several builders, or tests, need not bake their own).
    void SetFont(std::shared_ptr<const FontAtlas> font) {
        _font = std::move(font);
        _fontSearched = true;
    }
    const FontAtlas* Font() const { return _font.get(); }

    // Fills `out` with the UI as it stands now for the engine's screen. The first text drawn with
    // no font set looks for <data>/fonts/ui.ttf, then the fallback font; with neither,
    // texts are not drawn and the log is told once.
    void Build(Engine& engine, UiDrawList& out);
    // Looks for the font as the first text would, now (baking it takes a moment: a window calls
    // this before its first frame rather than hitch at the first text).
    void FindFont(Engine& engine);
    // FindFont spread over calls, for a start-up that gives each frame a little time (a browser
    // page): bakes glyphs while `more()` holds, at least one, and returns true once the font is
    // found, or known to be missing.
    bool FindFontInSteps(Engine& engine, const std::function<bool()>& more);

private:
    void WarnUnknownSprite(Engine& engine, const std::string& sprite);
    friend struct UiTreeWalk;

    std::string _fallbackFont;
    std::shared_ptr<const FontAtlas> _font;
    std::shared_ptr<FontAtlas> _baking; // FindFontInSteps' atlas, until it is complete
    bool _fontSearched = false;
    std::set<std::string, std::less<>> _unknownSprites; // warned about already
};

} // namespace platform
