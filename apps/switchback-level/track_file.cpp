#include "switchback-level/track_file.h"

#include "game/race_level_check.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace switchback_level {

namespace {

using nlohmann::json;
using platform::DataError;
using platform::JsonPointerChild;

// Built on the first call and shared afterwards. A colour added here is accepted by Reader::Paint
// and listed in its error message at once. The entry "yellow" must stay, because ReadTrackFile
// looks it up for a player without a colour.
const std::map<std::string, Colour>& NamedColours() {
    static const std::map<std::string, Colour> colours = {
        {"yellow", {1.0, 0.8, 0.1, 1}},   {"red", {0.86, 0.22, 0.24, 1}}, {"purple", {0.55, 0.33, 0.85, 1}},
        {"pink", {0.95, 0.45, 0.7, 1}},   {"blue", {0.2, 0.45, 0.95, 1}}, {"green", {0.25, 0.7, 0.3, 1}},
        {"orange", {0.98, 0.5, 0.15, 1}}, {"cyan", {0.2, 0.8, 0.85, 1}},  {"white", {0.95, 0.95, 0.95, 1}},
        {"black", {0.15, 0.15, 0.18, 1}},
    };
    return colours;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

json ParseFile(const std::string& file) {
    const std::optional<std::string> text = platform::ReadTextFile(file);
    if (!text)
        throw DataError(file, "", std::string("cannot be read: ") + std::strerror(errno));
    platform::CheckDataText(*text, file);
    try {
        return json::parse(*text);
    } catch (const json::exception& e) { // a syntax error, or a number too large for a double
        throw DataError(file, "", std::string("is not JSON: ") + e.what());
    }
}

// Reads the values of one file, naming the file and the pointer of a bad value.
class Reader {
public:
    // The file's name is kept only for the error messages; the Reader never opens the file.
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // Throws and so never returns, which lets the methods below use a value straight after their
    // checks without an else branch.
    [[noreturn]] void Fail(const std::string& at, const std::string& problem) const {
        throw DataError(_file, at, problem);
    }

    const json& Object(const json& v, const std::string& at, std::initializer_list<const char*> keys) const {
        return Object(v, at, std::vector<std::string>(keys.begin(), keys.end()));
    }
    const json& Object(const json& v, const std::string& at, const std::vector<std::string>& allowed) const {
        if (!v.is_object())
            Fail(at, "expected an object, found " + v.dump());
        for (auto it = v.begin(); it != v.end(); ++it)
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
                Fail(JsonPointerChild(at, it.key()), "unknown field (allowed: " + Join(allowed) + ")");
        return v;
    }

    // Both ends of the range are allowed, and a whole number such as 5 passes as well as 5.0.
    double Number(const json& v, const std::string& at, double min, double max) const {
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            // A stream prints the limits briefly, as 2 and 300, where std::to_string would give
            // 2.000000 and 300.000000.
            std::ostringstream range;
            range << "expected a number from " << min << " to " << max << ", found " << v.dump();
            Fail(at, range.str());
        }
        return v.get<double>();
    }

    // A number written with a fraction is refused even when it is whole: 4 passes, 4.0 does not.
    // The range is tested as long long, before the value is narrowed to int.
    int Integer(const json& v, const std::string& at, int min, int max) const {
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
            Fail(at, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", found " + v.dump());
        return v.get<int>();
    }

    std::string String(const json& v, const std::string& at) const {
        if (!v.is_string())
            Fail(at, "expected a text, found " + v.dump());
        return v.get<std::string>();
    }

    template <std::size_t N> std::array<double, N> Numbers(const json& v, const std::string& at) const {
        if (!v.is_array() || v.size() != N)
            Fail(at, "expected " + std::to_string(N) + " numbers, found " + v.dump());
        std::array<double, N> out{};
        for (std::size_t i = 0; i < N; ++i)
            out[i] = Number(v[i], JsonPointerChild(at, i), -1000, 1000);
        return out;
    }

    // Takes a colour's name or a list of three or four numbers. With three, the fourth component
    // stays at the 1 set below: [0.2, 0.4, 0.6] becomes 0.2, 0.4, 0.6, 1.
    Colour Paint(const json& v, const std::string& at) const {
        if (v.is_string()) {
            auto it = NamedColours().find(v.get<std::string>());
            if (it == NamedColours().end()) {
                std::vector<std::string> names;
                for (auto& [name, c] : NamedColours())
                    names.push_back(name);
                Fail(at, "unknown colour " + v.dump() + " (a name: " + Join(names) +
                             "; or [r, g, b] from 0 to 1)");
            }
            return it->second;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            Fail(at, "expected a colour name or [r, g, b] from 0 to 1, found " + v.dump());
        Colour c{0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i)
            c[i] = Number(v[i], JsonPointerChild(at, i), 0, 1);
        return c;
    }

    // The pointer in the error names the field that should be there, for example /segments/0/kind,
    // and the last argument tells the reader what it is for. The result refers into the object
    // passed in.
    const json& Required(const json& object, const char* key, const std::string& at, const char* what) const {
        auto it = object.find(key);
        if (it == object.end())
            Fail(JsonPointerChild(at, key), std::string("missing: ") + what);
        return *it;
    }

private:
    std::string _file;
};

// Fields are checked in two steps: Object refuses names that no kind of segment has, then
// allowOnly refuses those that belong to another kind. The length limits differ from kind to kind
// and stand in the branches below.
Segment ReadSegment(const Reader& r, const json& v, const std::string& at) {
    r.Object(v, at, {"kind", "length", "height", "drop", "rows"});
    const std::string kind =
        r.String(r.Required(v, "kind", at, "the segment's kind"), JsonPointerChild(at, "kind"));
    Segment s;
    // Catches a field in the wrong kind of segment: a height on a water segment gives "a water
    // segment has no height". The kind itself is skipped, as it belongs to all of them.
    auto allowOnly = [&](std::initializer_list<const char*> keys) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "kind" && std::find_if(keys.begin(), keys.end(), [&](const char* k) {
                                          return it.key() == k;
                                      }) == keys.end())
                r.Fail(JsonPointerChild(at, it.key()), "a " + kind + " segment has no " + it.key());
    };
    // Writes straight into the segment, so a branch calls it before using s.Length, as the row
    // count of an obstacle field does.
    auto length = [&](double min, double max) {
        s.Length = r.Number(r.Required(v, "length", at, "the segment's length"),
                            JsonPointerChild(at, "length"), min, max);
    };
    // This branch sets no Kind, so a running segment keeps the one that Segment starts with.
    if (kind == "running") {
        allowOnly({"length"});
        length(2, 300);
    } else if (kind == "water") {
        s.Kind = SegmentKind::Water;
        allowOnly({"length"});
        length(4, 120);
    } else if (kind == "climb") {
        s.Kind = SegmentKind::Climb;
        // A climb is measured by its height and may not give a length, so its Length stays at the
        // default of Segment.
        allowOnly({"height"});
        s.Height =
            r.Number(r.Required(v, "height", at, "the wall's height"), JsonPointerChild(at, "height"), 1, 8);
    } else if (kind == "fly") {
        s.Kind = SegmentKind::Fly;
        allowOnly({"length", "drop"});
        length(4, 40);
        // The test must come first: [] on a const json object may not be used with a key that is
        // absent.
        if (v.contains("drop"))
            s.Drop = r.Number(v["drop"], JsonPointerChild(at, "drop"), 0, 6);
    } else if (kind == "obstacles") {
        s.Kind = SegmentKind::Obstacles;
        allowOnly({"length", "rows"});
        length(6, 120);
        // Without a row count, one row is placed for about every 7 of length, rounded to the
        // nearest and at least one: a length of 30 gives 4.29 and so 4 rows. A count in the file
        // replaces this.
        s.Rows = std::max(1, static_cast<int>(std::lround(s.Length / 7)));
        if (v.contains("rows"))
            s.Rows = r.Integer(v["rows"], JsonPointerChild(at, "rows"), 1, 40);
    } else {
        r.Fail(JsonPointerChild(at, "kind"),
               "unknown kind " + v["kind"].dump() + " (allowed: running, water, climb, fly, obstacles)");
    }
    return s;
}

} // namespace

