#include "platform/render/ui_builder.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/scene_walk.h"
#include "platform/render/ui_icons.h"
#include "platform/render/ui_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_order.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace platform {

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: an area ending
// at x = 0 is off a screen that starts at 0.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.X < b.X + b.Width && a.X + a.Width > b.X && a.Y < b.Y + b.Height && a.Y + a.Height > b.Y;
}

glm::vec4 AsVec4(const Rect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

bool FileExists(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

constexpr glm::vec4 SLIDER_TRACK{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 SLIDER_FILL{1.0f, 1.0f, 1.0f, 0.92f};
constexpr glm::vec4 SLIDER_HANDLE_EDGE{0.0f, 0.0f, 0.0f, 0.25f};

} // namespace

// One canvas's tree, each rectangle placed once from its parent's placement, the way the event
// system's hit test places them.
struct UiTreeWalk {
    UiBuilder& Builder;
    Engine& Eng;
    UiDrawList& Out;
    float Unit = 1.0f;
    Rect Visible;

    void Visit(SceneObject& object, const RectPlacement& parent, bool canvasRoot) {
        // Returning here drops the whole subtree, not just this object.
        if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
            return;
        const RectTransform* rect = FindExact<RectTransform>(object);
        // A canvas root takes the full-screen placement as it is. An object without a
        // RectTransform draws nothing but passes its parent's placement on, so its children are
        // still laid out.
        const RectPlacement placed = rect && !canvasRoot ? rect->PlaceIn(parent, Unit) : parent;
        if (rect)
            Draw(object, placed);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            SceneObject& child = object.Child(i);
            if (!FindExact<Canvas>(child)) // a canvas of its own, drawn in its own turn
                Visit(child, placed, false);
        }
    }

    void Draw(const SceneObject& object, const RectPlacement& placed) {
        const Rect area = placed.OnScreen();
        // With Unit 2 and a scale of (1, 1.5) these are 2 and 3: a font size of 10 becomes 20 by
        // 30 pixels, while a corner radius of 10 takes the smaller factor and becomes 20.
        const float pixelsX = Unit * placed.Scale.x, pixelsY = Unit * placed.Scale.y; // per canvas unit
        const float pixelsMin = std::min(pixelsX, pixelsY);
        const Button* button = FindExact<Button>(object);
        const float shade =
            button && button->IsActiveAndEnabled() && button->Pressed() ? UiBuilder::PRESSED_SHADE : 1.0f;
        // Alpha is left alone, so pressing darkens a graphic without making it more solid or more
        // clear.
        const auto shaded = [&](glm::vec4 c) {
            return glm::vec4(glm::vec3(c) * shade, c.a);
        };

        bool hasGraphic = false;
        const Image* trackImage = nullptr;
        const Slider* slider = nullptr;
        for (const auto& b : object.Behaviours()) {
            const Behaviour& behaviour = *b;
            // The exact type is compared, so a class derived from one of these would not match,
            // and the static_casts below are valid.
            const std::type_info& type = typeid(behaviour);
            if (type == typeid(Slider)) {
                // Only remembered here and drawn after the loop, so that its bar lies over the
                // graphics whatever the behaviour order. If several are enabled, the last one is
                // drawn.
                if (b->IsActiveAndEnabled())
                    slider = static_cast<const Slider*>(b.get());
                continue;
            }
            if ((type != typeid(Image) && type != typeid(Text)) || !b->IsActiveAndEnabled())
                continue;
            hasGraphic = true;
            if (type == typeid(Image)) {
                const auto& image = static_cast<const Image&>(*b);
                trackImage = &image;
                DrawImage(image, area, image.CornerRadius() * pixelsMin, shaded(image.Color()));
            } else {
                const auto& text = static_cast<const Text&>(*b);
                DrawText(text, area, {text.FontSize() * pixelsX, text.FontSize() * pixelsY},
                         shaded(text.Color()));
            }
        }
        // A Text also counts as a graphic but has no corner radius; -1 tells DrawSlider that there
        // is no image to take one from.
        if (slider && area.Width > 0.0f && area.Height > 0.0f && Overlaps(area, Visible))
            DrawSlider(*slider, area, hasGraphic,
                       trackImage ? trackImage->CornerRadius() * pixelsMin : -1.0f);
    }

    void DrawImage(const Image& image, const Rect& area, float radius, const glm::vec4& color) {
        // This comes before the sprite lookup, so an unknown sprite on a clear or off-screen image
        // gives no warning.
        if (color.a <= 0.0f || area.Width <= 0.0f || area.Height <= 0.0f || !Overlaps(area, Visible))
            return;
        const std::string& sprite = image.Sprite();
        if (!sprite.empty()) {
            // AddIcon adds no quads when it returns false, so the plain rectangle below is then
            // the image's only quad.
            if (AddIcon(sprite, area, radius, color, Out, &image))
                return;
            Builder.WarnUnknownSprite(Eng, sprite);
        }
        UiQuad q = UiQuad::RoundedRect(AsVec4(area), color, radius);
        q.Source = &image;
        Out.Quads.push_back(q);
    }

    void DrawText(const Text& text, const Rect& area, const glm::vec2& pixelsPerEm, const glm::vec4& color) {
        if (color.a <= 0.0f)
            return;
        if (!Builder._fontSearched)
            Builder.FindFont(Eng);
        if (!Builder._font)
            return;
        UiTextStyle style{pixelsPerEm, text.Alignment(), color};
        style.OutlineColor = text.OutlineColor() * glm::vec4(1.0f, 1.0f, 1.0f, color.a);
        style.OutlineWidth = text.OutlineWidth();
        AddText(*Builder._font, text.Value(), area, style, Visible, Out, &text);
    }

    // Filled from the left; an interactable slider also shows a handle at the end of the fill.
    void DrawSlider(const Slider& slider, const Rect& area, bool hasGraphic, float trackRadius) {
        const auto add = [&](UiQuad q) {
            q.Source = &slider;
            Out.Quads.push_back(q);
        };
        const float pill = 0.5f * area.Height;
        float inset = 0.0f;
        float radius = pill;
        if (!hasGraphic)
            add(UiQuad::RoundedRect(AsVec4(area), SLIDER_TRACK, pill));
        else {
            // The fill sits inside the track graphic by 15% of the height, and its radius shrinks
            // by as much to follow the corners. For a 200 by 20 area with no image radius, inset
            // is 3 and radius is 10 - 3 = 7; at value 0.5 the fill is (200 - 6) * 0.5 = 97 wide
            // and the handle's centre is 100 from the left.
            inset = 0.15f * area.Height;
            radius = std::max(0.0f, (trackRadius >= 0.0f ? trackRadius : pill) - inset);
        }
        const float t = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
        const float fill = (area.Width - 2.0f * inset) * t;
        if (fill > 0.0f)
            add(UiQuad::RoundedRect({area.X + inset, area.Y + inset, fill, area.Height - 2.0f * inset},
                                    SLIDER_FILL, radius));
        if (slider.Interactable()) {
            const glm::vec2 at(area.X + inset + fill, area.Y + pill);
            // The handle is 1.4 times as tall as the bar, so it sticks out above and below it, and
            // at either end of the range it also passes the area's side.
            add(UiQuad::Circle(at, 0.7f * area.Height, glm::vec4(1.0f)));
            add(UiQuad::Circle(at, 0.7f * area.Height, SLIDER_HANDLE_EDGE, 0.08f * area.Height));
        }
    }
};

bool UiBuilder::LoadFont(const std::string& path, Engine* engine) {
    auto font = std::make_shared<FontAtlas>();
    std::string error;
    // The file is loaded into a new atlas, so a failure leaves the current one untouched.
    if (!font->LoadFile(path, &error)) {
        if (engine)
            engine->GetLog().Warning("UI font " + error + "; keeping the font there was");
        return false;
    }
    _font = std::move(font);
    _fontSearched = true;
    return true;
}

void UiBuilder::FindFont(Engine& engine) {
    _fontSearched = true;
    const std::string own = engine.Config().DataDir + "/" + FONT_FILE;
    // Checking for the file first keeps a missing one from logging a load warning; a file that
    // exists but fails to load does log, and the fallback is tried next.
    if (FileExists(own) && LoadFont(own, &engine))
        return;
    if (FileExists(_fallbackFont) && LoadFont(_fallbackFont, &engine))
        return;
    engine.GetLog().Warning("no UI font: texts are not drawn. Add " + own +
                            " or install the fonts-dejavu-core package (" + _fallbackFont + ")");
}

bool UiBuilder::FindFontInSteps(Engine& engine, const std::function<bool()>& more) {
    if (!_baking) {
        const std::string own = engine.Config().DataDir + "/" + FONT_FILE;
        for (const std::string& path : {own, _fallbackFont}) {
            if (!FileExists(path))
                continue;
            auto atlas = std::make_shared<FontAtlas>();
            std::string error;
            if (atlas->BeginLoadFile(path, &error)) {
                _baking = std::move(atlas);
                break;
            }
            engine.GetLog().Warning("UI font " + error + "; keeping the font there was");
        }
        if (!_baking) {
            _fontSearched = true;
            engine.GetLog().Warning("no UI font: texts are not drawn. Add " + own +
                                    " or install the fonts-dejavu-core package (" + _fallbackFont + ")");
            return true;
        }
    }
    if (!_baking->ContinueLoad(more))
        return false;
    _font = std::move(_baking);
    _fontSearched = true;
    return true;
}

void UiBuilder::WarnUnknownSprite(Engine& engine, const std::string& sprite) {
    // The insert reports false for a name already in the set, which limits the warning to one per
    // name for this builder's lifetime.
    if (!_unknownSprites.insert(sprite).second)
        return;
    std::string known;
    for (std::string_view name : IconNames())
        known += (known.empty() ? "" : ", ") + std::string(name);
    engine.GetLog().Warning("UI sprite '" + sprite + "' is not one the renderer draws (" + known +
                            "): drawn as a plain rectangle");
}

void UiBuilder::Build(Engine& engine, UiDrawList& out) {
    out.Clear();
    const Screen& screen = engine.GetScreen();
    out.Width = screen.Width();
    out.Height = screen.Height();

    const RectPlacement full = RectPlacement::FullScreen(screen);
    UiTreeWalk walk{*this, engine, out, 1.0f, full.Local};
    for (const DrawnCanvas& canvas : CanvasesInDrawingOrder(engine)) {
        // Each canvas has its own scale factor, so the unit must be set before its tree is
        // visited.
        walk.Unit = canvas.Settings->ScaleFactor(screen);
        walk.Visit(*canvas.Object, full, true);
    }
    // Set last because a text may have loaded the font during the walk. It is a plain pointer: the
    // atlas must stay held by this builder or another owner while the list is in use.
    out.Font = _font.get();
}

} // namespace platform
