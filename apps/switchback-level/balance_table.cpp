#include "switchback-level/balance_table.h"

#include <algorithm>
#include <cstdio>

namespace switchback_level {

namespace {

using Bound = Estimate::Bound;
using Result = RaceOutcome::Result;

bool Counted(const RaceOutcome& o) {
    return o.What != Result::Failed;
}

// A racer without a finish time was still on the way when the race was decided, so that moment is
// a lower bound: decided at 42.5 s gives "at least 42.5".
Estimate TimeOf(const std::optional<double>& finished, const RaceOutcome& o) {
    return finished ? Estimate{*finished, Bound::Exact} : Estimate{o.DecidedAt, Bound::AtLeast};
}

// Puts the bound's mark before the number, as in ">42.50"; with `sign` a plus is written too, as
// in ">+1.00". No estimate gives "-".
std::string Number(const std::optional<Estimate>& e, bool sign) {
    if (!e)
        return "-";
    const char* mark = e->Is == Bound::AtLeast   ? ">"
                       : e->Is == Bound::AtMost  ? "<"
                       : e->Is == Bound::Unknown ? "?"
                                                 : "";
    char text[32];
    std::snprintf(text, sizeof text, sign ? "%s%+.2f" : "%s%.2f", mark, e->Value);
    return text;
}

nlohmann::json JsonOf(const std::optional<Estimate>& e) {
    if (!e)
        return nullptr;
    // Indexed by the enum's value, so the names must stay in the order of Bound's members.
    static const char* names[] = {"exact", "at_least", "at_most", "unknown"};
    return {{"value", e->Value}, {"bound", names[static_cast<int>(e->Is)]}};
}

// An absent time is written as null, so the key is present in every entry.
nlohmann::json JsonOf(const std::optional<double>& seconds) {
    return seconds ? nlohmann::json(*seconds) : nlohmann::json(nullptr);
}

const char* ResultName(Result r) {
    switch (r) {
    case Result::Won:
        return "won";
    case Result::Lost:
        return "lost";
    case Result::Undecided:
        return "undecided";
    default:
        return "failed";
    }
}

// Text wider than the column is returned whole, never cut. The comparison comes before the
// subtraction because the sizes are unsigned and would wrap.
std::string Pad(const std::string& text, std::size_t width, bool right) {
    const std::string fill(text.size() < width ? width - text.size() : 0, ' ');
    return right ? fill + text : text + fill;
}

} // namespace

// The opponent's time less the player's: above 0 the player was ahead.
std::optional<Estimate> MarginOf(const RaceOutcome& o) {
    if (o.PlayerTime && o.OpponentTime)
        return Estimate{*o.OpponentTime - *o.PlayerTime, Bound::Exact};
    // The opponent needed at least until DecidedAt. With the player home at 30 s and the race
    // decided at 31 s, the margin is at least +1.
    if (o.What == Result::Won && o.PlayerTime)
        return Estimate{o.DecidedAt - *o.PlayerTime, Bound::AtLeast};
    // The mirror case: the player's unknown time is subtracted, so a later finish only lowers the
    // margin. With the opponent home at 30 s and the race decided at 31 s, it is at most -1.
    if (o.What == Result::Lost && o.OpponentTime)
        return Estimate{*o.OpponentTime - o.DecidedAt, Bound::AtMost};
    return std::nullopt; // undecided: nobody finished in time to compare
}

// Takes a copy, as it has to sort. Bounds are sorted by their value like exact numbers, and the
// result says in which direction the true median could lie.
std::optional<Estimate> Median(std::vector<Estimate> values) {
    if (values.empty())
        return std::nullopt;
    std::stable_sort(values.begin(), values.end(),
                     [](const Estimate& a, const Estimate& b) { return a.Value < b.Value; });
    // The two middle places: 5 values give 2 and 2, 4 values give 1 and 2, and their average is
    // the median in both cases.
    const std::size_t lo = (values.size() - 1) / 2, hi = values.size() / 2;
    // A value bounded from below can only move up: it moves the median if it sits at or under it.
    bool atLeast = false, atMost = false;
    // With 10, 12 and "at least 15" the median is exactly 12, since raising the last value leaves
    // the middle alone. With "at least 10", 12 and 15 it is "at least 12", since the first could
    // pass the middle. Upper bounds work the other way round, from `lo` upwards.
    for (std::size_t i = 0; i < values.size(); ++i) {
        atLeast |= i <= hi && values[i].Is == Bound::AtLeast;
        atMost |= i >= lo && values[i].Is == Bound::AtMost;
    }
    // With bounds of both kinds in reach the median could move either way, so nothing can be said
    // about its direction.
    const Bound is = atLeast && atMost ? Bound::Unknown
                     : atLeast         ? Bound::AtLeast
                     : atMost          ? Bound::AtMost
                                       : Bound::Exact;
    return Estimate{(values[lo].Value + values[hi].Value) / 2.0, is};
}

// Goes through all races for each level and reaction. A pair whose races all failed still gets its
// row, with 0 rounds and no medians.
std::vector<BalanceRow> Summarise(const BalancePlan& plan, const std::vector<RaceRecord>& races) {
    std::vector<BalanceRow> rows;
    for (const BalanceLevel& level : plan.Levels)
        for (const double reaction : plan.Reactions) {
            BalanceRow row;
            row.Level = level;
            row.Reaction = reaction;
            std::vector<Estimate> player, opponent, margin;
            for (const RaceRecord& race : races) {
                const RaceOutcome& o = race.Outcome;
                // Comparing doubles exactly works because PlannedRaces copies the reactions from
                // the same plan.
                if (race.Level.Number != level.Number || race.Reaction != reaction || !Counted(o))
                    continue;
                // An undecided race counts as a round but not as a win, so it weighs on the win
                // rate like a loss.
                ++row.Rounds;
                row.Wins += o.What == Result::Won;
                row.Undecided += o.What == Result::Undecided;
                player.push_back(TimeOf(o.PlayerTime, o));
                opponent.push_back(TimeOf(o.OpponentTime, o));
                // An undecided race may have no margin, so this list can be shorter than the other
                // two. The row's margin is the median of these differences, which need not equal
                // the difference of the two median times.
                if (const auto m = MarginOf(o))
                    margin.push_back(*m);
            }
            row.PlayerTime = Median(player);
            row.OpponentTime = Median(opponent);
            row.Margin = Median(margin);
            rows.push_back(row);
        }
    return rows;
}

std::string FormatTable(const std::vector<BalanceRow>& rows, const std::vector<RaceRecord>& races) {
    std::size_t addressWidth = 7;
    for (const BalanceRow& row : rows)
        addressWidth = std::max(addressWidth, row.Level.Address.size());
    std::string text = Pad("level", 5, true) + "  " + Pad("address", addressWidth, false) +
                       "   late    wins   player  opponent   margin\n";
    for (const BalanceRow& row : rows) {
        char late[32], wins[32];
        std::snprintf(late, sizeof late, "%.2fs", row.Reaction);
        std::snprintf(wins, sizeof wins, "%d/%d", row.Wins, row.Rounds);
        text += Pad(std::to_string(row.Level.Number), 5, true) + "  " +
                Pad(row.Level.Address, addressWidth, false) + Pad(late, 7, true) + Pad(wins, 8, true) +
                Pad(Number(row.PlayerTime, false), 9, true) + Pad(Number(row.OpponentTime, false), 10, true) +
                Pad(Number(row.Margin, true), 9, true);
        if (row.Undecided > 0)
            text += "  " + std::to_string(row.Undecided) + " not decided in time, counted as lost";
        text += "\n";
    }
    text += "\nlate: the player's bot switches form this long after the ground ahead changes. player,\n"
            "opponent: median seconds from the start to the finish (the opponent is the first one\n"
            "home); margin: the median of the opponent's time less the player's. > at least, < at most:\n"
            "the round was decided before the other racer finished.\n";
    return text + FailedRacesText(races);
}

std::string FailedRacesText(const std::vector<RaceRecord>& races) {
    std::string failures;
    int failed = 0;
    for (const RaceRecord& race : races)
        if (!Counted(race.Outcome)) {
            ++failed;
            char head[64];
            std::snprintf(head, sizeof head, ", late %.2fs, seed %llu: ", race.Reaction,
                          static_cast<unsigned long long>(race.Seed));
            failures += "  level " + std::to_string(race.Level.Number) + " " + race.Level.Address + head +
                        race.Outcome.Note + "\n";
        }
    if (failed == 0)
        return "";
    return "\n" + std::to_string(failed) + (failed == 1 ? " race" : " races") +
           " failed and counted in no row:\n" + failures;
}

nlohmann::json ToJson(const std::vector<BalanceRow>& rows, const std::vector<RaceRecord>& races) {
    nlohmann::json out = {{"rows", nlohmann::json::array()}, {"races", nlohmann::json::array()}};
    for (const BalanceRow& row : rows)
        out["rows"].push_back({{"level", row.Level.Number},
                               {"address", row.Level.Address},
                               {"reaction", row.Reaction},
                               {"rounds", row.Rounds},
                               {"wins", row.Wins},
                               {"undecided", row.Undecided},
                               {"player_time", JsonOf(row.PlayerTime)},
                               {"opponent_time", JsonOf(row.OpponentTime)},
                               {"margin", JsonOf(row.Margin)}});
    out["races"] = RacesJson(races);
    return out;
}

nlohmann::json RacesJson(const std::vector<RaceRecord>& races) {
    nlohmann::json out = nlohmann::json::array();
    for (const RaceRecord& race : races) {
        const RaceOutcome& o = race.Outcome;
        nlohmann::json entry = {{"level", race.Level.Number},
                                {"address", race.Level.Address},
                                {"reaction", race.Reaction},
                                {"seed", race.Seed},
                                {"result", ResultName(o.What)},
                                {"player_time", JsonOf(o.PlayerTime)},
                                {"opponent_time", JsonOf(o.OpponentTime)}};
        if (o.What != Result::Failed)
            entry["decided_at"] = o.DecidedAt;
        if (!o.Note.empty())
            entry["note"] = o.Note;
        out.push_back(entry);
    }
    return out;
}

std::string EstimateText(const std::optional<Estimate>& e, bool sign) {
    return Number(e, sign);
}

nlohmann::json EstimateJson(const std::optional<Estimate>& e) {
    return JsonOf(e);
}

std::string PadText(const std::string& text, std::size_t width, bool right) {
    return Pad(text, width, right);
}

} // namespace switchback_level
