/*
 * Draws named sprites as groups of vector quads. AddIcon looks the name up among the pictures,
 * then the button backgrounds, then the selection ring, and appends the quads to the caller's
 * list. Pictures are drawn through a Painter, which maps unit-square coordinates to the screen;
 * backgrounds and the ring work on the whole area in pixels. Later quads lie over earlier ones, so
 * the order of calls within a drawing function is its layering. IsIcon and IconNames read the same
 * tables, so a new table entry reaches them too.
 */
#include "platform/render/ui_icons.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace platform {

namespace {

using glm::vec2;
using glm::vec4;

// Colours are multiplied by the tint, so parts in WHITE take exactly the tint's colour, while the
// others are shifted by it.
constexpr vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr vec4 LIGHT{0.84f, 0.86f, 0.90f, 1.0f}; // details that should read apart from the white
constexpr vec4 DARK{0.30f, 0.31f, 0.35f, 1.0f};
// Mostly clear, so what lies behind the icon shows through the wall; a tint's alpha lowers it
// further.
constexpr vec4 WALL{1.0f, 1.0f, 1.0f, 0.25f};
constexpr vec4 HOLD{0.46f, 0.30f, 0.20f, 1.0f};
constexpr vec4 CROSS_RED{1.0f, 0.36f, 0.30f, 1.0f};
constexpr vec4 COIN_FACE{1.0f, 0.93f, 0.58f, 1.0f};
constexpr vec4 COIN_RIM{0.86f, 0.68f, 0.30f, 1.0f};

// Places shapes given in a unit square (0..1 both ways, y up) onto the icon's square on screen,
// tinting every colour.
class Painter {
public:
    Painter(const Rect& area, const vec4& tint, UiDrawList& out, const Behaviour* source)
        : _tint(tint), _out(out), _source(source) {
        // The shorter side sets the scale, so pictures keep their proportions and are centred in a
        // long area. An area at (10, 20) of 200 by 100 gives a side of 100 and an origin of (60,
        // 20), which puts the unit point (0.5, 0.5) at (110, 70).
        _side = std::min(area.Width, area.Height);
        _origin = area.Center() - 0.5f * _side;
    }

    // A ring thickness of 0 stands for a filled disc.
    void Disc(vec2 centre, float radius, const vec4& color) { Ring(centre, radius, 0.0f, color); }
    void Ring(vec2 centre, float radius, float thickness, const vec4& color) {
        Add(UiQuad::Circle(At(centre), radius * _side, color * _tint, thickness * _side));
    }
    void Line(vec2 a, vec2 b, float thickness, const vec4& color) {
        Add(UiQuad::Segment(At(a), At(b), thickness * _side, color * _tint));
    }
    // A polyline with round joints (each piece has round caps).
    void Path(std::initializer_list<vec2> points, float thickness, const vec4& color) {
        // Null until the first point has been seen, so n points give n - 1 lines and a single
        // point draws nothing. The pointer stays valid because the list's array outlives the loop.
        const vec2* previous = nullptr;
        for (const vec2& p : points) {
            if (previous)
                Line(*previous, p, thickness, color);
            previous = &p;
        }
    }
    void Triangle(vec2 a, vec2 b, vec2 c, const vec4& color) {
        Add(UiQuad::Triangle(At(a), At(b), At(c), color * _tint));
    }
    void Box(vec2 lo, vec2 hi, float radius, const vec4& color, float outline = 0.0f) {
        // The size is a difference of two points, so it is scaled but not moved by the origin; lo
        // must be the bottom left corner for it to come out positive.
        const vec2 p = At(lo), size = (hi - lo) * _side;
        const vec4 rect(p.x, p.y, size.x, size.y);
        // With an outline the fill is fully clear and the colour goes to the outline instead, so
        // whatever was drawn before shows inside the box.
        if (outline > 0.0f)
            Add(UiQuad::RoundedRect(rect, vec4(0.0f), radius * _side, outline * _side, color * _tint));
        else
            Add(UiQuad::RoundedRect(rect, color * _tint, radius * _side));
    }

private:
    vec2 At(vec2 unit) const { return _origin + unit * _side; }
    // Every shape passes through here, so each quad of a picture names the same source graphic.
    void Add(UiQuad q) {
        q.Source = _source;
        _out.Quads.push_back(q);
    }

