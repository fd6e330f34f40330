#include "switchback-level/balance_slope.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace switchback_level {

namespace {

using Bound = Estimate::Bound;
using Result = RaceOutcome::Result;

constexpr double SHARES[] = {0.8, 0.5, 0.2};

// Lateness to the millisecond, so that a halving lands on a value raced once.
double Ms(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

bool InBand(double lateness) {
    return lateness >= CLOSE_BAND_LOW - 1e-9 && lateness <= CLOSE_BAND_HIGH + 1e-9;
}

std::string Seconds(const std::optional<Estimate>& e) {
    if (!e)
        return "-";
    char text[32];
    const char* mark = e->Is == Bound::AtLeast ? ">" : e->Is == Bound::AtMost ? "<" : "";
    std::snprintf(text, sizeof text, "%s%.2f", mark, e->Value);
    return text;
}

} // namespace

std::vector<double> SlopeSearch::Grid(double maxLateness) {
    std::vector<double> grid = {0.0};
    for (double l = CLOSE_BAND_LOW; l <= CLOSE_BAND_HIGH + 1e-9; l += 0.25)
        grid.push_back(Ms(l));
    for (double l = 1.6; l < 2.0 + 1e-9; l += 0.4)
        grid.push_back(Ms(l));
    for (double l = 2.5; l < maxLateness - 1e-9; l += 0.5)
        grid.push_back(Ms(l));
    grid.erase(std::remove_if(grid.begin(), grid.end(), [&](double l) { return l > maxLateness; }),
               grid.end());
    if (grid.back() < maxLateness)
        grid.push_back(Ms(maxLateness));
    return grid;
}

SlopeSearch::SlopeSearch(const BalancePlan& plan) : _plan(plan) {
}

std::vector<SlopePoint> SlopeSearch::PointsOf(const BalanceLevel& level) const {
    std::map<double, SlopePoint> points;
    for (const RaceRecord& race : _races) {
        if (race.Level.Number != level.Number || race.Outcome.What == Result::Failed)
            continue;
        SlopePoint& p = points[race.Reaction];
        p.Lateness = race.Reaction;
        ++p.Rounds;
        p.Wins += race.Outcome.What == Result::Won;
    }
    std::vector<SlopePoint> out;
    for (auto& [lateness, point] : points)
        out.push_back(point);
    return out;
}

std::optional<Estimate> Crossing(const std::vector<SlopePoint>& points, double share, double maxLateness) {
    auto rate = [](const SlopePoint& p) {
        return static_cast<double>(p.Wins) / p.Rounds;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].Rounds == 0 || rate(points[i]) >= share)
            continue;
        if (i == 0)
            return Estimate{points[i].Lateness, Bound::AtMost};
        const SlopePoint& lo = points[i - 1];
        const SlopePoint& hi = points[i];
        const double drop = rate(lo) - rate(hi);
        const double part = drop > 0 ? (rate(lo) - share) / drop : 0.5;
        return Estimate{lo.Lateness + part * (hi.Lateness - lo.Lateness), Bound::Exact};
    }
    if (points.empty())
        return std::nullopt;
    return Estimate{maxLateness, Bound::AtLeast};
}

std::vector<double> SlopeSearch::Midpoints(const BalanceLevel& level) const {
    const std::vector<SlopePoint> points = PointsOf(level);
    std::set<double> next;
    for (const double share : SHARES)
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (static_cast<double>(points[i].Wins) >= share * points[i].Rounds)
                continue;
            if (static_cast<double>(points[i - 1].Wins) >= share * points[i - 1].Rounds) {
                const double mid = Ms((points[i - 1].Lateness + points[i].Lateness) / 2.0);
                if (mid > points[i - 1].Lateness && mid < points[i].Lateness)
                    next.insert(mid);
            }
            break;
        }
    return {next.begin(), next.end()};
}

std::vector<RaceRecord> SlopeSearch::NextRaces() {
    std::vector<RaceRecord> races;
    if (_round > _plan.Steps)
        return races;
    for (const BalanceLevel& level : _plan.Levels) {
        const std::vector<double> lateness = _round == 0 ? Grid(_plan.MaxLateness) : Midpoints(level);
        for (const double l : lateness)
            for (const uint64_t seed : _plan.Seeds)
                races.push_back({level, l, seed, {}});
    }
    ++_round;
    if (races.empty())
        _round = _plan.Steps + 1;
    return races;
}

