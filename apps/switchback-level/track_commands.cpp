#include "platform/data/data_error.h"
#include "switchback-level/atomic_file.h"
#include "switchback-level/commands.h"
#include "switchback-level/level_registry.h"
#include "switchback-level/level_tool.h"
#include "switchback-level/track_build.h"
#include "switchback-level/track_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace switchback_level {

namespace {

namespace fs = std::filesystem;

// Once ReadArguments has returned true, Files holds at least one path and DataDir is not empty,
// and the commands rely on both.
struct TrackArguments {
    std::string DataDir;
    std::vector<std::string> Files;
    bool All = false;
};

// [--data DIR] TRACK... | --all: without --data the data folder is the one holding the tracks folder.
bool ReadArguments(const char* command, const std::vector<std::string>& arguments, TrackArguments& out,
                   CommandIo& io) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--all") {
            out.All = true;
        } else if (a == "--data" && i + 1 < arguments.size()) {
            // The ++i steps over the folder so that it is not taken for a track. A --data with
            // nothing after it fails the test above and ends as an unknown option.
            out.DataDir = arguments[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(io.Err, "switchback-level: %s: unknown option %s\n", command, a.c_str());
            return false;
        } else {
            out.Files.push_back(a);
        }
    }
    // True when both or neither of --all and track files are given; exactly one of them is wanted.
    if (out.All == !out.Files.empty()) {
        std::fprintf(io.Err, "switchback-level: usage: switchback-level %s [--data DIR] TRACK... | --all\n",
                     command);
        return false;
    }
    // Two parents up: data/tracks/river.json gives data. For tracks/river.json nothing is left,
    // and the next test turns that into the current folder.
    if (out.DataDir.empty())
        out.DataDir = out.All ? "data" : fs::path(out.Files[0]).parent_path().parent_path().string();
    if (out.DataDir.empty())
        out.DataDir = ".";
    if (out.All) {
        const fs::path folder = fs::path(out.DataDir) / "tracks";
        // With an error code the iterator does not throw on a missing folder. The loop then runs
        // zero times, and the message below serves for that and for a folder without tracks.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".json" && entry.path().filename() != "themes.json")
                out.Files.push_back(entry.path().string());
        if (error || out.Files.empty()) {
            std::fprintf(io.Err, "switchback-level: %s: no track files in %s\n", command,
                         folder.string().c_str());
            return false;
        }
    }
    // A folder is listed in no fixed order, so sorting by level name keeps the reports and the
    // names given to RegisterLevels in the same order from run to run.
    std::sort(out.Files.begin(), out.Files.end(), [](const std::string& a, const std::string& b) {
        return fs::path(a).stem() < fs::path(b).stem();
    });
    return true;
}

// One track with the texts made from it, kept in memory so that a build can look at the problems
// of the whole batch before its first write.
struct BuiltLevel {
    Track Source;
    std::string TemplateText, SceneText;
    std::vector<Problem> Problems;
};

// Reads every track and lays it out; a bad file stops everything before anything is written.
std::vector<BuiltLevel> BuildAll(const TrackArguments& args) {
    const auto themes = ReadThemes(args.DataDir + "/tracks/themes.json");
    std::vector<BuiltLevel> built;
    for (const std::string& file : args.Files) {
        BuiltLevel level{ReadTrackFile(file, themes), "", "", {}};
        // A level is named by its file's stem, so a/river.json and b/river.json, or one file given
        // twice, would end up in the same template and scene.
        for (const BuiltLevel& other : built)
            if (other.Source.Name == level.Source.Name)
                throw platform::DataError(file, "", "names the same level as " + other.Source.File);
        // The lookup cannot miss, because ReadTrackFile has already refused a theme that is not in
        // this map.
        const auto objects = LayOutLevel(level.Source, themes.at(level.Source.ThemeName));
        level.TemplateText = LevelTemplateText(level.Source, objects);
        level.SceneText = LevelSceneText(objects);
        level.Problems = CheckLevel(args.DataDir, level.Source, objects);
        built.push_back(std::move(level));
    }
    return built;
}

// The path is relative to the data folder. Build and check both take it from here and put DataDir
// in front, so they look at the same file.
std::string TemplatePath(const std::string& name) {
    return "templates/levels/" + name + ".json";
}
std::string ScenePath(const std::string& name) {
    return "scenes/" + name + ".scene.json";
}

// Lets a caller compare a file's text without first asking whether the file is there.
std::string TextOr(const std::string& file, const std::string& otherwise) {
    try {
        return ReadText(file);
    } catch (const platform::DataError&) {
        return otherwise;
    }
}

// Prints one line for each problem, such as "data/tracks/river.json: /segments/2: what (hint:
// hint)". A problem without a pointer concerns the whole file and is shown at "/".
void Report(CommandIo& io, const Track& track, const std::vector<Problem>& problems) {
    for (const Problem& p : problems)
        std::fprintf(io.Err, "%s: %s: %s%s%s\n", track.File.c_str(),
                     p.Pointer.empty() ? "/" : p.Pointer.c_str(), p.What.c_str(),
                     p.Hint.empty() ? "" : " (hint: ", p.Hint.empty() ? "" : (p.Hint + ")").c_str());
}

