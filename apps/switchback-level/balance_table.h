#pragma once
// What `balance` prints: per level and reaction, the wins out of the rounds and the medians of the
// player's time, the first opponent's time and the margin between them.
#include "switchback-level/balance_plan.h"
#include "switchback-level/race_process.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace switchback_level {

struct RaceRecord {
    BalanceLevel Level;
    double Reaction = 0.0;
    uint64_t Seed = 0;
    RaceOutcome Outcome;
};

// A number the race may only bound: a racer that had not finished when the round was decided took
// at least so long; a margin is then at least (or at most) what it was at the decision.
struct Estimate {
    enum class Bound { Exact, AtLeast, AtMost, Unknown };
    double Value = 0.0;
    Bound Is = Bound::Exact;
};

// The first opponent's time less the player's (above 0: the player was ahead), bounded when the
// round was decided before one of them finished; none for a round nobody finished.
std::optional<Estimate> MarginOf(const RaceOutcome& o);

// The median of `values`; bounded when a bounded value may move it.
std::optional<Estimate> Median(std::vector<Estimate> values);

struct BalanceRow {
    BalanceLevel Level;
    double Reaction = 0.0;
    int Rounds = 0, Wins = 0, Undecided = 0; // failed races are in no row
    std::optional<Estimate> PlayerTime, OpponentTime, Margin;
};

// One row per level and reaction of the plan, in its order.
std::vector<BalanceRow> Summarise(const BalancePlan& plan, const std::vector<RaceRecord>& races);

std::string FormatTable(const std::vector<BalanceRow>& rows, const std::vector<RaceRecord>& races);
nlohmann::json ToJson(const std::vector<BalanceRow>& rows, const std::vector<RaceRecord>& races);

// Pieces both of balance's outputs use: the failed races listed under a table (empty when none),
// every race as JSON, an estimate as "1.23", ">+2.00" or "-" and as {"value", "bound"}, and a
// column's padding.
std::string FailedRacesText(const std::vector<RaceRecord>& races);
nlohmann::json RacesJson(const std::vector<RaceRecord>& races);
std::string EstimateText(const std::optional<Estimate>& e, bool sign);
nlohmann::json EstimateJson(const std::optional<Estimate>& e);
std::string PadText(const std::string& text, std::size_t width, bool right);

} // namespace switchback_level