    vec4 _tint;
    // Held by reference, so the list must outlive the painter.
    UiDrawList& _out;
    const Behaviour* _source;
    vec2 _origin{0.0f};
    float _side = 0.0f;
};

// The wheels come first so that the frame lies over the rims where they cross. The crank disc
// comes last: its radius of 0.05 is wider than the tubes' half thickness of 0.03, so it stays
// visible over their joint.
void Bike(Painter& p) {
    const vec2 rear{0.22f, 0.32f}, front{0.78f, 0.32f}, crank{0.46f, 0.32f}, seat{0.40f, 0.62f},
        head{0.70f, 0.62f};
    p.Ring(rear, 0.19f, 0.065f, WHITE);
    p.Ring(front, 0.19f, 0.065f, WHITE);
    p.Disc(rear, 0.035f, LIGHT);
    p.Disc(front, 0.035f, LIGHT);
    const float tube = 0.06f;
    p.Line(rear, crank, tube, WHITE);
    p.Line(rear, seat, tube, WHITE);
    p.Line(crank, seat, tube, WHITE);
    p.Line(seat, head, tube, WHITE);
    p.Line(crank, head, tube, WHITE);
    p.Line(head, front, tube, WHITE);
    p.Line(seat, {0.38f, 0.69f}, 0.05f, WHITE);
    p.Line({0.31f, 0.71f}, {0.45f, 0.71f}, 0.065f, WHITE); // saddle
    p.Path({head, {0.67f, 0.73f}, {0.78f, 0.75f}}, 0.055f, WHITE);
    p.Disc(crank, 0.05f, LIGHT);
}

void Scooter(Painter& p) {
    p.Box({0.12f, 0.36f}, {0.74f, 0.50f}, 0.04f, WHITE); // hull
    p.Triangle({0.70f, 0.36f}, {0.92f, 0.53f}, {0.70f, 0.50f}, WHITE);
    p.Box({0.20f, 0.50f}, {0.48f, 0.58f}, 0.04f, LIGHT); // seat
    p.Triangle({0.54f, 0.50f}, {0.78f, 0.50f}, {0.60f, 0.59f}, LIGHT);
    p.Line({0.60f, 0.52f}, {0.54f, 0.70f}, 0.055f, WHITE);
    p.Line({0.47f, 0.71f}, {0.62f, 0.73f}, 0.055f, WHITE); // handlebar
    // Water under the hull: eight pieces zigzag between 0.24 and 0.29. With half the thickness
    // added they reach 0.315, which stays clear of the hull's bottom at 0.36.
    p.Path({{0.06f, 0.24f},
            {0.17f, 0.29f},
            {0.28f, 0.24f},
            {0.39f, 0.29f},
            {0.50f, 0.24f},
            {0.61f, 0.29f},
            {0.72f, 0.24f},
            {0.83f, 0.29f},
            {0.94f, 0.24f}},
           0.05f, WHITE);
    // A shorter, dimmer second wave below the first.
    p.Path({{0.22f, 0.10f}, {0.33f, 0.15f}, {0.44f, 0.10f}, {0.55f, 0.15f}, {0.66f, 0.10f}, {0.77f, 0.15f}},
           0.05f, LIGHT);
}

void Climber(Painter& p) {
    p.Box({0.10f, 0.02f}, {0.90f, 0.98f}, 0.08f, WALL); // the wall
    // The first four holds lie where the hands and feet end below: one hand stops at (0.28, 0.84),
    // inside the hold at (0.27, 0.86). Move a hold and its limb together. The last two are free.
    for (vec2 hold : {vec2{0.27f, 0.86f}, vec2{0.75f, 0.76f}, vec2{0.30f, 0.18f}, vec2{0.69f, 0.13f},
                      vec2{0.20f, 0.52f}, vec2{0.80f, 0.42f}})
        p.Disc(hold, 0.055f, HOLD);
    p.Line({0.58f, 0.98f}, {0.52f, 0.40f}, 0.025f, LIGHT); // the rope
    const vec2 shoulders{0.50f, 0.57f}, hips{0.50f, 0.38f};
    // The figure is drawn after the rope and holds so that it hangs in front of them. The arms
    // start from shoulders and the legs from hips, so changing either point moves both limbs
    // joined there.
    p.Disc({0.50f, 0.70f}, 0.075f, WHITE);
    p.Line({0.50f, 0.60f}, hips, 0.10f, WHITE);
    p.Path({shoulders, {0.36f, 0.70f}, {0.28f, 0.84f}}, 0.06f, WHITE);
    p.Path({shoulders, {0.64f, 0.64f}, {0.73f, 0.75f}}, 0.06f, WHITE);
    p.Path({hips, {0.36f, 0.31f}, {0.31f, 0.20f}}, 0.065f, WHITE);
    p.Path({hips, {0.62f, 0.26f}, {0.68f, 0.15f}}, 0.065f, WHITE);
}

void Glider(Painter& p) {
    // The two halves mirror each other about x = 0.5 and share the edge from (0.50, 0.80) to
    // (0.50, 0.56), so a change to one needs the same change in the other to keep the wing whole.
    p.Triangle({0.50f, 0.80f}, {0.04f, 0.46f}, {0.50f, 0.56f}, WHITE);
    p.Triangle({0.50f, 0.80f}, {0.96f, 0.46f}, {0.50f, 0.56f}, WHITE);
    p.Line({0.50f, 0.58f}, {0.37f, 0.30f}, 0.035f, LIGHT); // the control frame
    p.Line({0.50f, 0.58f}, {0.63f, 0.30f}, 0.035f, LIGHT);
    p.Line({0.35f, 0.30f}, {0.65f, 0.30f}, 0.04f, LIGHT);
    p.Disc({0.50f, 0.45f}, 0.055f, WHITE); // the pilot
    p.Line({0.50f, 0.40f}, {0.50f, 0.20f}, 0.075f, WHITE);
    p.Line({0.50f, 0.37f}, {0.40f, 0.31f}, 0.04f, WHITE);
    p.Line({0.50f, 0.37f}, {0.60f, 0.31f}, 0.04f, WHITE);
}

void Bulldozer(Painter& p) {
    p.Box({0.06f, 0.10f}, {0.70f, 0.30f}, 0.10f, DARK); // tracks
    // The wheels have to follow the dark tracks, or the tracks would hide them.
    for (float x : {0.17f, 0.305f, 0.455f, 0.59f})
        p.Disc({x, 0.20f}, 0.055f, LIGHT);
    p.Box({0.10f, 0.30f}, {0.66f, 0.48f}, 0.03f, WHITE);  // body
    p.Box({0.16f, 0.48f}, {0.44f, 0.74f}, 0.04f, WHITE);  // cab
    p.Box({0.21f, 0.56f}, {0.39f, 0.69f}, 0.02f, DARK);   // its window
    p.Line({0.55f, 0.48f}, {0.55f, 0.64f}, 0.05f, WHITE); // exhaust
    // Drawn before the blade, which covers the arm's end: the arm reaches about 0.85 with its
    // round cap, and the blade spans 0.80 to 0.95.
    p.Line({0.62f, 0.38f}, {0.82f, 0.28f}, 0.06f, LIGHT); // the blade's arm
    p.Box({0.80f, 0.06f}, {0.95f, 0.48f}, 0.03f, WHITE);  // the blade
    p.Line({0.84f, 0.12f}, {0.84f, 0.42f}, 0.03f, LIGHT);
}

void Coin(Painter& p) {
    // The smaller face covers the middle of the rim disc and leaves a band 0.48 - 0.38 = 0.10 wide
    // around it.
    p.Disc({0.5f, 0.5f}, 0.48f, COIN_RIM);
    p.Disc({0.5f, 0.5f}, 0.38f, COIN_FACE);
    p.Ring({0.5f, 0.5f}, 0.38f, 0.035f, COIN_RIM);
    p.Box({0.45f, 0.28f}, {0.55f, 0.72f}, 0.05f, COIN_RIM);
    // The only part with its own alpha of 0.6, so the rim and face show through it.
    p.Line({0.29f, 0.60f}, {0.37f, 0.71f}, 0.06f, vec4(1.0f, 1.0f, 1.0f, 0.6f)); // shine
}

void Phone(Painter& p) {
    // Only an outline, 0.065 thick and inside the edge: of the 0.32 width, 0.19 stays clear in the
    // middle. Both vibration icons share this phone.
    p.Box({0.34f, 0.14f}, {0.66f, 0.86f}, 0.08f, WHITE, 0.065f);
    p.Disc({0.50f, 0.24f}, 0.035f, WHITE);
    p.Line({0.45f, 0.76f}, {0.55f, 0.76f}, 0.035f, WHITE); // speaker
}

// Two bars on each side, mirrored about x = 0.5; the outer ones are shorter, 0.14 against 0.24, so
// the marks seem to fade outwards.
void VibrationMarks(Painter& p) {
    p.Line({0.22f, 0.38f}, {0.22f, 0.62f}, 0.06f, WHITE);
    p.Line({0.10f, 0.43f}, {0.10f, 0.57f}, 0.06f, WHITE);
    p.Line({0.78f, 0.38f}, {0.78f, 0.62f}, 0.06f, WHITE);
    p.Line({0.90f, 0.43f}, {0.90f, 0.57f}, 0.06f, WHITE);
}

void VibroOn(Painter& p) {
    Phone(p);
    VibrationMarks(p);
}

void VibroOff(Painter& p) {
    Phone(p);
    VibrationMarks(p);
    // The bar goes last to lie over the phone and its marks. It has the same ends and thickness as
    // the one in SoundOff, so the two "off" icons match.
    p.Line({0.12f, 0.12f}, {0.88f, 0.88f}, 0.085f, CROSS_RED);
}

void Speaker(Painter& p) {
    p.Box({0.14f, 0.38f}, {0.32f, 0.62f}, 0.03f, WHITE);
    // The cone's tip at x = 0.26 lies inside the box, which ends at 0.32, so the two join without
    // a gap.
    p.Triangle({0.26f, 0.50f}, {0.54f, 0.18f}, {0.54f, 0.82f}, WHITE);
}

void SoundOn(Painter& p) {
    Speaker(p);
    // Each sound wave is two straight pieces bent at mid height, the outer one taller than the
    // inner.
    p.Path({{0.66f, 0.38f}, {0.70f, 0.50f}, {0.66f, 0.62f}}, 0.06f, WHITE);
    p.Path({{0.78f, 0.26f}, {0.86f, 0.50f}, {0.78f, 0.74f}}, 0.06f, WHITE);
}

void SoundOff(Painter& p) {
    Speaker(p);
    p.Line({0.12f, 0.12f}, {0.88f, 0.88f}, 0.085f, CROSS_RED);
}

// A button background: a face over a darker lip along the bottom, and a faint sheen on top.
void ButtonBack(const vec4& color, const Rect& area, float radius, const vec4& tint, UiDrawList& out,
                const Behaviour* source) {
    const float lip = 0.08f * area.Height;
    const vec4 base = color * tint;
    const vec4 shade(glm::vec3(base) * 0.72f, base.a);
    auto add = [&](UiQuad q) {
        q.Source = source;
        out.Quads.push_back(q);
    };
    // The darker shape fills the whole area and the face then covers all but the bottom strip. For
    // 200 by 100 the lip is 8 pixels, so the face is 92 high.
    add(UiQuad::RoundedRect({area.X, area.Y, area.Width, area.Height}, shade, radius));
    add(UiQuad::RoundedRect({area.X, area.Y + lip, area.Width, area.Height - lip}, base, radius));
    const float inset = 0.1f * std::min(area.Width, area.Height);
    // The sheen stays white whatever the tint, but its alpha follows the button's, so a faded
    // button does not keep a bright patch.
    const vec4 sheen(1.0f, 1.0f, 1.0f, 0.16f * base.a);
    const float top = area.Y + area.Height - inset;
    const float bottom = area.Y + lip + 0.55f * (area.Height - lip);
    // For the 200 by 100 button the inset is 10, top is 90 and bottom is 8 + 50.6 = 58.6 above the
    // area's lower edge, giving a sheen 180 by 31.4. An area of no size has top equal to bottom
    // and gets no sheen.
    if (top > bottom)
        add(UiQuad::RoundedRect({area.X + inset, bottom, area.Width - 2.0f * inset, top - bottom}, sheen,
                                std::max(0.0f, radius - inset)));
}

void SelectionRing(const Rect& area, float radius, const vec4& tint, UiDrawList& out,
                   const Behaviour* source) {
    // At least 3 pixels wide so that it stays visible on small areas: a shorter side of 40 would
    // give 2.4 and gets 3, while 100 gives 6. The fill is clear, so what it surrounds shows
    // through.
    const float width = std::max(3.0f, 0.06f * std::min(area.Width, area.Height));
    UiQuad q =
        UiQuad::RoundedRect({area.X, area.Y, area.Width, area.Height}, vec4(0.0f), radius, width, tint);
    q.Source = source;
    out.Quads.push_back(q);
}

using DrawIcon = void (*)(Painter&);

struct IconEntry {
    std::string_view Name;
    DrawIcon Draw;
};

// Keep the array size equal to the number of entries: more would not compile, and fewer would
// leave entries with an empty name and a null Draw.
constexpr std::array<IconEntry, 10> ICONS{{{"icon-bike", Bike},
                                           {"icon-scooter", Scooter},
                                           {"icon-climber", Climber},
                                           {"icon-glider", Glider},
                                           {"icon-bulldozer", Bulldozer},
                                           {"icon-coin", Coin},
                                           {"icon-vibro-on", VibroOn},
                                           {"icon-vibro-off", VibroOff},
                                           {"icon-sound-on", SoundOn},
                                           {"icon-sound-off", SoundOff}}};

struct BackEntry {
    std::string_view Name;
    // The colour before tinting; a white tint shows it as it is.
    vec4 Color;
};

constexpr std::array<BackEntry, 6> BACKS{{{"button-back", WHITE},
                                          {"button-back-green", {0.33f, 0.80f, 0.38f, 1.0f}},
                                          {"button-back-blue", {0.25f, 0.55f, 0.95f, 1.0f}},
                                          {"button-back-brown", {0.64f, 0.44f, 0.27f, 1.0f}},
                                          {"button-back-sky", {0.42f, 0.78f, 0.97f, 1.0f}},
                                          {"button-back-orange", {0.98f, 0.58f, 0.20f, 1.0f}}}};

constexpr std::string_view SELECTION_RING = "selection-ring";

} // namespace