std::vector<std::string> Names(const std::vector<BuiltLevel>& built) {
    std::vector<std::string> names;
    for (const BuiltLevel& level : built)
        names.push_back(level.Source.Name);
    return names;
}

} // namespace

int BuildCommand(const std::vector<std::string>& arguments, CommandIo& io) {
    TrackArguments args;
    if (!ReadArguments("build", arguments, args, io))
        return EXIT_USAGE;
    std::map<std::string, std::string> writes;
    try {
        const std::vector<BuiltLevel> built = BuildAll(args);
        bool broken = false;
        for (const BuiltLevel& level : built) {
            Report(io, level.Source, level.Problems);
            broken = broken || !level.Problems.empty();
        }
        if (broken) {
            std::fprintf(io.Err, "switchback-level: build: nothing written\n");
            return EXIT_COMMAND_FAILED;
        }
        for (const BuiltLevel& level : built) {
            writes[TemplatePath(level.Source.Name)] = level.TemplateText;
            writes[ScenePath(level.Source.Name)] = level.SceneText;
        }
        for (auto& [file, text] : RegisterLevels(args.DataDir, Names(built), args.All))
            writes[file] = text;
        for (const BuiltLevel& level : built)
            std::fprintf(io.Out, "levels/%s: %zu segments, %s theme, %.1f KB\n", level.Source.Name.c_str(),
                         level.Source.Segments.size(), level.Source.ThemeName.c_str(),
                         level.TemplateText.size() / 1024.0);
    } catch (const platform::DataError& e) {
        std::fprintf(io.Err, "switchback-level: build: %s\n", e.what());
        return EXIT_USAGE;
    }
    // What the catalogue and the lists name goes in place first, the catalogue before the lists
    // that name its addresses: a kill between two renames leaves no name of a missing file.
    const auto rank = [](const std::string& file) {
        return file.rfind("templates/", 0) == 0 || file.rfind("scenes/", 0) == 0 ? 0
               : file == CATALOGUE_FILE                                          ? 1
                                                                                 : 2;
    };
    std::vector<FileWrite> changes;
    for (int pass = 0; pass <= 2; ++pass)
        for (auto& [file, text] : writes) {
            const std::string path = args.DataDir + "/" + file;
            if (rank(file) != pass || TextOr(path, "\x01") == text)
                continue; // a second run changes nothing
            std::error_code ignored;
            fs::create_directories(fs::path(path).parent_path(), ignored);
            changes.push_back({path, text});
        }
    if (const std::string error = ReplaceFilesTogether(changes); !error.empty()) {
        std::fprintf(io.Err, "switchback-level: build: %s; nothing written\n", error.c_str());
        return EXIT_COMMAND_FAILED;
    }
    const std::size_t changed = changes.size();
    std::fprintf(io.Out, "%zu %s written\n", changed, changed == 1 ? "file" : "files");
    return EXIT_OK;
}

int CheckCommand(const std::vector<std::string>& arguments, CommandIo& io) {
    TrackArguments args;
    if (!ReadArguments("check", arguments, args, io))
        return EXIT_USAGE;
    try {
        // Not const, unlike in the build: the loop below adds its own findings to what CheckLevel
        // reported.
        std::vector<BuiltLevel> built = BuildAll(args);
        const auto registered = RegisterLevels(args.DataDir, Names(built), false);
        bool unregistered = false;
        for (auto& [file, text] : registered)
            if (TextOr(args.DataDir + "/" + file, "") != text)
                unregistered = true;
        int failed = 0;
        for (BuiltLevel& level : built) {
            const std::string& name = level.Source.Name;
            if (TextOr(args.DataDir + "/" + TemplatePath(name), "") != level.TemplateText ||
                TextOr(args.DataDir + "/" + ScenePath(name), "") != level.SceneText)
                level.Problems.push_back(
                    {"", "the level's template or scene is missing or not made from this file",
                     "run switchback-level build " + level.Source.File});
            // The registry's files are shared by the levels, so a difference there is reported on
            // each level checked: with three levels in the run, all three fail.
            if (unregistered)
                level.Problems.push_back({"", "not every level is in the catalogue and both level lists",
                                          "run switchback-level build"});
            Report(io, level.Source, level.Problems);
            // Counts levels, not problems: a level with three problems adds one.
            failed += level.Problems.empty() ? 0 : 1;
        }
        std::fprintf(io.Out, "%zu %s checked, %d with problems\n", built.size(),
                     built.size() == 1 ? "level" : "levels", failed);
        return failed ? EXIT_COMMAND_FAILED : EXIT_OK;
    } catch (const platform::DataError& e) {
        std::fprintf(io.Err, "switchback-level: check: %s\n", e.what());
        return EXIT_USAGE;
    }
}

} // namespace switchback_level
