// The level tool's track commands: reading track files, laying a level out and checking it (on
// small fixtures, in memory), and build and check through the built program on a temporary folder.
#include "common/game_process.h"
#include "common/temp_dir.h"
#include "platform/data/data_error.h"
#include "switchback-level/atomic_file.h"
#include "switchback-level/track_build.h"
#include "switchback-level/track_check.h"
#include "switchback-level/track_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using namespace switchback_level;
using nlohmann::ordered_json;

namespace {

fs::path ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    // The fallback is a relative path, so without SB_DATA_DIR the tests need a working directory
    // that contains the data folder.
    return dir ? dir : "data";
}

// Reads in binary so that files are compared byte for byte. A file that is empty or cannot be
// opened gives an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A bare JSON member without outer braces, so that TrackText can splice it in and a case can
// append further members after a comma, as the "speed" case does.
constexpr const char* RACERS = R"("racers": [{"player": true, "x": 0}, {"x": 1.6, "color": "red"}])";

// Works on text, not on JSON values, so that a case can hold what a JSON value could not, such as
// 1e400. Passing rest replaces the default racers completely, so it must bring its own "racers"
// member if the track needs one.
std::string TrackText(const std::string& segments, const std::string& rest = RACERS) {
    return R"({"theme": "meadow", "segments": [)" + segments + "], " + rest + "}";
}

// A data folder with what the track commands read: themes, the racer and look templates, the
// catalogue and both level lists.
struct DataFolder {
    testing_support::TempDir dir;
    // Templates and themes are copies of the shipped ones, so layout and checks meet real pieces.
    // The catalogue and the two lists are small stubs: the marker entry and _overfillStrategy are
    // there for the build test to find again afterwards, and the empty lists make the entries it
    // adds easy to compare.
    DataFolder() {
        const fs::path from = ShippedData();
        for (const char* sub : {"templates/racers", "templates/track"}) {
            fs::create_directories(dir.Path() / sub);
            fs::copy(from / sub, dir.Path() / sub, fs::copy_options::recursive);
        }
        dir.Write("tracks/themes.json", Slurp(from / "tracks/themes.json"));
        dir.Write("catalogue.json", R"({"addresses": {"samples/marker": "templates/samples/marker.json"}})");
        dir.Write(
            "assets/levels/levels_collection.json",
            R"({"type": "LevelsCollection", "fields": {"_overfillStrategy": "Shuffled", "Levels": []}})");
        dir.Write("assets/levels/additive_levels.json",
                  R"({"type": "AdditiveSceneModeSpawnConfig", "fields": {"SceneNames": []}})");
    }
    std::string Themes() const { return (dir.Path() / "tracks/themes.json").string(); }
    // Goes through a real file, because the reader takes a path and its errors name the file. A
    // text the reader refuses leaves here as a DataError.
    Track Read(const std::string& name, const std::string& text) const {
        return ReadTrackFile(dir.Write("tracks/" + name + ".json", text), ReadThemes(Themes()));
    }
    // Adds the data folder to the arguments, so callers pass just the command and its targets and
    // the tool works on this folder instead of the shipped data.
    testing_support::ProcessResult Tool(std::vector<std::string> args) const {
        args.push_back("--data");
        args.push_back(dir.Str());
        return testing_support::RunProcess(SB_LEVEL_TOOL, args, {}, 60);
    }
    // Maps each file's path relative to the folder, such as "tracks/level_01.json", to its
    // contents. Comparing two snapshots thus reveals added, removed and changed files alike; empty
    // folders do not show.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir.Path()))
            if (e.is_regular_file())
                files[fs::relative(e.path(), dir.Path()).string()] = Slurp(e.path());
        return files;
    }
};

// Puts each problem on its own line as "pointer: what", for instance "/segments/1: has no
// FinalPoint", which is the form the expected texts are written in. No problems give an empty
// string.
std::string Messages(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems)
        out += p.Pointer + ": " + p.What + "\n";
    return out;
}

} // namespace

