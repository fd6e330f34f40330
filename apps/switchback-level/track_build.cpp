#include "switchback-level/track_build.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace switchback_level {

namespace {

using nlohmann::ordered_json;

// Three decimals are plenty and keep the files short.
double R(double v) {
    const double r = std::round(v * 1000) / 1000;
    // A tiny negative value rounds to negative zero, which equals 0 and is replaced by a plain
    // one: -0.0002 gives 0.
    return r == 0 ? 0 : r;
}

// Rounded, and a whole number written without a decimal point.
ordered_json N(double v) {
    const double r = R(v);
    // 2.0 becomes 2 while 0.5 stays as it is. The bound keeps the cast within the range of long
    // long; larger values stay floating point.
    if (r == std::floor(r) && std::fabs(r) < 1e9)
        return static_cast<long long>(r);
    return r;
}

ordered_json Vec(double x, double y, double z) {
    return ordered_json::array({N(x), N(y), N(z)});
}

// The scale darkens or brightens the colour only; alpha is passed through, so a darker water floor
// keeps its opacity.
ordered_json Rgba(const Colour& c, double scale = 1) {
    return ordered_json::array({N(c[0] * scale), N(c[1] * scale), N(c[2] * scale), N(c[3])});
}

ordered_json Rgb(const std::array<double, 3>& c) {
    return ordered_json::array({N(c[0]), N(c[1]), N(c[2])});
}

ordered_json Ref(const std::string& id) {
    return ordered_json{{"ref", id}};
}

// A shared look piece: {"template": "track/PIECE.json", ...}, its colours set by overrides.
ordered_json Piece(const std::string& piece, const std::string& id, ordered_json position,
                   ordered_json scale = nullptr, ordered_json overrides = nullptr) {
    // Null stands for "not given": such keys are left out rather than written as null. The keys
    // come out in the order they are set here.
    ordered_json o;
    o["template"] = "track/" + piece + ".json";
    if (!id.empty())
        o["id"] = id;
    o["position"] = std::move(position);
    if (!scale.is_null())
        o["scale"] = std::move(scale);
    if (!overrides.is_null())
        o["overrides"] = std::move(overrides);
    return o;
}

// Builds overrides keyed by the id of the part inside the piece: Paint({{"soil", c}}) gives
// {"soil": {"fields": {"_color": c}}}.
ordered_json Paint(std::initializer_list<std::pair<const char*, ordered_json>> colours) {
    ordered_json o = ordered_json::object();
    for (auto& [id, colour] : colours)
        o[id] = {{"fields", {{"_color", colour}}}};
    return o;
}

// A bare named position without a template, there for terrain fields to point at through Ref.
ordered_json Point(const std::string& name, const std::string& id, ordered_json position) {
    return {{"name", name}, {"id", id}, {"position", std::move(position)}};
}

// A level's scenery seed from its name: the same on every machine.
uint32_t SceneSeed(const std::string& name) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h & 0x7FFFFFFF;
}

// Where the next segment starts: Z along the track, Y the height of the ground there.
struct Cursor {
    double Z = 0, Y = 0;
};

// The extra areas: neighbours overlap by half a unit, so a racer can take the next segment's form
// just before it; a wall's own area starts at its face and a gap's ends at its landing.
double AreaBefore(const std::vector<Segment>& s, std::size_t i) {
    // The first segment has none before it, which also guards the s[i - 1] reads below.
    if (i == 0 || s[i].Kind == SegmentKind::Climb)
        return 0;
    if (s[i].Kind == SegmentKind::Fly)
        return 0.5;
    // A climb's area ends 1.5 after its start (EndZ 1 plus 0.5), but the next segment begins at 2.
    // Reaching back 0.6 puts its start at 1.4, an overlap of 0.1; with the usual 0.5 the areas
    // would only touch.
    if (s[i - 1].Kind == SegmentKind::Climb)
        return 0.6;
    // A gap's own area already runs 1 unit into the next segment, since its EndZ is L and the
    // cursor moves on by L - 1.
    if (s[i - 1].Kind == SegmentKind::Fly)
        return 0;
    return 0.5;
}