// Gives the same words that ReadSegment accepts as "kind", so a new kind has to be added in both
// places.
const char* KindName(SegmentKind kind) {
    switch (kind) {
    case SegmentKind::Running:
        return "running";
    case SegmentKind::Water:
        return "water";
    case SegmentKind::Climb:
        return "climb";
    case SegmentKind::Fly:
        return "fly";
    case SegmentKind::Obstacles:
        return "obstacles";
    }
    // Reached only by a value outside the listed kinds. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return "?";
}

// Unlike KindName, these names start with a capital, and an unlisted value gives "Null".
const char* TerrainTypeName(SegmentKind kind) {
    switch (kind) {
    case SegmentKind::Running:
        return "Running";
    case SegmentKind::Water:
        return "Water";
    case SegmentKind::Climb:
        return "Climb";
    case SegmentKind::Fly:
        return "Fly";
    case SegmentKind::Obstacles:
        return "Obstacles";
    }
    return "Null";
}

// The first character must be a letter, the rest may be letters, digits or '_': "river_2" passes,
// while "2river", "River" and an empty name do not. The ranges are spelled out, so the result does
// not depend on the locale.
bool IsLevelName(const std::string& name) {
    return !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Returns the themes by name. Each of the listed fields is required, so a theme has no defaults to
// fall back on, and an empty file object is refused.
std::map<std::string, Theme> ReadThemes(const std::string& file) {
    const json root = ParseFile(file);
    const Reader r(file);
    if (!root.is_object() || root.empty())
        r.Fail("", "expected an object of themes by name");
    std::map<std::string, Theme> themes;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string at = JsonPointerChild("", it.key());
        const json& v = r.Object(it.value(), at,
                                 {"grass", "soil", "water", "wall", "land", "skyTop", "skyHorizon", "fog",
                                  "fogStart", "fogEnd", "sun", "ambient"});
        // The return type is written out so that the lambda hands on a reference into root; a
        // plain auto would copy the value.
        auto field = [&](const char* key) -> const json& {
            return r.Required(v, key, at, key);
        };
        auto colour = [&](const char* key) {
            return r.Paint(field(key), JsonPointerChild(at, key));
        };
        // For the parts of a theme that hold three components. The fourth is dropped, even if the
        // file gives one.
        auto rgb = [&](const char* key) {
            const Colour c = colour(key);
            return std::array<double, 3>{c[0], c[1], c[2]};
        };
        Theme t;
        t.Grass = colour("grass");
        t.Soil = colour("soil");
        t.Water = colour("water");
        t.Wall = colour("wall");
        t.Land = colour("land");
        t.SkyTop = rgb("skyTop");
        t.SkyHorizon = rgb("skyHorizon");
        t.Fog = rgb("fog");
        t.Sun = rgb("sun");
        t.Ambient = rgb("ambient");
        t.FogStart = r.Number(field("fogStart"), JsonPointerChild(at, "fogStart"), 0, 1000);
        // The start of the fog is the lower limit of its end, so fogStart must be read first. With
        // a start of 60 the end may lie from 60 to 2000.
        t.FogEnd = r.Number(field("fogEnd"), JsonPointerChild(at, "fogEnd"), t.FogStart, 2000);
        themes[it.key()] = t;
    }
    return themes;
}