void SlopeSearch::Take(const std::vector<RaceRecord>& races) {
    _races.insert(_races.end(), races.begin(), races.end());
}

std::vector<SlopeLevel> SlopeSearch::Result() const {
    const std::vector<double> grid = Grid(_plan.MaxLateness);
    std::vector<SlopeLevel> out;
    for (const BalanceLevel& level : _plan.Levels) {
        SlopeLevel s;
        s.Level = level;
        s.Points = PointsOf(level);
        s.L80 = Crossing(s.Points, 0.8, _plan.MaxLateness);
        s.L50 = Crossing(s.Points, 0.5, _plan.MaxLateness);
        s.L20 = Crossing(s.Points, 0.2, _plan.MaxLateness);
        if (s.L80 && s.L20 && s.L80->Is == Bound::Exact && s.L20->Is == Bound::Exact)
            s.Span = s.L20->Value - s.L80->Value;
        std::vector<Estimate> margins;
        for (const RaceRecord& race : _races) {
            const RaceOutcome& o = race.Outcome;
            if (race.Level.Number != level.Number || o.What == Result::Failed)
                continue;
            if (race.Reaction == 0.0) {
                ++s.PerfectRounds;
                s.PerfectWins += o.What == Result::Won;
            }
            // Only the grid's races: the halvings crowd round the thresholds and would weigh them.
            if (!InBand(race.Reaction) || std::find(grid.begin(), grid.end(), race.Reaction) == grid.end())
                continue;
            ++s.BandRounds;
            const std::optional<Estimate> margin = MarginOf(o);
            if (!margin)
                continue;
            margins.push_back(*margin);
            // A bounded margin is beyond the two seconds the game waits: never close.
            s.Close += margin->Is == Bound::Exact && std::abs(margin->Value) <= CLOSE_SECONDS;
        }
        s.Margin = Median(margins);
        out.push_back(s);
    }
    return out;
}

std::string FormatSlopeTable(const std::vector<SlopeLevel>& levels, const std::vector<RaceRecord>& races) {
    std::size_t addressWidth = 7;
    for (const SlopeLevel& l : levels)
        addressWidth = std::max(addressWidth, l.Level.Address.size());
    std::string text = PadText("level", 5, true) + "  " + PadText("address", addressWidth, false) +
                       "  perfect     L80     L50     L20   span   margin  close\n";
    for (const SlopeLevel& l : levels) {
        char perfect[32], span[32], close[32];
        std::snprintf(perfect, sizeof perfect, "%d/%d", l.PerfectWins, l.PerfectRounds);
        if (l.Span)
            std::snprintf(span, sizeof span, "%.2f", *l.Span);
        else
            std::snprintf(span, sizeof span, "-");
        if (l.BandRounds > 0)
            std::snprintf(close, sizeof close, "%d%%",
                          static_cast<int>(std::lround(100.0 * l.Close / l.BandRounds)));
        else
            std::snprintf(close, sizeof close, "-");
        text += PadText(std::to_string(l.Level.Number), 5, true) + "  " +
                PadText(l.Level.Address, addressWidth, false) + PadText(perfect, 9, true) +
                PadText(Seconds(l.L80), 8, true) + PadText(Seconds(l.L50), 8, true) +
                PadText(Seconds(l.L20), 8, true) + PadText(span, 7, true) +
                PadText(EstimateText(l.Margin, true), 9, true) + PadText(close, 7, true) + "\n";
    }
    text += "\nperfect: rounds won switching at once. L80, L50, L20: seconds late at which the player's\n"
            "bot wins 80 %, 50 %, 20 % of its rounds (< even perfect play wins less, > it never falls so\n"
            "low); span: L20 less L80. margin: the median of the best rival's time less the player's,\n"
            "close: the share of rounds with the player within 1.5 s of the best rival, both over the\n"
            "races 0.2 to 1.2 s late (> at least, < at most: decided before the other racer finished).\n";
    return text + FailedRacesText(races);
}