double AreaAfter(const std::vector<Segment>& s, std::size_t i) {
    // The test for the last segment must come first, because the lines below read s[i + 1].
    if (i + 1 == s.size() || s[i].Kind == SegmentKind::Fly)
        return 0;
    if (s[i].Kind == SegmentKind::Climb)
        return 0.5;
    // A climb's area starts 0.4 into it, so 0.6 is needed here to overlap it by 0.2.
    if (s[i + 1].Kind == SegmentKind::Climb)
        return 0.6;
    if (s[i + 1].Kind == SegmentKind::Fly)
        return 0;
    return 0.5;
}

class Layout {
public:
    // Only references are kept, so track and theme must outlive the Layout.
    Layout(const Track& track, const Theme& theme) : _track(track), _theme(theme) {}

    ordered_json Objects() {
        ordered_json objects = ordered_json::array();
        objects.push_back(Apron());
        for (std::size_t i = 0; i < _track.Segments.size(); ++i)
            objects.push_back(SegmentObject(i));
        objects.push_back(Finish());
        objects.push_back(Valley());
        objects.push_back(Racers());
        objects.push_back(CameraFocus());
        objects.push_back(Environment());
        if (_track.Thinking)
            objects.push_back(Thinking());
        if (!_track.Pace.empty())
            objects.push_back(Pace());
        return objects;
    }

private:
    ordered_json SegmentObject(std::size_t i) {
        const Segment& s = _track.Segments[i];
        const std::string id = "s" + std::to_string(i);
        ordered_json fields;
        ordered_json children = ordered_json::array();
        ordered_json o;
        o["name"] = std::string(TerrainTypeName(s.Kind)) + " " + std::to_string(i);
        o["id"] = id;
        o["position"] = Vec(0, _at.Y, _at.Z);
        fields["StartZ"] = 0;
        fields["EndZ"] = 0;
        fields["MinY"] = -1;
        fields["MaxY"] = 2;
        fields["Width"] = N(TRACK_WIDTH);
        fields["TerrainType"] = TerrainTypeName(s.Kind);
        const double depth = _at.Y - VALLEY_Y; // the ground stands on the valley floor
        std::string type;
        double advance = 0, rise = 0;
        switch (s.Kind) {
        case SegmentKind::Running:
        case SegmentKind::Obstacles: {
            type = s.Kind == SegmentKind::Running ? "RunningTerrain" : "ObstaclesTerrain";
            const bool runOut = s.Kind == SegmentKind::Running && i + 1 == _track.Segments.size();
            const double length = s.Length + (runOut ? RUN_OUT : 0);
            const double defaultPosY = -depth / 2, scaleY = depth;
            // strip: default scale with z × Length, moved forward by (Length - 1) × scale z / 2
            children.push_back(Piece("ground", id + "g", Vec(0, defaultPosY, 0.5 + (length - 1) * 0.5),
                                     Vec(TRACK_WIDTH, scaleY, length), Paint({{"soil", Rgba(_theme.Soil)}})));
            children.push_back(Piece("ground_top", "", Vec(0, 0, length / 2), Vec(1, 1, length),
                                     Paint({{"grass", Rgba(_theme.Grass)}})));
            for (double z = 4; z < length - 1; z += 8)
                children.push_back(Piece("stripe", "", Vec(0, 0.015, z)));
            fields["EndZ"] = N(length);
            if (s.Kind == SegmentKind::Running) {
                fields["TerrainTransform"] = Ref(id + "g");
                fields["DefaultTerrainPos"] = Vec(0, defaultPosY, 0.5);
                fields["DefaultTerrainScale"] = Vec(TRACK_WIDTH, scaleY, 1);
                fields["Length"] = N(length);
            } else {
                Crates(s, children);
            }
            advance = length;
            break;
        }
        case SegmentKind::Water: {
            type = "WaterTerrain";
            children.push_back(Piece(
                "pool", id + "w", Vec(0, -0.5, 0.5 + (s.Length - 1) * 0.5), Vec(TRACK_WIDTH, 1, s.Length),
                Paint({{"water", Rgba(_theme.Water)}, {"floor", Rgba(_theme.Water, 0.4)}})));
            const double sideZ = s.Length * 1 + 0; // Length × default scale z + PoolSideZOffset
            children.push_back(Piece("pool_side", id + "p", Vec(0, 0.1, sideZ), Vec(TRACK_WIDTH, 0.2, 0.3)));
            children.push_back(Base(s.Length, depth - 1));
            fields["EndZ"] = N(s.Length);
            fields["WaterTransform"] = Ref(id + "w");
            fields["PoolSideTransform"] = Ref(id + "p");
            fields["DefaultWaterPos"] = Vec(0, -0.5, 0.5);
            fields["DefaultWaterScale"] = Vec(TRACK_WIDTH, 1, 1);
            fields["PoolSideZOffset"] = 0;
            fields["PoolSideYOffset"] = 0.1;
            fields["Length"] = N(s.Length);
            advance = s.Length;
            break;
        }
        case SegmentKind::Climb: {
            type = "ClimbTerrain";
            const double h = s.Height;
            children.push_back(Piece("ground", "", Vec(0, -depth / 2, 1), Vec(TRACK_WIDTH, depth, 2),
                                     Paint({{"soil", Rgba(_theme.Soil)}})));
            children.push_back(Piece("ground_top", "", Vec(0, 0, 0.5), Vec(1, 1, 1),
                                     Paint({{"grass", Rgba(_theme.Grass)}})));
            // hill: default scale with y × Hight, moved up by (Hight - 1) × scale y / 2
            children.push_back(Piece("wall", id + "h", Vec(0, 0.5 + (h - 1) * 0.5, 1.5),
                                     Vec(TRACK_WIDTH, h, 1), Paint({{"rock", Rgba(_theme.Wall)}})));
            children.push_back(Point("Top Edge", id + "t", Vec(0, 1 + (h - 1), 1)));
            children.push_back(Point("Standing Point", id + "u", Vec(0, h, 1.8)));
            fields["StartZ"] = 0.4;
            fields["EndZ"] = 1; // the final point's z
            fields["MinY"] = 0;
            fields["MaxY"] = N(h + 1);
            fields["FinalPoint"] = Ref(id + "t");
            fields["FinalUpPoint"] = Ref(id + "u");
            fields["HillTransform"] = Ref(id + "h");
            fields["DefaultHillPos"] = Vec(0, 0.5, 1.5);
            fields["DefaultHillScale"] = Vec(TRACK_WIDTH, 1, 1);
            fields["DefaultFinalPointPos"] = Vec(0, 1, 1);
            fields["Hight"] = N(h);
            advance = 2;
            rise = h;
            break;
        }
        case SegmentKind::Fly: {
            type = "FlyTerrain";
            const double L = s.Length, hill = depth; // the cliff reaches down to the valley
            const double mult = (L - 1) / L;         // the pit spans the gap up to the landing ground
            // A racer that falls in stands half a unit below the landing, on a floor that is not drawn:
            // the gap shows the drop to the valley, and the camera behind stays above the ground.
            const double landY = -s.Drop - 1;
            children.push_back(Piece("cliff", id + "c", Vec(0, -hill + 0.5 + (hill - 1) * 0.5, -0.5),
                                     Vec(TRACK_WIDTH, hill, 1), Paint({{"rock", Rgba(_theme.Wall)}})));
            children.push_back(
                Piece("pit", id + "f", Vec(0, landY, L * mult * 0.5), Vec(L * mult - 0.2, 1, 1)));
            children.push_back(
                Piece("landing", id + "l", Vec(0, -s.Drop, 1 + (L - 1)), Vec(TRACK_WIDTH, 0.1, 2)));
            children.push_back(Point("Landing Point", id + "t", Vec(0, -s.Drop, 1 + (L - 1))));
            fields["EndZ"] = N(L); // the final point's z
            fields["MinY"] = N(-s.Drop - 1);
            fields["MaxY"] = N(hill + 1);
            fields["FinalPoint"] = Ref(id + "t");
            fields["HillTransform"] = Ref(id + "c");
            fields["LandingTransform"] = Ref(id + "l");
            fields["LandTransform"] = Ref(id + "f");
            fields["DefaultLandingPos"] = Vec(0, -s.Drop, 1);
            fields["DefaultHillPos"] = Vec(0, -hill + 0.5, -0.5);
            fields["DefaultHillScale"] = Vec(TRACK_WIDTH, 1, 1);
            fields["DefaultFinalPointPos"] = Vec(0, -s.Drop, 1);
            fields["LandY"] = N(landY);
            fields["LandZScaleMult"] = N(mult);
            fields["Hight"] = N(hill);
            advance = L - 1;
            rise = -s.Drop;
            break;
        }
        }
        fields["AdditionalAreaBeforeTerrain"] = N(AreaBefore(_track.Segments, i));
        fields["AdditionalAreaAfterTerrain"] = N(AreaAfter(_track.Segments, i));
        o["behaviours"] = ordered_json::array({{{"type", type}, {"fields", fields}}});
        o["children"] = std::move(children);
        _at.Z += advance;
        _at.Y += rise;
        _lastStart = _at.Z - advance;
        _lastY = _at.Y;
        return o;
    }