TEST(TrackFile, ABadFieldNamesTheFileThePointerAndWhatIsAllowed) {
    const DataFolder data;
    struct Case {
        const char* What;
        std::string Text, Said;
    };
    const Case cases[] = {
        {"an unknown field",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   std::string(RACERS) + R"(, "speed": 3)"),
         "/speed: unknown field (allowed: title, theme, segments, finish, racers, thinking, pace, camera)"},
        {"an unknown pace key",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   std::string(RACERS) + R"(, "pace": {"rubber": 1})"),
         "/pace/rubber: unknown field (allowed: catchUp, closeTo, fullPullAt, easeOff, easeFrom, fullEaseAt, "
         "spread, luck, thinkFloor)"},
        {"a catch-up share beyond the fair limit",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   std::string(RACERS) + R"(, "pace": {"catchUp": 0.9})"),
         "/pace/catchUp: expected a number from 0 to 0.5, found 0.9"},
        {"an ease-off that would stop the opponents",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   std::string(RACERS) + R"(, "pace": {"easeOff": 1})"),
         "/pace/easeOff: expected a number from 0 to 0.8, found 1"},
        {"a full pull nearer than where the pull stops",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   std::string(RACERS) + R"(, "pace": {"closeTo": 6, "fullPullAt": 3})"),
         "/pace/fullPullAt: must not be less than closeTo (6)"},
        {"an unknown kind", TrackText(R"({"kind": "running", "length": 10}, {"kind": "lava", "length": 30})"),
         "/segments/1/kind: unknown kind \"lava\" (allowed: running, water, climb, fly, obstacles)"},
        {"a length out of range",
         TrackText(R"({"kind": "running", "length": -3}, {"kind": "running", "length": 30})"),
         "/segments/0/length: expected a number from 2 to 300, found -3"},
        {"a field of another kind",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "water", "height": 3})"),
         "/segments/1/height: a water segment has no height"},
        {"a wall without its height", TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb"})"),
         "/segments/1/height: missing: the wall's height"},
        {"an unknown theme", R"({"theme": "moon", "segments": [], "racers": []})",
         "/theme: unknown theme \"moon\" (allowed: desert, dusk, meadow, snow)"},
        {"an opponent without a colour",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   R"("racers": [{"player": true, "x": 0}, {"x": 1.6}])"),
         "/racers/1/color: missing: an opponent's colour"},
        {"an unknown colour",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})",
                   R"("racers": [{"player": true, "x": 0}, {"x": 1.6, "color": "mauve"}])"),
         "/racers/1/color: unknown colour \"mauve\""},
        {"not JSON", "{\"theme\": ", "is not JSON"},
        {"a number too large for a double",
         TrackText(R"({"kind": "running", "length": 1e400}, {"kind": "running", "length": 30})",
                   R"("racers": [{"player": true, "x": 0}])"),
         "is not JSON"},
        {"a title nested a hundred thousand deep",
         R"({"title": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "level_x.json: /title/0/0/0/"},
        {"more segments than the game takes", TrackText([] {
             std::string segments = R"({"kind": "running", "length": 10})";
             for (int i = 0; i < 200; ++i)
                 segments += R"(, {"kind": "running", "length": 10})";
             return segments;
         }()),
         "/segments: expected at most 200 segments, as the game takes, found 201"},
        {"a segment given twice", R"({"theme": "meadow", "segments": [], "segments": []})",
         "/segments: at line 1, column 37: the key \"segments\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            data.Read("level_x", c.Text);
            ADD_FAILURE() << "read without an error";
        } catch (const platform::DataError& e) {
            EXPECT_TRUE(Contains(e.what(), "level_x.json")) << e.what();
            EXPECT_TRUE(Contains(e.what(), c.Said)) << e.what();
        }
    }
}