nlohmann::json SlopeJson(const std::vector<SlopeLevel>& levels, const std::vector<RaceRecord>& races) {
    nlohmann::json out = {{"levels", nlohmann::json::array()}, {"races", RacesJson(races)}};
    for (const SlopeLevel& l : levels) {
        nlohmann::json points = nlohmann::json::array();
        for (const SlopePoint& p : l.Points)
            points.push_back({{"lateness", p.Lateness}, {"rounds", p.Rounds}, {"wins", p.Wins}});
        out["levels"].push_back(
            {{"level", l.Level.Number},
             {"address", l.Level.Address},
             {"perfect_rounds", l.PerfectRounds},
             {"perfect_wins", l.PerfectWins},
             {"l80", EstimateJson(l.L80)},
             {"l50", EstimateJson(l.L50)},
             {"l20", EstimateJson(l.L20)},
             {"span", l.Span ? nlohmann::json(*l.Span) : nlohmann::json(nullptr)},
             {"margin", EstimateJson(l.Margin)},
             {"band_rounds", l.BandRounds},
             {"close", l.Close},
             {"close_share", l.BandRounds > 0 ? nlohmann::json(static_cast<double>(l.Close) / l.BandRounds)
                                              : nlohmann::json(nullptr)},
             {"points", points}});
    }
    return out;
}

std::string SlopeSvg(const std::vector<SlopeLevel>& levels) {
    constexpr double W = 720, H = 360, LEFT = 56, RIGHT = 16, TOP = 36, BOTTOM = 48;
    double top = 1.0;
    for (const SlopeLevel& l : levels)
        for (const auto& e : {l.L80, l.L50, l.L20})
            if (e)
                top = std::max(top, e->Value);
    top = std::ceil(top * 2.0) / 2.0;
    const std::size_t n = std::max<std::size_t>(levels.size(), 2);
    auto x = [&](std::size_t i) {
        return LEFT + (W - LEFT - RIGHT) * static_cast<double>(i) / (n - 1);
    };
    auto y = [&](double s) {
        return TOP + (H - TOP - BOTTOM) * (1.0 - s / top);
    };
    char buf[256];
    std::string svg;
    std::snprintf(
        buf, sizeof buf,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
        "%.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
        W, H, W, H);
    svg += buf;
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"56\" y=\"20\" font-size=\"14\" font-weight=\"bold\">Lateness the bot can afford, "
           "by level: L50 (line) and the 80 % to 20 % wins band</text>\n";
    for (double s = 0; s <= top + 1e-9; s += 0.5) {
        std::snprintf(buf, sizeof buf,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#dddddd\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%.1f s</text>\n",
                      LEFT, y(s), W - RIGHT, y(s), LEFT - 6, y(s) + 4, s);
        svg += buf;
    }
    std::string band, upper, line, dots;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const SlopeLevel& l = levels[i];
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n", x(i),
                      H - BOTTOM + 16, l.Level.Number);
        svg += buf;
        if (l.L80 && l.L20) {
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(i), y(l.L20->Value));
            upper += buf;
        }
        if (l.L50) {
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(i), y(l.L50->Value));
            line += buf;
            std::snprintf(buf, sizeof buf, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"#c0392b\"/>\n",
                          x(i), y(l.L50->Value));
            dots += buf;
        }
    }
    for (std::size_t i = levels.size(); i-- > 0;)
        if (levels[i].L80 && levels[i].L20) {
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", x(i), y(levels[i].L80->Value));
            band += buf;
        }
    svg += "<polygon points=\"" + upper + band + "\" fill=\"#f5b7b1\" fill-opacity=\"0.6\"/>\n";
    svg += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\"/>\n" + dots;
    std::snprintf(
        buf, sizeof buf,
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">level</text>\n"
        "<text x=\"14\" y=\"%.1f\" transform=\"rotate(-90 14 %.1f)\" text-anchor=\"middle\">seconds "
        "late</text>\n",
        (LEFT + W - RIGHT) / 2, H - 10, (TOP + H - BOTTOM) / 2, (TOP + H - BOTTOM) / 2);
    svg += buf;
    svg += "</svg>\n";
    return svg;
}

} // namespace switchback_level
