#pragma once
// What `balance` is asked to race: the levels, the player bot's reactions, the seeds, and where
// the game program and its data are. Read from the command line; a wrong one is a BalanceUsageError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace switchback_level {

// A wrong command line or a game that cannot be found: exit 2.
class BalanceUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BalanceLevel {
    int Number = 0;      // from 1, as the player sees it
    std::string Address; // in the asset catalogue
    bool operator==(const BalanceLevel&) const = default;
};

struct BalancePlan {
    std::vector<BalanceLevel> Levels;
    // Given: one row per level and reaction. Not given: the slope search (balance_slope.h).
    std::vector<double> Reactions;
    bool FixedReactions = false;
    std::vector<uint64_t> Seeds;
    double MaxLateness = 4.0; // the slope search looks from 0 to this many seconds late
    int Steps = 4;            // halvings of each bracket the grid leaves
    std::string Svg;          // where the slope search draws its curve, if anywhere
    unsigned Jobs = 1;
    bool Json = false;
    double TimeLimit = 120.0; // seconds of race before a round that is still open counts as lost
    std::string GameProgram;
    std::string DataDir;
};

constexpr const char* LEVELS_COLLECTION_FILE = "assets/levels/levels_collection.json";

// Without --game the game program is looked for next to this program.
BalancePlan ReadBalancePlan(const std::vector<std::string>& arguments);

// "0,0.35,1.2": seconds from 0 to 10, "." as the decimal point. A value given twice is kept once.
std::vector<double> ParseReactions(const std::string& text);
// "1-20", "3", "1,4,10-12": whole numbers; a range runs from its low end to its high end. A seed
// given twice is kept once.
std::vector<uint64_t> ParseSeeds(const std::string& text);

} // namespace switchback_level
