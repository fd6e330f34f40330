#pragma once
// The slope search of `balance`: per level, the lateness at which the player's bot wins 80 %, 50 %
// (L50) and 20 % of its rounds, found by racing a grid of lateness and then halving the bracket in
// which the win rate first falls below each share; and, over the grid's races with the player
// 0.2 to 1.2 s late, the median margin and the share of close finishes. The search decides what to
// race next and reads what was raced; running the races is the command's.
#include "switchback-level/balance_plan.h"
#include "switchback-level/balance_table.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace switchback_level {

// The lateness of the races that measure the margins and the close finishes.
constexpr double CLOSE_BAND_LOW = 0.2, CLOSE_BAND_HIGH = 1.2;
// A close finish: the player within this many seconds of the best rival.
constexpr double CLOSE_SECONDS = 1.5;

struct SlopePoint {
    double Lateness = 0.0;
    int Rounds = 0, Wins = 0; // failed races are in no point
};

struct SlopeLevel {
    BalanceLevel Level;
    std::vector<SlopePoint> Points; // by lateness
    // Where the win rate falls below 80 %, 50 %, 20 %: at most 0 when even a perfect player wins
    // less often, at least the search's end when it never falls so low.
    std::optional<Estimate> L80, L50, L20;
    std::optional<double> Span; // L20 less L80, when both are found
    int PerfectRounds = 0, PerfectWins = 0;
    std::optional<Estimate> Margin; // median, over the close band's races
    int BandRounds = 0, Close = 0;
};

class SlopeSearch {
public:
    explicit SlopeSearch(const BalancePlan& plan);
    // The races of the next round (every level at once); empty when the search is over.
    std::vector<RaceRecord> NextRaces();
    // The outcomes of a round's races.
    void Take(const std::vector<RaceRecord>& races);
    std::vector<SlopeLevel> Result() const;
    const std::vector<RaceRecord>& Races() const { return _races; }

    // Lateness raced first on every level: the close band in quarter seconds, then wider steps.
    static std::vector<double> Grid(double maxLateness);

private:
    std::vector<double> Midpoints(const BalanceLevel& level) const;
    std::vector<SlopePoint> PointsOf(const BalanceLevel& level) const;

    BalancePlan _plan;
    int _round = 0;
    std::vector<RaceRecord> _races;
};

// Where a win rate falls below `share`, from points ordered by lateness: between the last point
// before the first one under it and that one, by a straight line between their rates.
std::optional<Estimate> Crossing(const std::vector<SlopePoint>& points, double share, double maxLateness);

std::string FormatSlopeTable(const std::vector<SlopeLevel>& levels, const std::vector<RaceRecord>& races);
nlohmann::json SlopeJson(const std::vector<SlopeLevel>& levels, const std::vector<RaceRecord>& races);
// L50 by level, with the band from the 80 % to the 20 % lateness: a picture for the docs.
std::string SlopeSvg(const std::vector<SlopeLevel>& levels);

} // namespace switchback_level
