// switchback-level balance: how a race's report is read and how bounded times make a median, in
// the library; the command itself through the built tool and game on the shipped levels.
#include "common/game_process.h"
#include "common/temp_dir.h"
#include "switchback-level/balance_slope.h"
#include "switchback-level/balance_table.h"
#include "switchback-level/race_process.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace switchback_level;
using Bound = Estimate::Bound;
using Result = RaceOutcome::Result;

namespace {

// SB_DATA_DIR wins; without it the relative path "data" works only from a working directory that
// holds that folder.
std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A report as the game writes it: the level spawned, the race started at 1.5 s, then `rest`.
std::string Report(const std::string& rest, const std::string& address = "levels/level_01") {
    return "{\"frame\":74,\"time\":1.2,\"event\":\"level_spawned\",\"address\":\"" + address +
           "\",\"level\":0}\n"
           "{\"frame\":90,\"time\":1.5,\"event\":\"state_entered\",\"level\":0,\"state\":\"GamePlayState\"}"
           "\n" +
           rest;
}

// Without `game` the tool finds the game next to itself, as in the build folder.
testing_support::ProcessResult Balance(std::vector<std::string> args, bool game = true) {
    // The test's own --data or --game come later and win.
    args.insert(args.begin(), {"balance", "--data=" + ShippedData()});
    if (game)
        args.insert(args.begin() + 1, "--game=" SWITCHBACK_EXE);
    return testing_support::RunProcess(SB_LEVEL_TOOL, args, {}, 120);
}

} // namespace

