#include "common/game_process.h"
#include "common/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using testing_support::ProcessResult;

namespace {

// A folder of asset files and the built tool to run on them.
struct Workbench {
    // One folder per Workbench, so a file left over from one case cannot show up in the listing of
    // the next.
    testing_support::TempDir dir;

    std::string Put(const std::string& name, const std::string& text) const { return dir.Write(name, text); }
    std::string Read(const std::string& name) const {
        // Binary mode keeps CRLF line ends as they are on disk, which the byte comparisons rely
        // on.
        std::ifstream in(dir.Path() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ProcessResult Run(const std::vector<std::string>& args) const {
        return testing_support::RunProcess(SB_LEVEL_TOOL, args, {}, 60);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // The order of directory entries is unspecified, so comparing the list directly suits
        // folders expected to hold a single file; with more, sort the names first.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

// A partial match, so a test pins the telling words of a message and leaves the rest free.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Each case runs the command twice on the same file. The first run fills _values from the range
// text; the second finds them already matching and must leave the file alone.
TEST(LevelTool, ValuesFromStringFillsTheTableAndLeavesEveryOtherByteAsItWas) {
    struct Case {
        const char* What;
        // Said needs only part of the output. The trailing space in "1 vector " matters: it would
        // not match a wrong plural such as "1 vectors".
        std::string Before, After, Said;
    };
    // In the range text a blank separates numbers, a comma is the decimal mark and a dot groups
    // thousands: "10 12,5 1.000 0,1" becomes 10, 12.5, 1000 and 0.1. A vector table takes one
    // vector per Y number, with x at 0 and the single Z number repeated: "1 2 3" with "0,5" gives
    // [0, 1, 0.5], [0, 2, 0.5] and [0, 3, 0.5]. Where _values is missing it is added after the
    // last field, in the file's own indent, line ends and separators. The odd spacing around 1.10
    // must survive.
    const Case cases[] = {
        {"a value table, two-space indent, the list on one line",
         "{\n"
         "  \"type\": \"UpgradableValue\",\n"
         "  \"fields\": {\n"
         "    \"_values\": [1, 2],\n"
         "    \"_valueIncreaseRate\":   1.10,\n"
         "    \"_valuesRange\": \"10 12,5 1.000 0,1\"\n"
         "  }\n"
         "}\n",
         "{\n"
         "  \"type\": \"UpgradableValue\",\n"
         "  \"fields\": {\n"
         "    \"_values\": [10.0, 12.5, 1000.0, 0.1],\n"
         "    \"_valueIncreaseRate\":   1.10,\n"
         "    \"_valuesRange\": \"10 12,5 1.000 0,1\"\n"
         "  }\n"
         "}\n",
         "_values filled with 4 numbers from _valuesRange"},
        {"a vector table, four-space indent, one vector a line",
         "{\n"
         "    \"type\": \"UpgradableVector\",\n"
         "    \"fields\": {\n"
         "        \"_values\": [\n"
         "            [1, 1, 1]\n"
         "        ],\n"
         "        \"_valueIncreaseRate\": [1, 1.05, 1.1],\n"
         "        \"_YValuesRange\": \"1 2 3\",\n"
         "        \"_ZValuesRange\": \"0,5\"\n"
         "    }\n"
         "}\n",
         "{\n"
         "    \"type\": \"UpgradableVector\",\n"
         "    \"fields\": {\n"
         "        \"_values\": [\n"
         "            [0.0, 1.0, 0.5],\n"
         "            [0.0, 2.0, 0.5],\n"
         "            [0.0, 3.0, 0.5]\n"
         "        ],\n"
         "        \"_valueIncreaseRate\": [1, 1.05, 1.1],\n"
         "        \"_YValuesRange\": \"1 2 3\",\n"
         "        \"_ZValuesRange\": \"0,5\"\n"
         "    }\n"
         "}\n",
         "_values filled with 3 vectors from _YValuesRange and _ZValuesRange"},
        {"no _values yet, tabs and CRLF line ends",
         "{\r\n\t\"type\": \"UpgradableValue\",\r\n\t\"fields\": {\r\n\t\t\"_valuesRange\": \"5 "
         "6\"\r\n\t}\r\n}\r\n",
         "{\r\n\t\"type\": \"UpgradableValue\",\r\n\t\"fields\": {\r\n\t\t\"_valuesRange\": \"5 6\",\r\n"
         "\t\t\"_values\": [5.0, 6.0]\r\n\t}\r\n}\r\n",
         "2 numbers"},
        {"a file on one line, with no fields object yet for the vector table's values",
         R"({"type": "UpgradableVector", "fields": {"_YValuesRange": "2", "_ZValuesRange": "-1e-2"}})",
         R"({"type": "UpgradableVector", "fields": {"_YValuesRange": "2", "_ZValuesRange": "-1e-2", )"
         R"("_values": [[0.0, 2.0, -0.01]]}})",
         "1 vector "},
        {"a compact file keeps its separators",
         R"({"type":"UpgradableValue","fields":{"_valuesRange":"1 2,5"}})",
         R"({"type":"UpgradableValue","fields":{"_valuesRange":"1 2,5","_values":[1.0,2.5]}})", "2 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Workbench bench;
        const std::string file = bench.Put("table.json", c.Before);
        const ProcessResult run = bench.Run({"values-from-string", file});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_TRUE(Contains(run.Output, c.Said)) << run.Output;
        EXPECT_EQ(bench.Read("table.json"), c.After);
        EXPECT_EQ(bench.Files(), std::vector<std::string>{"table.json"}) << "no temporary file left behind";

        // Running the command again must be harmless, so the numbers it wrote have to read back as
        // equal to those in the range text.
        const ProcessResult again = bench.Run({"values-from-string", file});
        EXPECT_EQ(again.ExitCode, 0) << again.Output;
        EXPECT_TRUE(Contains(again.Output, "nothing to change")) << again.Output;
        EXPECT_EQ(bench.Read("table.json"), c.After);
    }
}

// The entry with Min 0 moves to the front. The two with Min 10 keep their written order, "fast"
// before "also fast", so the sort must be stable. Text moves along unformatted: the extra blanks
// in "slow" and the line breaks in "also fast" stay, and "slow" does not gain the value fields it
// lacks.
TEST(LevelTool, SortOrdersTheEntriesByMinMovingEachEntrysTextAsItWasWritten) {
    Workbench bench;
    const std::string file = bench.Put("speed.json", "{\n"
                                                     "  \"type\": \"MappingRange\",\n"
                                                     "  \"fields\": {\n"
                                                     "    \"_entries\": [\n"
                                                     "      {\"Id\": \"fast\", \"Min\": 10, \"Max\": 20, "
                                                     "\"MinValue\": 1, \"MaxValue\": 3},\n"
                                                     "      {\"Id\": \"slow\",   \"Min\": 0, \"Max\": 10},\n"
                                                     "      {\n"
                                                     "        \"Id\": \"also fast\", \"Min\": 10,\n"
                                                     "        \"Max\": 30, \"MinValue\": 5, \"MaxValue\": 6\n"
                                                     "      }\n"
                                                     "    ]\n"
                                                     "  }\n"
                                                     "}\n");
    // Sets a definite mode before the sort, so the check after it notices if the rewritten file
    // came out with other permissions, as a newly created one could.
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    const ProcessResult run = bench.Run({"sort", file});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "3 entries")) << run.Output;
    EXPECT_EQ(bench.Read("speed.json"), "{\n"
                                        "  \"type\": \"MappingRange\",\n"
                                        "  \"fields\": {\n"
                                        "    \"_entries\": [\n"
                                        "      {\"Id\": \"slow\",   \"Min\": 0, \"Max\": 10},\n"
                                        "      {\"Id\": \"fast\", \"Min\": 10, \"Max\": 20, "
                                        "\"MinValue\": 1, \"MaxValue\": 3},\n"
                                        "      {\n"
                                        "        \"Id\": \"also fast\", \"Min\": 10,\n"
                                        "        \"Max\": 30, \"MinValue\": 5, \"MaxValue\": 6\n"
                                        "      }\n"
                                        "    ]\n"
                                        "  }\n"
                                        "}\n");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(bench.Files(), std::vector<std::string>{"speed.json"});

    // Sorting a sorted file must change nothing; an unstable order of the equal Min values could
    // show up here as well.
    const std::string sorted = bench.Read("speed.json");
    const ProcessResult again = bench.Run({"sort", file});
    EXPECT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_EQ(bench.Read("speed.json"), sorted);
}

TEST(LevelTool, AFailureLeavesTheFileByteForByteAndSaysWhatWasWrong) {
    struct Case {
        const char* What;
        const char* Command;
        std::string Text;
        int ExitCode;
        std::vector<std::string> Said;
    };
    const std::string value = "{\"type\": \"UpgradableValue\", \"fields\": {\"_values\": [7, 7, 7, 7], "
                              "\"_valuesRange\": \"1 2 x 4\"}}\n";
    const Case cases[] = {
        {"a bad number: the in-memory table is part filled, the file is not written",
         "values-from-string",
         value,
         1,
         {"table.json", "_valuesRange", "piece 3 \"x\"", "unchanged"}},
        {"an empty piece",
         "values-from-string",
         R"({"type": "UpgradableValue", "fields": {"_valuesRange": "1  2"}})",
         1,
         {"piece 2 (empty)"}},
        {"a bad number in the z text",
         "values-from-string",
         R"({"type": "UpgradableVector", "fields": {"_YValuesRange": "1", "_ZValuesRange": "1,2,3"}})",
         1,
         {"_ZValuesRange", "\"1,2,3\""}},
        {"a vector text with no number",
         "values-from-string",
         R"({"type": "UpgradableVector", "fields": {"_YValuesRange": "", "_ZValuesRange": "1"}})",
         1,
         {"_YValuesRange", "at least one number"}},
        {"sort on a value table",
         "sort",
         value,
         2,
         {"table.json", "/type", "a MappingRange", "UpgradableValue"}},
        {"values on another kind of asset",
         "values-from-string",
         R"({"type": "MoveConfig", "fields": {}})",
         2,
         {"an UpgradableValue or an UpgradableVector", "MoveConfig"}},
        {"an unknown type", "sort", R"({"type": "Nonesuch", "fields": {}})", 2, {"unknown type"}},
        {"not JSON", "sort", "{\"type\": \"MappingRange\",", 2, {"table.json", "not valid JSON"}},
        {"a number too large for a double",
         "sort",
         R"({"type": "MappingRange", "fields": {"_entries": [{"Id": "a", "Min": 1e400}]}})",
         2,
         {"table.json", "not valid JSON", "overflow"}},
        {"a field the type does not have",
         "values-from-string",
         R"({"type": "UpgradableValue", "fields": {"_value": [1]}})",
         2,
         {"/fields/_value", "no field"}},
        {"a field of the wrong kind",
         "values-from-string",
         R"({"type": "UpgradableValue", "fields": {"_values": "1 2"}})",
         2,
         {"/fields/_values", "a list"}},
        {"an entry of the wrong kind",
         "sort",
         R"({"type": "MappingRange", "fields": {"_entries": [{"Id": "a", "Min": "low"}]}})",
         2,
         {"/fields/_entries/0/Min", "a number"}},
        {"a value nested a hundred thousand deep, for values-from-string",
         "values-from-string",
         R"({"type": "UpgradableValue", "fields": {"_valuesRange": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}}",
         2,
         {"table.json: /fields/_valuesRange/0/0/", "nest deeper than 256 levels"}},
        {"a value nested a hundred thousand deep, for sort",
         "sort",
         R"({"type": "MappingRange", "fields": {"_entries": [{"Id": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}}",
         2,
         {"table.json: /fields/_entries/0/Id/0/", "nest deeper than 256 levels"}},
        {"a key given twice: which one would the tool keep?",
         "sort",
         R"({"type": "MappingRange", "fields": {"_entries": []}, "fields": {}})",
         2,
         {"table.json: /fields: at line 1, column 54: the key \"fields\" is given twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Workbench bench;
        const std::string file = bench.Put("table.json", c.Text);
        const ProcessResult run = bench.Run({c.Command, file});
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
        for (const std::string& part : c.Said)
            EXPECT_TRUE(Contains(run.Output, part)) << "'" << part << "' in: " << run.Output;
        EXPECT_EQ(bench.Read("table.json"), c.Text);
        EXPECT_EQ(bench.Files(), std::vector<std::string>{"table.json"});
    }
}

TEST(LevelTool, AWrongCommandLineExitsWithTwoAndHelpListsTheCommands) {
    Workbench bench;
    // A valid asset, so where this file is passed a refusal can come only from the command line.
    const std::string file = bench.Put("table.json", R"({"type": "MappingRange", "fields": {}})");
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Said;
    };
    // sort takes exactly one file: none and two both end in the usage line. A missing file counts
    // as a wrong command line too and gives 2. Asking for help is no error, so "sort --help" exits
    // with 0 although it names no file, while "sort" alone exits with 2.
    const Case cases[] = {
        {{}, 2, "no command"},
        {{"polish", file}, 2, "unknown command 'polish'"},
        {{"sort"}, 2, "usage: switchback-level sort FILE"},
        {{"sort", file, file}, 2, "usage: switchback-level sort FILE"},
        {{"sort", "--fast", file}, 2, "unknown option --fast"},
        {{"sort", (bench.dir.Path() / "missing.json").string()}, 2, "cannot read"},
        {{"--help"}, 0, "values-from-string FILE"},
        {{"sort", "--help"}, 0, "sort FILE"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = bench.Run(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output;
        // Help and error texts are looked for in the same output, so these cases do not tell which
        // stream a message went to.
        EXPECT_TRUE(Contains(run.Output, c.Said)) << run.Output;
    }
}