// Names must match exactly, including case. The corner radius matters only to the backgrounds and
// the ring; pictures ignore it. On false nothing has been added, which lets the caller draw
// something else in its place.
bool AddIcon(std::string_view sprite, const Rect& area, float cornerRadius, const glm::vec4& tint,
             UiDrawList& out, const Behaviour* source) {
    for (const IconEntry& icon : ICONS)
        if (icon.Name == sprite) {
            Painter painter(area, tint, out, source);
            icon.Draw(painter);
            return true;
        }
    for (const BackEntry& back : BACKS)
        if (back.Name == sprite) {
            ButtonBack(back.Color, area, cornerRadius, tint, out, source);
            return true;
        }
    if (sprite == SELECTION_RING) {
        SelectionRing(area, cornerRadius, tint, out, source);
        return true;
    }
    return false;
}

bool IsIcon(std::string_view sprite) {
    // Generic so that one test serves both entry types. A new kind of sprite outside the two
    // tables has to be added here, in AddIcon and in IconNames.
    const auto named = [&](const auto& e) {
        return e.Name == sprite;
    };
    return sprite == SELECTION_RING || std::any_of(ICONS.begin(), ICONS.end(), named) ||
           std::any_of(BACKS.begin(), BACKS.end(), named);
}

// Pictures come first, then backgrounds, then the ring, each in table order. The views point at
// string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> IconNames() {
    std::vector<std::string_view> names;
    for (const IconEntry& icon : ICONS)
        names.push_back(icon.Name);
    for (const BackEntry& back : BACKS)
        names.push_back(back.Name);
    names.push_back(SELECTION_RING);
    return names;
}

} // namespace platform