// Each case gives one report text to ReadRaceReport, with level_01 as the expected level and 120 s
// as the limit. The result follows the round_decided event, not the order in which racers came
// home.
TEST(BalanceReport, ReadsTheDecisionAndTheTimesFromTheRaceStart) {
    struct Case {
        const char* What;
        std::string Text;
        Result Is;
        std::optional<double> Player, Opponent;
        double DecidedAt;
        const char* Note;
    };
    // Expected times count from the race start at 1.5 s: the player home at 31.5 gives 30.0, the
    // opponent home at 32.5 gives 31.0.
    const std::string playerHome =
        "{\"frame\":1900,\"time\":31.5,\"event\":\"racer_finished\",\"first\":true,"
        "\"player\":true,\"racer\":\"Player\"}\n";
    const std::string opponentHome =
        "{\"frame\":1950,\"time\":32.5,\"event\":\"racer_finished\",\"first\":false,"
        "\"player\":false,\"racer\":\"Opponent 2\"}\n";
    // A decision at 33.5 gives 32.0. The undecided race takes the 120 s limit as its decision
    // time, while the failed ones have 0.0. The half-written last line must be ignored instead of
    // spoiling the events before it, and an opponent who comes home after the decision leaves the
    // opponent time empty.
    const Case cases[] = {
        {"won, an opponent home before the decision",
         Report(playerHome + opponentHome +
                "{\"frame\":2020,\"time\":33.5,\"event\":\"round_decided\",\"won\":true}\n"),
         Result::Won, 30.0, 31.0, 32.0, ""},
        {"lost, the player not home; a cut-off last line",
         Report(opponentHome +
                "{\"frame\":2070,\"time\":34.5,\"event\":\"round_decided\",\"won\":false}\n{\"fra"),
         Result::Lost, std::nullopt, 31.0, 33.0, ""},
        {"finishes after the decision do not count",
         Report(playerHome + "{\"frame\":2020,\"time\":33.5,\"event\":\"round_decided\",\"won\":true}\n" +
                opponentHome),
         Result::Won, 30.0, std::nullopt, 32.0, ""},
        {"no decision by the end of the run", Report(opponentHome), Result::Undecided, std::nullopt, 31.0,
         120.0, "not decided within 120 s"},
        {"another level", Report(playerHome, "levels/level_02"), Result::Failed, std::nullopt, std::nullopt,
         0.0, "the game played levels/level_02, not levels/level_01"},
        {"no race start",
         "{\"frame\":74,\"time\":1.2,\"event\":\"level_spawned\",\"address\":\"levels/"
         "level_01\",\"level\":0}\n",
         Result::Failed, std::nullopt, std::nullopt, 0.0, "the race never started"},
        {"no level", "", Result::Failed, std::nullopt, std::nullopt, 0.0, "spawned no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const RaceOutcome o = ReadRaceReport(c.Text, "levels/level_01", 120.0);
        EXPECT_EQ(o.What, c.Is);
        // An empty optional equals only another empty one, so a made-up time fails here. Exact
        // comparison works because the sample times are halves, which subtract without rounding.
        EXPECT_EQ(o.PlayerTime, c.Player);
        EXPECT_EQ(o.OpponentTime, c.Opponent);
        EXPECT_DOUBLE_EQ(o.DecidedAt, c.DecidedAt);
        EXPECT_TRUE(Contains(o.Note, c.Note)) << o.Note;
    }
}

// A bounded value stands for a time known only from one side. The median keeps the mark Exact as
// long as moving such values in their open direction cannot change it.
TEST(BalanceReport, AMedianIsBoundedOnlyWhereABoundedValueCanMoveIt) {
    const Estimate exact1{1, Bound::Exact}, exact2{2, Bound::Exact}, exact3{3, Bound::Exact};
    struct Case {
        std::vector<Estimate> Values;
        double Value;
        Bound Is;
    };
    // With four values the median is the mean of the middle two: 2 and 3 give 2.5. For 1 and two
    // values of at least 2, the true ones could be 5 and 6, making the median 5, so 2 is a lower
    // bound. For at most -2, 1 and 2, lowering the first leaves 1 in the middle. In the last case
    // one value can pull the mean down and the other up, so its bound is Unknown.
    const Case cases[] = {
        {{exact3, exact1, exact2}, 2, Bound::Exact},
        {{exact1, exact2, exact3, {4, Bound::Exact}}, 2.5, Bound::Exact},
        // Values known only from below that already lie above the median cannot move it...
        {{exact1, exact2, {2.5, Bound::AtLeast}}, 2, Bound::Exact},
        // ...at or below it they can.
        {{exact1, {2, Bound::AtLeast}, {2, Bound::AtLeast}}, 2, Bound::AtLeast},
        {{{-2, Bound::AtMost}, {-2, Bound::AtMost}, exact1}, -2, Bound::AtMost},
        {{{-2, Bound::AtMost}, exact1, exact2}, 1, Bound::Exact},
        {{{-2, Bound::AtMost}, {2, Bound::AtLeast}}, 0, Bound::Unknown},
    };
    for (const Case& c : cases) {
        const auto median = Median(c.Values);
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(median);
        EXPECT_DOUBLE_EQ(median->Value, c.Value);
        EXPECT_EQ(median->Is, c.Is) << c.Value;
    }
    // No values give no median, not a zero that could pass for a result.
    EXPECT_FALSE(Median({}));
}

TEST(BalanceSlope, TheCrossingLiesBetweenThePointsAroundTheFirstFallBelowTheShare) {
    struct Case {
        const char* What;
        std::vector<SlopePoint> Points;
        double Share;
        Estimate Expected;
    };
    const Case cases[] = {
        {"a straight line between 10/10 at 0.5 and 0/10 at 1.0",
         {{0, 10, 10}, {0.5, 10, 10}, {1.0, 10, 0}},
         0.5,
         {0.75, Bound::Exact}},
        {"the first fall counts, not a later rise",
         {{0, 10, 10}, {0.4, 10, 4}, {0.8, 10, 6}, {1.2, 10, 0}},
         0.5,
         {0.4 * (5.0 / 6.0), Bound::Exact}},
        {"even a perfect player wins less", {{0, 10, 3}, {1, 10, 0}}, 0.5, {0, Bound::AtMost}},
        {"never falls so low within the search", {{0, 10, 10}, {4, 10, 9}}, 0.2, {4, Bound::AtLeast}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto found = Crossing(c.Points, c.Share, 4.0);
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->Value, c.Expected.Value, 1e-9);
        EXPECT_EQ(found->Is, c.Expected.Is);
    }
}

// A made-up game: the player wins when less late than the seed's threshold (seed s of 10: 0.5 +
// s / 10 s), finishing 0.1 s per tenth of a second ahead of or behind the best rival.
TEST(BalanceSlope, HalvingFindsTheSharesOfAKnownGameAndCountsCloseFinishesInTheBand) {
    BalancePlan plan;
    plan.Levels = {{1, "levels/a"}};
    plan.Seeds = ParseSeeds("1-10");
    plan.MaxLateness = 4.0;
    plan.Steps = 5;
    SlopeSearch search(plan);
    int rounds = 0;
    for (auto races = search.NextRaces(); !races.empty(); races = search.NextRaces(), ++rounds) {
        for (RaceRecord& race : races) {
            const double threshold = 0.5 + static_cast<double>(race.Seed) / 10.0;
            const double margin = threshold - race.Reaction; // above 0: the player ahead
            RaceOutcome& o = race.Outcome;
            o.What = margin > 0 ? Result::Won : Result::Lost;
            o.PlayerTime = 20.0;
            if (std::abs(margin) < 2.0)
                o.OpponentTime = 20.0 + margin;
            o.DecidedAt = 20.0 + std::min(0.0, margin) + 2.0;
        }
        search.Take(races);
    }
    EXPECT_EQ(rounds, 1 + plan.Steps);
    const SlopeLevel level = search.Result().at(0);
    EXPECT_EQ(level.PerfectWins, 10);
    ASSERT_TRUE(level.L50 && level.L80 && level.L20 && level.Span);
    // Wins fall from 10/10 at 0.6 s to 0/10 past 1.5 s, a tenth at each tenth of a second.
    EXPECT_NEAR(level.L80->Value, 0.8, 0.06);
    EXPECT_NEAR(level.L50->Value, 1.1, 0.06);
    EXPECT_NEAR(level.L20->Value, 1.4, 0.06);
    EXPECT_NEAR(*level.Span, 0.6, 0.1);
    // The band's grid races only (0.2, 0.45, 0.7, 0.95, 1.2 s), not the halvings between them.
    EXPECT_EQ(level.BandRounds, 50);
    int close = 0;
    for (double late : {0.2, 0.45, 0.7, 0.95, 1.2})
        for (int seed = 1; seed <= 10; ++seed)
            close += std::abs(0.5 + seed / 10.0 - late) <= CLOSE_SECONDS;
    EXPECT_EQ(level.Close, close);
    ASSERT_TRUE(level.Margin);
    EXPECT_EQ(level.Margin->Is, Bound::Exact);
    const nlohmann::json json = SlopeJson(search.Result(), search.Races());
    EXPECT_EQ(json["levels"][0]["perfect_wins"], 10);
    EXPECT_NEAR(json["levels"][0]["l50"]["value"].get<double>(), level.L50->Value, 1e-9);
    EXPECT_EQ(json["races"].size(), search.Races().size());
    const std::string svg = SlopeSvg(search.Result());
    EXPECT_TRUE(Contains(svg, "<svg") && Contains(svg, "<polyline") && Contains(svg, "</svg>"));
}

TEST(BalanceCommand, RacesShippedLevelsAndPrintsARowPerLevelAndReaction) {
    const auto run = Balance({"1", "3", "--reactions", "0,1.2,3", "--seeds", "1-2", "--jobs", "4"}, false);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // A perfect bot wins every round; one 1.2 s late still wins the first, teaching level, and one
    // 3 s late loses every round of the third.
    EXPECT_TRUE(Contains(run.Output, "    1  levels/level_01  0.00s     2/2")) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "    1  levels/level_01  1.20s     2/2")) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "    3  levels/level_03  0.00s     2/2")) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "    3  levels/level_03  3.00s     0/2")) << run.Output;
    EXPECT_TRUE(Contains(run.Output, "balance: 12/12 races")) << "the progress line";
}