TEST(TrackLayout, SegmentsFollowEachOtherAndTheLayoutRulesFillTheTemplatesFields) {
    const DataFolder data;
    const Track track = data.Read("level_x", TrackText(R"({"kind": "running", "length": 10},
        {"kind": "climb", "height": 3}, {"kind": "running", "length": 6}, {"kind": "fly", "length": 16},
        {"kind": "running", "length": 30})"));
    const ordered_json objects = LayOutLevel(track, ReadThemes(data.Themes()).at("meadow"));
    auto segment = [&](int i) -> const ordered_json& {
        return objects[i + 1];
    }; // after the start apron
    auto fields = [&](int i) -> const ordered_json& {
        return segment(i)["behaviours"][0]["fields"];
    };
    EXPECT_EQ(segment(1)["position"], ordered_json::parse("[0, 0, 10]"));
    EXPECT_EQ(fields(1)["FinalPoint"]["ref"], "s1t");
    EXPECT_EQ(fields(1)["MaxY"], 4);
    EXPECT_EQ(segment(1)["children"][2]["scale"], ordered_json::parse("[8, 3, 1]")) << "the wall, 3 high";
    EXPECT_EQ(segment(2)["position"], ordered_json::parse("[0, 3, 12]")) << "on top of the wall";
    EXPECT_EQ(segment(4)["position"], ordered_json::parse("[0, 0, 33]")) << "the gap's landing, 3 down";
    EXPECT_EQ(fields(3)["EndZ"], 16);
    EXPECT_EQ(fields(0)["EndZ"], 10);
    EXPECT_EQ(fields(0)["Length"], 10);
    // Past the finish (20 into the last segment) the ground runs on for the racers to stop on.
    EXPECT_EQ(objects[6]["id"], "finish");
    EXPECT_EQ(objects[6]["position"], ordered_json::parse("[0, 0, 53]"));
    EXPECT_EQ(fields(4)["EndZ"], 30 + RUN_OUT) << "the last running ground, with its run-out";
    EXPECT_EQ(fields(4)["Length"], 30 + RUN_OUT);
    EXPECT_EQ(segment(4)["children"][0]["scale"][2], 30 + RUN_OUT) << "the ground drawn under it";
    EXPECT_EQ(fields(2)["EndZ"], 6) << "only the last segment runs on";
    EXPECT_TRUE(CheckLevel(ShippedData().string(), track, objects).empty());
}

TEST(TrackCheck, RefusesALevelThatWouldBreakInTheGame) {
    const DataFolder data;
    const auto themes = ReadThemes(data.Themes());
    const std::string two = R"({"kind": "running", "length": 10}, {"kind": "running", "length": 30})";
    struct Case {
        const char* What;
        std::string Text;
        void (*Break)(ordered_json& objects);
        std::string Said;
    };
    const Case cases[] = {
        {"a gap along the track", TrackText(two), [](ordered_json& o) { o[2]["position"][2] = 12; },
         "/segments/1: leaves a gap along the track"},
        {"segments on top of each other", TrackText(two), [](ordered_json& o) { o[2]["position"][2] = 6; },
         "/segments/1: overlaps the segment before by 5 units"},
        {"a climb without its top",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb", "height": 2},
             {"kind": "running", "length": 30})"),
         [](ordered_json& o) { o[2]["behaviours"][0]["fields"].erase("FinalPoint"); },
         "/segments/1: has no FinalPoint"},
        {"a gap that lands on water",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "fly", "length": 8},
             {"kind": "water", "length": 10}, {"kind": "running", "length": 30})"),
         nullptr, "/segments/2: follows a gap but is not running ground"},
        {"crates within the sensor's reach", TrackText(R"({"kind": "running", "length": 10},
             {"kind": "obstacles", "length": 6, "rows": 3}, {"kind": "running", "length": 30})"),
         nullptr,
         "/segments/1: the racers' sensor (reach 1.65) finds the first crate 0.9 units into the field"},
        {"a finish past the end", TrackText(two, std::string(RACERS) + R"(, "finish": 40)"), nullptr,
         "/finish: the finish line (z 50) is not on the last segment"},
        {"two players", TrackText(two, R"("racers": [{"player": true, "x": 0}, {"player": true, "x": 1.6}])"),
         nullptr, "/racers: more than one racer is the player"},
        {"a racer off the track",
         TrackText(two, R"("racers": [{"player": true, "x": 0}, {"x": 5, "color": "red"}])"), nullptr,
         "/racers/1: starts off the track (x 5, z 1)"},
        {"two racers in one colour",
         TrackText(two, R"("racers": [{"player": true, "x": 0}, {"x": 1.6, "color": "yellow"}])"), nullptr,
         "/racers/1: has the colour of another racer"},
        {"a piece that is not there", TrackText(two),
         [](ordered_json& o) { o[1]["children"][0]["template"] = "track/nothing.json"; },
         ": uses the template track/nothing.json"},
        {"a climb onto water", TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb", "height": 2},
             {"kind": "water", "length": 10}, {"kind": "running", "length": 30})"),
         nullptr, "/segments/2: follows a climb but is not running ground"},
        {"a climb onto obstacles",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb", "height": 2},
             {"kind": "obstacles", "length": 12}, {"kind": "running", "length": 30})"),
         nullptr, "/segments/2: follows a climb but is not running ground"},
        {"a climb without the place to stand on top",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb", "height": 2},
             {"kind": "running", "length": 30})"),
         [](ordered_json& o) { o[2]["behaviours"][0]["fields"].erase("FinalUpPoint"); },
         "/segments/1: has no FinalUpPoint"},
        {"a gap without its landing",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "fly", "length": 8},
             {"kind": "running", "length": 30})"),
         [](ordered_json& o) {
             o[2]["behaviours"][0]["fields"]["FinalPoint"] = {{"ref", "nowhere"}};
         },
         "/segments/1: has no FinalPoint"},
        {"a track that starts in the water",
         TrackText(R"({"kind": "water", "length": 10}, {"kind": "running", "length": 30})"), nullptr,
         "/segments/0: the track starts with a WaterTerrain"},
        {"a segment that reaches two ahead", TrackText(R"({"kind": "running", "length": 10},
             {"kind": "running", "length": 4}, {"kind": "running", "length": 30})"),
         [](ordered_json& o) { o[1]["behaviours"][0]["fields"]["AdditionalAreaAfterTerrain"] = 5; },
         "/segments/2: overlaps segment 0, two before it"},
        {"no player", TrackText(two, R"("racers": [{"x": 0, "color": "red"}, {"x": 1.6, "color": "blue"}])"),
         nullptr, "/racers: no racer is the player"},
        {"two racers on one spot",
         TrackText(two, R"("racers": [{"player": true, "x": 0}, {"x": 0.5, "color": "red"}])"), nullptr,
         "/racers/1: starts on top of racer 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Track track = data.Read("level_x", c.Text);
        ordered_json objects = LayOutLevel(track, themes.at("meadow"));
        if (c.Break)
            c.Break(objects);
        const std::string said = Messages(CheckLevel(data.dir.Str(), track, objects));
        EXPECT_TRUE(Contains(said, c.Said)) << said;
    }
}