    // Ground behind the start line, so the camera behind the racers looks along the track.
    ordered_json Apron() {
        const double depth = -VALLEY_Y, length = 30;
        ordered_json children =
            ordered_json::array({Piece("base", "", Vec(0, -depth / 2, -length / 2),
                                       Vec(TRACK_WIDTH, depth, length), Paint({{"soil", Rgba(_theme.Soil)}})),
                                 Piece("ground_top", "", Vec(0, 0, -length / 2), Vec(1, 1, length),
                                       Paint({{"grass", Rgba(_theme.Grass)}}))});
        // The stripes at -4, -12, -20 and -28 continue the 8 unit spacing of a first running
        // segment, whose first stripe is at 4.
        for (double z = -4; z > -length; z -= 8)
            children.push_back(Piece("stripe", "", Vec(0, 0.015, z)));
        return {{"name", "Start Apron"}, {"children", children}};
    }

    // The causeway under a segment whose own piece does not reach the valley floor.
    ordered_json Base(double length, double depth) {
        // The top is fixed at -1, the underside of the pool, so depth counts from there and not
        // from the ground's height. The darker soil sets it apart from the ground blocks.
        return Piece("base", "", Vec(0, -1 - depth / 2, length / 2), Vec(TRACK_WIDTH, depth, length),
                     Paint({{"soil", Rgba(_theme.Soil, 0.88)}}));
    }