// The address and the number 2 name the same level, and 3,5-6,5 expands to 3, 5, 6, 5. That leaves
// one level, one reaction and seeds 3, 5 and 6: one row with three rounds.
TEST(BalanceCommand, JsonHoldsTheRowsAndEveryRace) {
    // Named twice, a level or a seed is raced once.
    const auto run = Balance({"levels/level_02", "2", "--reactions=0.35", "--seeds=3,5-6,5", "--json"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    // The output holds the progress lines on stderr too; they have no braces.
    const std::size_t from = run.Output.find('{');
    ASSERT_NE(from, std::string::npos) << run.Output;
    // Cuts from the first brace to the last. With exceptions turned off, bad JSON gives a value
    // that is no object, so the next check fails and prints the output.
    const auto json =
        nlohmann::json::parse(run.Output.substr(from, run.Output.rfind('}') + 1 - from), nullptr, false);
    ASSERT_TRUE(json.is_object()) << run.Output;
    ASSERT_EQ(json["rows"].size(), 1u);
    const auto& row = json["rows"][0];
    EXPECT_EQ(row["level"], 2);
    EXPECT_EQ(row["address"], "levels/level_02");
    EXPECT_EQ(row["rounds"], 3);
    EXPECT_EQ(row["wins"], 3);
    EXPECT_GT(row["player_time"]["value"].get<double>(), 10.0);
    EXPECT_EQ(row["player_time"]["bound"], "exact");
    // An opponent still on the way has a time of at least the decision time, so the lead over them
    // is known only from below.
    EXPECT_EQ(row["margin"]["bound"], "at_least") << "the opponents were not home when the round was decided";
    std::vector<uint64_t> seeds;
    for (const auto& race : json["races"]) {
        seeds.push_back(race["seed"]);
        EXPECT_EQ(race["result"], "won");
    }
    // The order is compared as well: races are listed by rising seed here.
    EXPECT_EQ(seeds, (std::vector<uint64_t>{3, 5, 6}));
}

// Five seconds are too short for level 1 even without delay. That is a result and not a failure:
// the exit code stays 0, the round counts in 0/1, and both times print as lower bounds.
TEST(BalanceCommand, ARaceThatRunsOutOfTimeCountsAsLostWithANote) {
    const auto run = Balance({"1", "--reactions", "0", "--seeds", "1", "--time-limit", "5"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_TRUE(Contains(run.Output,
                         "0.00s     0/1    >5.00     >5.00        -  1 not decided in time, counted as lost"))
        << run.Output;
}

TEST(BalanceCommand, AGameThatCrashesOrFailsIsReportedAndCountedInNoRow) {
    testing_support::TempDir dir;
    struct Case {
        const char* Script;
        const char* Said;
    };
    // Shell scripts take the game's place. The first kills its own shell with SIGSEGV, which is
    // signal 11; the second writes an error and exits with 1, and the tool must pass that text on.
    const Case cases[] = {
        {"#!/bin/sh\nkill -SEGV $$\n", "the game crashed (signal 11)"},
        {"#!/bin/sh\necho 'error: bad game data: x.json: broken' >&2\nexit 1\n",
         "the game failed (exit 1): error: bad game data: x.json: broken"},
    };
    for (const Case& c : cases) {
        const std::string game = dir.Write("game.sh", c.Script);
        // The tool starts the script as a program, which needs the execute permission.
        std::filesystem::permissions(game, std::filesystem::perms::owner_all);
        const auto run = Balance({"2", "--reactions", "0", "--seeds", "1-2", "--game", game});
        EXPECT_EQ(run.ExitCode, 1) << run.Output;
        // Failed races add neither wins nor rounds, hence 0/0 and not 0/2; a count of 2 would read
        // as two lost rounds.
        EXPECT_TRUE(Contains(run.Output, "    2  levels/level_02  0.00s     0/0")) << run.Output;
        EXPECT_TRUE(Contains(run.Output, "2 races failed and counted in no row:\n"
                                         "  level 2 levels/level_02, late 0.00s, seed 1: " +
                                             std::string(c.Said)))
            << run.Output;
    }
}

// Exit code 2 marks a command line that cannot be carried out, apart from the 1 for races that
// failed.
TEST(BalanceCommand, AWrongCommandLineSaysWhatIsWrongAndExits2) {
    testing_support::TempDir empty;
    // The values sit at or beyond the edges: 25 is one past the last level, 11 lies above the 10 s
    // limit, 20-1 runs backwards and 1,,2 has an empty piece. A nan needs its own case because it
    // compares false with both limits and can slip through a plain range check. The --data case
    // points at an empty folder.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"25"}, "no level 25: the levels collection has levels 1 to 24"},
        {{"0"}, "no level 0"},
        {{"levels/level_z"}, "no level 'levels/level_z' in the levels collection"},
        {{"--reactions", "0,fast"}, "--reactions needs seconds from 0 to 10"},
        {{"--reactions=11"}, "--reactions needs seconds from 0 to 10"},
        {{"--reactions=nan"}, "--reactions needs seconds from 0 to 10"},
        {{"--reactions="}, "--reactions needs seconds"},
        {{"--seeds", "20-1"}, "--seeds needs whole numbers and ranges"},
        {{"--seeds", "1,,2"}, "--seeds needs whole numbers and ranges"},
        {{"--seeds"}, "--seeds needs seeds"},
        {{"--jobs", "0"}, "--jobs needs a number of races at a time from 1 to 256, not '0'"},
        {{"--json=yes"}, "--json takes no value"},
        {{"--time-limit", "0"}, "--time-limit needs seconds from 1 to 3600"},
        {{"--fast"}, "unknown option --fast"},
        {{"--game", "/nonexistent/switchback"},
         "--game: '/nonexistent/switchback' is not a program that can be run"},
        {{"--data", empty.Str()}, "no levels collection at"},
    };
    for (const auto& [args, said] : cases) {
        const auto run = Balance(args);
        EXPECT_EQ(run.ExitCode, 2) << args[0] << ": " << run.Output;
        EXPECT_TRUE(Contains(run.Output, "switchback-level: balance: " + std::string(said)))
            << args[0] << ": " << run.Output;
    }
}