TEST(TrackTool, BuildMakesTheLevelAndListsItOnceInTrackOrder) {
    const DataFolder data;
    const std::string level = TrackText(R"({"kind": "running", "length": 10}, {"kind": "water", "length": 8},
        {"kind": "running", "length": 30})");
    // Written in reverse order, so that the sorted lists expected below cannot simply come from
    // the order in which the files were made.
    data.dir.Write("tracks/level_02.json", level);
    data.dir.Write("tracks/level_01.json", level);
    const auto built = data.Tool({"build", "--all"});
    ASSERT_EQ(built.ExitCode, 0) << built.Output;
    EXPECT_TRUE(Contains(built.Output, "levels/level_01: 3 segments, meadow theme")) << built.Output;
    const auto files = data.Snapshot();
    // Fatal checks, because the at() calls that follow throw on a missing file.
    ASSERT_TRUE(files.count("templates/levels/level_01.json"));
    ASSERT_TRUE(files.count("scenes/level_02.scene.json"));
    EXPECT_LT(files.at("templates/levels/level_01.json").size(), 15000u);
    const auto collection = nlohmann::json::parse(files.at("assets/levels/levels_collection.json"));
    EXPECT_EQ(collection["fields"]["Levels"],
              nlohmann::json::parse(R"(["levels/level_01", "levels/level_02"])"));
    EXPECT_EQ(collection["fields"]["_overfillStrategy"], "Shuffled") << "the other fields stay";
    const auto scenes = nlohmann::json::parse(files.at("assets/levels/additive_levels.json"));
    EXPECT_EQ(scenes["fields"]["SceneNames"], nlohmann::json::parse(R"(["level_01", "level_02"])"));
    const auto catalogue = nlohmann::json::parse(files.at("catalogue.json"))["addresses"];
    EXPECT_EQ(catalogue["levels/level_02"], "templates/levels/level_02.json");
    // An entry that has nothing to do with levels must survive the rewriting of the catalogue.
    EXPECT_EQ(catalogue["samples/marker"], "templates/samples/marker.json");

    // Builds a single track that is already built and listed. Zero files written means the tool
    // left matching files alone and did not list the level twice.
    const auto again = data.Tool({"build", (data.dir.Path() / "tracks/level_02.json").string()});
    EXPECT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_TRUE(Contains(again.Output, "0 files written")) << again.Output;
    EXPECT_EQ(data.Snapshot(), files) << "a second run changes nothing";

    const auto checked = data.Tool({"check", "--all"});
    EXPECT_EQ(checked.ExitCode, 0) << checked.Output;
    // Still valid JSON, but no longer what the track produces, so the check has to compare the
    // contents and not just look for the file.
    data.dir.Write("templates/levels/level_01.json", "{}");
    const auto stale = data.Tool({"check", "--all"});
    EXPECT_EQ(stale.ExitCode, 1);
    EXPECT_TRUE(
        Contains(stale.Output, "level_01.json: /: the level's template or scene is missing or not made"))
        << stale.Output;
}