    // Rows of crates, one in every racer's lane, spread evenly along the field.
    void Crates(const Segment& s, ordered_json& children) {
        // Racers that start behind one another share an X; each X counts once, so no two crates
        // land on the same spot. Sorting makes the output independent of the order of the racers.
        std::vector<double> lanes;
        for (const Racer& r : _track.Racers)
            if (std::find(lanes.begin(), lanes.end(), r.X) == lanes.end())
                lanes.push_back(r.X);
        std::sort(lanes.begin(), lanes.end());
        // Rows sit in the middle of their share of the field: 3 rows on 12 units stand at z 2, 6
        // and 10. The half share before the first row is what CheckLevel measures against the
        // racers' sensor.
        const double spacing = s.Length / s.Rows;
        for (int row = 0; row < s.Rows; ++row)
            for (std::size_t k = 0; k < lanes.size(); ++k)
                children.push_back(Piece("crate", "", Vec(lanes[k], 0.6, spacing * (row + 0.5))));
    }

    ordered_json Finish() { return Piece("finish", "finish", Vec(0, _lastY, _lastStart + _track.Finish)); }

    ordered_json Valley() {
        // The floor grows with the track: one that ends at z 100 gets a scale of 500, centred at z
        // 50, so there is land beyond both ends.
        const double length = _at.Z + 400;
        return {{"name", "Valley"},
                {"position", Vec(0, VALLEY_Y, _at.Z / 2)},
                {"scale", Vec(600, 1, length)},
                {"behaviours",
                 ordered_json::array({{{"type", "ShapeRenderer"},
                                       {"fields", {{"_shape", "Plane"}, {"_color", Rgba(_theme.Land)}}}}})}};
    }

    ordered_json Racers() {
        ordered_json list = ordered_json::array();
        int opponent = 0;
        for (const Racer& r : _track.Racers) {
            ordered_json o;
            o["template"] = "racers/racer.json";
            // The count goes up here and the name below reuses it, so these two lines must stay in
            // this order. The player is not counted: the first opponent is "ai1" and "Opponent 1"
            // wherever the player stands in the list.
            o["id"] = r.Player ? std::string("player") : "ai" + std::to_string(++opponent);
            o["name"] = r.Player ? std::string("Player") : "Opponent " + std::to_string(opponent);
            // Height 0 is right because the cursor, and so the first segment, starts there.
            o["position"] = Vec(r.X, 0, r.Z);
            ordered_json overrides;
            // Written for the player alone; CheckLevel counts the racers that have this override
            // to find the player.
            if (r.Player)
                overrides["actor"] = {{"fields", {{"IsPlayer", true}}}};
            overrides["paint"] = {{"fields", {{"_color", Rgba(r.Paint)}}}};
            if (r.Player)
                overrides["marker"] = {{"active", true}};
            o["overrides"] = overrides;
            list.push_back(o);
        }
        return {{"name", "Racers"}, {"id", "racers"}, {"children", list}};
    }

