#pragma once
// A track file (data/tracks/NAME.json): one level as a designer writes it, the segments in order,
// the theme, the racers, the opponents' thinking times and the camera. Reading it checks every
// field; a bad one is a platform::DataError naming the file, the JSON pointer and what is allowed.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace switchback_level {

enum class SegmentKind { Running, Water, Climb, Fly, Obstacles };

const char* KindName(SegmentKind kind);        // as a track file writes it: "running", ...
const char* TerrainTypeName(SegmentKind kind); // as the game's data writes it: "Running", ...

using Colour = std::array<double, 4>;

struct Segment {
    SegmentKind Kind = SegmentKind::Running;
    double Length = 0; // running ground, water, fly (the gap) and obstacle fields
    double Height = 0; // climb: the wall's height
    double Drop = 3;   // fly: how far the landing lies below the take-off
    int Rows = 0;      // obstacles: rows of crates across the track
};

struct Racer {
    bool Player = false;
    double X = 0, Z = 1;
    Colour Paint{};
};

struct Theme {
    Colour Grass{}, Soil{}, Water{}, Wall{}, Land{};
    std::array<double, 3> SkyTop{}, SkyHorizon{}, Fog{}, Sun{}, Ambient{};
    double FogStart = 0, FogEnd = 0;
};

// The opponents' pace as a track file states it (its "pace" object); a key left out follows the
// game's default (the AiDefaultConfig data asset).
struct PaceKey {
    const char* Key;   // in the track file
    const char* Field; // on AiPaceTemplate
    double Max;
    const char* Meaning;
};
const std::vector<PaceKey>& PaceKeys();

struct Track {
    std::string File; // as given, for messages
    std::string Name; // the file's stem: the level's template, scene and catalogue name
    std::string Title;
    std::string ThemeName;
    std::vector<Segment> Segments;
    double Finish = 25; // the finish line's distance into the last segment
    std::vector<Racer> Racers;
    std::optional<std::array<double, 2>> Thinking; // the opponents' MinTimeToThink, MaxTimeToThink
    std::optional<std::array<double, 2>> Camera;   // where the camera looks at the start (x, z)
    std::map<std::string, double> Pace;            // by AiPaceTemplate field, only those stated
};

// The level themes (data/tracks/themes.json), by name.
std::map<std::string, Theme> ReadThemes(const std::string& file);

// Reads and checks a track file; `themes` are the names a track may use.
Track ReadTrackFile(const std::string& file, const std::map<std::string, Theme>& themes);

// Whether a name can be a level's name: lower-case letters, digits and '_', starting with a letter.
bool IsLevelName(const std::string& name);

} // namespace switchback_level