const std::vector<PaceKey>& PaceKeys() {
    static const std::vector<PaceKey> keys = {
        {"catchUp", "CatchUp", 0.5,
         "the most an opponent behind the player goes above its form's speed (0.1 = 10 %)"},
        {"closeTo", "CloseTo", 100,
         "units behind the player the band pulls an opponent up to, and no nearer"},
        {"fullPullAt", "FullPullAt", 500,
         "units behind the player from which the band pulls with the whole share"},
        {"easeOff", "EaseOff", 0.8, "the most an opponent far ahead goes below its form's speed"},
        {"easeFrom", "EaseFrom", 500, "units ahead of the player from which an opponent eases off"},
        {"fullEaseAt", "FullEaseAt", 500,
         "units ahead of the player from which it eases off the whole share"},
        {"spread", "Spread", 0.9,
         "the thinking times' spread from the leader (1 - spread) to the straggler (1 + spread)"},
        {"luck", "Luck", 0.9,
         "the share by which a race's whole field may think slower or faster than its skill"},
        {"thinkFloor", "ThinkFloor", 10, "seconds: skill and luck never make a thinking time shorter"},
    };
    return keys;
}

Track ReadTrackFile(const std::string& file, const std::map<std::string, Theme>& themes) {
    const json root = ParseFile(file);
    const Reader r(file);
    r.Object(root, "", {"title", "theme", "segments", "finish", "racers", "thinking", "pace", "camera"});
    Track t;
    t.File = file;
    t.Name = std::filesystem::path(file).stem().string();
    if (!IsLevelName(t.Name))
        r.Fail("", "the file's name \"" + t.Name +
                       "\" cannot name a level (lower-case letters, digits and '_', starting with a letter)");
    t.Title = root.contains("title") ? r.String(root["title"], "/title") : t.Name;

    t.ThemeName = r.String(r.Required(root, "theme", "", "the level's theme"), "/theme");
    if (!themes.count(t.ThemeName)) {
        std::vector<std::string> names;
        for (auto& [name, theme] : themes)
            names.push_back(name);
        r.Fail("/theme", "unknown theme \"" + t.ThemeName + "\" (allowed: " + Join(names) + ")");
    }

    const json& segments = r.Required(root, "segments", "", "the list of segments");
    if (!segments.is_array() || segments.size() < 2)
        r.Fail("/segments",
               "expected a list of at least two segments, found " + platform::DescribeJson(segments));
    if (segments.size() > Modules::CT::RaceLevelCheck::MAX_SEGMENTS)
        r.Fail("/segments", "expected at most " + std::to_string(Modules::CT::RaceLevelCheck::MAX_SEGMENTS) +
                                " segments, as the game takes, found " + std::to_string(segments.size()));
    for (std::size_t i = 0; i < segments.size(); ++i)
        t.Segments.push_back(ReadSegment(r, segments[i], JsonPointerChild("/segments", i)));

    const double lastLength = t.Segments.back().Length;
    if (root.contains("finish"))
        t.Finish = r.Number(root["finish"], "/finish", 1, 300);
    else
        t.Finish = std::min(t.Finish, std::max(1.0, lastLength - 10));

    const json& racers = r.Required(root, "racers", "", "the racers");
    if (!racers.is_array() || racers.empty() || racers.size() > 8)
        r.Fail("/racers", "expected a list of one to eight racers, found " + racers.dump());
    for (std::size_t i = 0; i < racers.size(); ++i) {
        const std::string at = JsonPointerChild("/racers", i);
        const json& v = r.Object(racers[i], at, {"player", "x", "z", "color"});
        Racer racer;
        if (v.contains("player")) {
            if (!v["player"].is_boolean())
                r.Fail(JsonPointerChild(at, "player"), "expected true or false, found " + v["player"].dump());
            racer.Player = v["player"].get<bool>();
        }
        racer.X = r.Number(r.Required(v, "x", at, "the racer's lane (x, across the track)"),
                           JsonPointerChild(at, "x"), -20, 20);
        if (v.contains("z"))
            racer.Z = r.Number(v["z"], JsonPointerChild(at, "z"), -20, 50);
        if (v.contains("color"))
            racer.Paint = r.Paint(v["color"], JsonPointerChild(at, "color"));
        else if (racer.Player)
            racer.Paint = NamedColours().at("yellow");
        else
            r.Fail(JsonPointerChild(at, "color"), "missing: an opponent's colour");
        t.Racers.push_back(racer);
    }

    if (root.contains("thinking")) {
        const json& v = r.Object(root["thinking"], "/thinking", {"min", "max"});
        const double min =
            r.Number(r.Required(v, "min", "/thinking", "MinTimeToThink in seconds"), "/thinking/min", 0, 10);
        const double max = r.Number(r.Required(v, "max", "/thinking", "MaxTimeToThink in seconds"),
                                    "/thinking/max", min, 10);
        t.Thinking = std::array<double, 2>{min, max};
    }
    if (root.contains("pace")) {
        std::vector<std::string> allowed;
        for (const PaceKey& key : PaceKeys())
            allowed.push_back(key.Key);
        const json& v = r.Object(root["pace"], "/pace", allowed);
        for (const PaceKey& key : PaceKeys())
            if (v.contains(key.Key))
                t.Pace[key.Field] = r.Number(v[key.Key], JsonPointerChild("/pace", key.Key), 0, key.Max);
        auto stated = [&](const char* field) {
            return t.Pace.count(field) ? t.Pace[field] : -1.0;
        };
        if (stated("FullPullAt") >= 0 && stated("FullPullAt") < stated("CloseTo"))
            r.Fail("/pace/fullPullAt",
                   "must not be less than closeTo (" + root["pace"]["closeTo"].dump() + ")");
        if (stated("FullEaseAt") >= 0 && stated("FullEaseAt") < stated("EaseFrom"))
            r.Fail("/pace/fullEaseAt",
                   "must not be less than easeFrom (" + root["pace"]["easeFrom"].dump() + ")");
    }
    if (root.contains("camera")) {
        const json& v = r.Object(root["camera"], "/camera", {"x", "z"});
        t.Camera = std::array<double, 2>{r.Number(r.Required(v, "x", "/camera", "x"), "/camera/x", -20, 20),
                                         r.Number(r.Required(v, "z", "/camera", "z"), "/camera/z", -20, 50)};
    }
    return t;
}

} // namespace switchback_level