    ordered_json CameraFocus() {
        // Three sources, the later one winning: a fixed spot, the player's start, and the track's
        // own camera setting.
        std::array<double, 2> at{0, 1};
        for (const Racer& r : _track.Racers)
            if (r.Player)
                at = {r.X, r.Z};
        if (_track.Camera)
            at = *_track.Camera;
        return {{"name", "Camera Focus"},
                {"id", "focus"},
                {"position", Vec(at[0], 0, at[1])},
                {"behaviours", ordered_json::array({{{"type", "CameraFocusTemplate"}}})}};
    }

    ordered_json Environment() {
        ordered_json fields = {{"_skyTop", Rgb(_theme.SkyTop)}, {"_skyHorizon", Rgb(_theme.SkyHorizon)},
                               {"_fogColor", Rgb(_theme.Fog)},  {"_fogStart", N(_theme.FogStart)},
                               {"_fogEnd", N(_theme.FogEnd)},   {"_sunDirection", Vec(-0.35, -0.85, 0.4)},
                               {"_sunColor", Rgb(_theme.Sun)},  {"_ambient", Rgb(_theme.Ambient)}};
        // The scenery is made by the game when the level loads, from the theme's data; the file
        // only says which theme, the level's seed and where the track runs.
        const ordered_json scenery = {{"_theme", {{"asset", "scenery/" + _track.ThemeName + ".json"}}},
                                      {"_seed", SceneSeed(_track.Name)},
                                      {"_toZ", N(_at.Z + 60)}};
        return {{"name", "Environment"},
                {"behaviours", ordered_json::array({{{"type", "RenderEnvironment"}, {"fields", fields}},
                                                    {{"type", "LevelScenery"}, {"fields", scenery}}})}};
    }

    // Reads the optional without a test, so it may be called only when the track sets it, as
    // Objects does.
    ordered_json Thinking() {
        return {{"name", "Opponents' Thinking"},
                {"behaviours", ordered_json::array({{{"type", "AiLevelConfigTemplate"},
                                                     {"fields",
                                                      {{"MinTimeToThink", N((*_track.Thinking)[0])},
                                                       {"MaxTimeToThink", N((*_track.Thinking)[1])}}}}})}};
    }

    ordered_json Pace() {
        ordered_json fields = ordered_json::object();
        for (const PaceKey& key : PaceKeys())
            if (_track.Pace.count(key.Field))
                fields[key.Field] = N(_track.Pace.at(key.Field));
        return {{"name", "Opponents' Pace"},
                {"behaviours", ordered_json::array({{{"type", "AiPaceTemplate"}, {"fields", fields}}})}};
    }

    const Track& _track;
    const Theme& _theme;
    Cursor _at;
    double _lastStart = 0, _lastY = 0;
};

std::string ObjectLines(const ordered_json& objects, const char* indent) {
    std::string out;
    // JSON allows no comma after the last element, and an empty list gives empty text.
    for (std::size_t i = 0; i < objects.size(); ++i)
        out += indent + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
    return out;
}

} // namespace

ordered_json LayOutLevel(const Track& track, const Theme& theme) {
    // The temporary lives until the end of this expression, and its list refers to nothing in it.
    return Layout(track, theme).Objects();
}

std::string LevelTemplateText(const Track& track, const ordered_json& objects) {
    // The title goes through the JSON writer to be quoted and escaped; the frame around it is
    // written by hand to keep one object per line.
    return "{\n  \"root\": {\n    \"name\": " + ordered_json(track.Title).dump() +
           ",\n    \"id\": \"level\",\n    \"children\": [\n" + ObjectLines(objects, "      ") +
           "    ]\n  }\n}\n";
}

std::string LevelSceneText(const ordered_json& objects) {
    return "{\n  \"objects\": [\n" + ObjectLines(objects, "    ") + "  ]\n}\n";
}

} // namespace switchback_level