TEST(TrackTool, ABadTrackLeavesEveryDataFileAsItWas) {
    const DataFolder data;
    data.dir.Write("tracks/level_01.json", TrackText(R"({"kind": "running", "length": 10},
        {"kind": "running", "length": 30})"));
    // Starts from a folder with one good level already built, so a failed build has finished files
    // and lists it could spoil.
    ASSERT_EQ(data.Tool({"build", "--all"}).ExitCode, 0);
    const auto before = data.Snapshot();
    struct Case {
        const char* What;
        std::string Text;
        // 2 when the track file cannot be read as a track, 1 when it reads well but its level
        // fails the check.
        int Exit;
        const char* Said;
    };
    const Case cases[] = {
        {"a file the reader refuses", R"({"theme": "meadow", "segments": 3})", 2,
         "/segments: expected a list"},
        {"a level that would break",
         TrackText(R"({"kind": "running", "length": 10}, {"kind": "climb", "height": 2})"), 1,
         "/segments/1: the track ends with a ClimbTerrain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string bad = data.dir.Write("tracks/level_02.json", c.Text);
        // The bad track file itself is the only permitted difference; anything the tool wrote
        // before giving up, even for the good level, would show in the comparison.
        auto expected = before;
        expected["tracks/level_02.json"] = c.Text;
        const auto run = data.Tool({"build", "--all"});
        EXPECT_EQ(run.ExitCode, c.Exit) << run.Output;
        EXPECT_TRUE(Contains(run.Output, c.Said)) << run.Output;
        EXPECT_EQ(data.Snapshot(), expected);
        // Returns the folder to the state held in before, which the next case builds its
        // expectation on.
        fs::remove(bad);
    }
}

TEST(TrackTool, EveryShippedLevelPassesTheCheck) {
    const auto run = testing_support::RunProcess(
        SB_LEVEL_TOOL, {"check", "--all", "--data", ShippedData().string()}, {}, 120);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The count is fixed here, so adding or removing a shipped level means changing this number.
    // It also keeps the test from passing when the tool finds no levels.
    EXPECT_TRUE(Contains(run.Output, "24 levels checked, 0 with problems")) << run.Output;
}

TEST(TrackTool, ABuildThatCannotWriteEveryFileWritesNone) {
    const DataFolder data;
    data.dir.Write("tracks/level_01.json", TrackText(R"({"kind": "running", "length": 10},
        {"kind": "running", "length": 30})"));
    const auto before = data.Snapshot();
    // The level's template cannot take its place (a folder stands there); its scene comes first.
    fs::create_directories(data.dir.Path() / "templates/levels/level_01.json");
    const auto run = data.Tool({"build", "--all"});
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "cannot replace")) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "nothing written")) << run.Output;
    EXPECT_EQ(data.Snapshot(), before) << "no scene, no catalogue entry, no list naming the level";
    for (const auto& e : fs::recursive_directory_iterator(data.dir.Path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary left behind: " << e.path();
}

TEST(AtomicFile, AFileChangedSinceItWasReadIsNotWrittenOver) {
    testing_support::TempDir dir;
    const std::string file = dir.Write("table.json", "{\"edited\": \"by the designer\"}");
    EXPECT_TRUE(Contains(ReplaceFileContents(file, "{\"by\": \"the tool\"}", std::string("{}")),
                         "it changed since it was read"));
    EXPECT_EQ(Slurp(file), "{\"edited\": \"by the designer\"}");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
        << "no temporary left";
    EXPECT_EQ(ReplaceFileContents(file, "{\"by\": \"the tool\"}", Slurp(file)), "");
    EXPECT_EQ(Slurp(file), "{\"by\": \"the tool\"}");
}
