#include "switchback-level/balance_plan.h"

#include "platform/data/data_files.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <unistd.h>

namespace switchback_level {

namespace {

namespace fs = std::filesystem;

// A level, reaction or seed named twice is raced once.
template <typename T> bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Empty pieces are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty piece.
// The number parsers refuse an empty piece, so a stray comma is an error and is not skipped.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(text.substr(start, comma - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Takes digits only, as from_chars accepts no blanks or plus sign, and no minus for an unsigned
// type. A number too large for 64 bits fails, and so does "12x", which leaves 12 in `out`; use
// `out` only when this returns true.
bool ParseWhole(const std::string& text, uint64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseDecimal(const std::string& text, double& out) {
    // The tool never changes the C locale, so "." is the decimal point whatever the machine's language.
    // Plain decimals only: strtod would also take hexadecimal, "inf" and "nan".
    if (text.empty() || text.find_first_not_of("0123456789.+-eE") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The character check lets "1.2.3" and "1-2" through, but strtod stops early on them, so the
    // end has to be the end of the text. "1e999" passes as infinity; the callers' range checks
    // turn it away.
    return end == text.c_str() + text.size();
}

std::vector<std::string> ReadCollection(const std::string& dataDir) {
    const std::string path = (fs::path(dataDir) / LEVELS_COLLECTION_FILE).string();
    const auto text = platform::ReadTextFile(path);
    if (!text)
        throw BalanceUsageError("no levels collection at '" + path +
                                "'; name the data folder with --data DIR");
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded())
        throw BalanceUsageError(path + ": not valid JSON");
    const nlohmann::json* levels = nullptr;
    if (document.is_object() && document.contains("fields") && document["fields"].is_object() &&
        document["fields"].contains("Levels"))
        levels = &document["fields"]["Levels"];
    if (!levels || !levels->is_array() || levels->empty())
        throw BalanceUsageError(path + ": /fields/Levels: expected a list of level addresses");
    std::vector<std::string> addresses;
    for (const auto& address : *levels) {
        if (!address.is_string())
            throw BalanceUsageError(path + ": /fields/Levels: expected level addresses, found " +
                                    platform::DescribeJson(address));
        addresses.push_back(address.get<std::string>());
    }
    return addresses;
}

BalanceLevel FindLevel(const std::string& name, const std::vector<std::string>& collection) {
    uint64_t number = 0;
    // A name made of digits is taken as a level number and not looked up as an address. Numbers
    // start at 1, so "12" picks collection[11].
    if (ParseWhole(name, number)) {
        if (number < 1 || number > collection.size())
            throw BalanceUsageError("no level " + name + ": the levels collection has levels 1 to " +
                                    std::to_string(collection.size()));
        return {static_cast<int>(number), collection[number - 1]};
    }
    // If an address is listed twice, the first place gives the number.
    for (std::size_t i = 0; i < collection.size(); ++i)
        if (collection[i] == name)
            return {static_cast<int>(i + 1), name};
    throw BalanceUsageError("no level '" + name +
                            "' in the levels collection: name a level by its number or its catalogue "
                            "address, e.g. " +
                            collection.front());
}

// The game program built or installed next to this tool.
std::string FindGame() {
    std::error_code ignored;
    const fs::path tool = fs::canonical("/proc/self/exe", ignored);
    const fs::path folder = tool.parent_path();
    // Tried in order: the tool's own folder, then a folder "switchback" beside it. A tool in
    // build/tool finds build/switchback/switchback.
    for (const fs::path& candidate :
         {folder / "switchback", folder.parent_path() / "switchback" / "switchback"})
        if (fs::is_regular_file(candidate, ignored) && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    throw BalanceUsageError("no game program 'switchback' next to this tool (" + folder.string() +
                            "); name it with --game PATH");
}

} // namespace

std::vector<double> ParseReactions(const std::string& text) {
    std::vector<double> reactions;
    for (const std::string& piece : SplitCommas(text)) {
        double seconds = 0;
        if (!ParseDecimal(piece, seconds) || seconds < 0.0 || seconds > 10.0)
            throw BalanceUsageError("--reactions needs seconds from 0 to 10 separated by commas, like "
                                    "0,0.35,1.2, not '" +
                                    text + "'");
        if (!Contains(reactions, seconds))
            reactions.push_back(seconds);
    }
    return reactions;
}

std::vector<uint64_t> ParseSeeds(const std::string& text) {
    std::vector<uint64_t> seeds;
    std::set<uint64_t> seen;
    for (const std::string& piece : SplitCommas(text)) {
        const auto dash = piece.find('-');
        uint64_t low = 0, high = 0;
        const bool read = dash == std::string::npos ? ParseWhole(piece, low) && ParseWhole(piece, high)
                                                    : ParseWhole(piece.substr(0, dash), low) &&
                                                          ParseWhole(piece.substr(dash + 1), high);
        if (!read || low > high || high - low >= 100000)
            throw BalanceUsageError("--seeds needs whole numbers and ranges separated by commas, like 1-20 "
                                    "or 1,5,9-12, not '" +
                                    text + "'");
        for (uint64_t seed = low;; ++seed) {
            if (seen.insert(seed).second)
                seeds.push_back(seed);
            if (seed == high)
                break;
        }
    }
    return seeds;
}

BalancePlan ReadBalancePlan(const std::vector<std::string>& arguments) {
    BalancePlan plan;
    plan.Reactions = {0.0, 0.35, 0.6, 0.8, 1.2};
    plan.Seeds = ParseSeeds("1-8");
    bool seedsGiven = false;
    plan.Jobs = std::max(1u, std::thread::hardware_concurrency());
    plan.DataDir = "data";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        if (option.size() < 2 || option[0] != '-') {
            names.push_back(option);
            continue;
        }
        std::string value;
        bool hasValue = false;
        if (const auto eq = option.find('='); eq != std::string::npos) {
            value = option.substr(eq + 1);
            option = option.substr(0, eq);
            hasValue = true;
        }
        auto need = [&](const char* what) {
            if (!hasValue) {
                if (i + 1 >= arguments.size())
                    throw BalanceUsageError(option + " needs " + what);
                value = arguments[++i];
            }
        };
        if (option == "--json") {
            if (hasValue)
                throw BalanceUsageError("--json takes no value");
            plan.Json = true;
        } else if (option == "--reactions") {
            need("seconds, like 0,0.35,1.2");
            plan.Reactions = ParseReactions(value);
            plan.FixedReactions = true;
        } else if (option == "--seeds") {
            need("seeds, like 1-20");
            plan.Seeds = ParseSeeds(value);
            seedsGiven = true;
        } else if (option == "--all") {
            if (hasValue)
                throw BalanceUsageError("--all takes no value");
        } else if (option == "--max-lateness") {
            need("seconds");
            if (!ParseDecimal(value, plan.MaxLateness) || plan.MaxLateness < 0.5 || plan.MaxLateness > 10.0)
                throw BalanceUsageError("--max-lateness needs seconds from 0.5 to 10, not '" + value + "'");
        } else if (option == "--steps") {
            need("a number of halvings");
            uint64_t steps = 0;
            if (!ParseWhole(value, steps) || steps > 10)
                throw BalanceUsageError("--steps needs a number of halvings from 0 to 10, not '" + value +
                                        "'");
            plan.Steps = static_cast<int>(steps);
        } else if (option == "--svg") {
            need("a file to draw the curve in");
            if (value.empty())
                throw BalanceUsageError("--svg needs a path");
            plan.Svg = value;
        } else if (option == "--jobs") {
            need("a number of races at a time");
            uint64_t jobs = 0;
            if (!ParseWhole(value, jobs) || jobs < 1 || jobs > 256)
                throw BalanceUsageError("--jobs needs a number of races at a time from 1 to 256, not '" +
                                        value + "'");
            plan.Jobs = static_cast<unsigned>(jobs);
        } else if (option == "--time-limit") {
            need("seconds");
            if (!ParseDecimal(value, plan.TimeLimit) || plan.TimeLimit < 1.0 || plan.TimeLimit > 3600.0)
                throw BalanceUsageError("--time-limit needs seconds from 1 to 3600, not '" + value + "'");
        } else if (option == "--game" || option == "--data") {
            need("a path");
            if (value.empty())
                throw BalanceUsageError(option + " needs a path");
            (option == "--game" ? plan.GameProgram : plan.DataDir) = value;
        } else {
            throw BalanceUsageError("unknown option " + option);
        }
    }
    if (plan.FixedReactions && !seedsGiven)
        plan.Seeds = ParseSeeds("1-20");
    if (plan.FixedReactions && !plan.Svg.empty())
        throw BalanceUsageError("--svg draws the slope search's curve; leave out --reactions");
    const std::vector<std::string> collection = ReadCollection(plan.DataDir);
    for (const std::string& name : names)
        if (BalanceLevel level = FindLevel(name, collection); !Contains(plan.Levels, level))
            plan.Levels.push_back(std::move(level));
    if (names.empty())
        for (std::size_t i = 0; i < collection.size(); ++i)
            plan.Levels.push_back({static_cast<int>(i + 1), collection[i]});
    if (plan.GameProgram.empty())
        plan.GameProgram = FindGame();
    else if (std::error_code ignored;
             !fs::is_regular_file(plan.GameProgram, ignored) || access(plan.GameProgram.c_str(), X_OK) != 0)
        throw BalanceUsageError("--game: '" + plan.GameProgram + "' is not a program that can be run");
    return plan;
}

} // namespace switchback_level
