#include "switchback-level/atomic_file.h"
#include "switchback-level/balance_plan.h"
#include "switchback-level/balance_slope.h"
#include "switchback-level/balance_table.h"
#include "switchback-level/commands.h"
#include "switchback-level/level_tool.h"
#include "switchback-level/race_process.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace switchback_level {

namespace {

namespace fs = std::filesystem;

// Shared between the signal handler and the race loop. A handler may do very little, so it stores
// to this atomic and leaves the rest to the loop.
std::atomic<bool> g_interrupted{false};

void Interrupt(int) {
    g_interrupted = true;
}

// The races' preference stores, reports and outputs; gone when the command ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the X's in this string, so afterwards it holds the real folder's
        // path.
        std::string pattern = (fs::temp_directory_path() / "switchback-balance-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder in " +
                                     fs::temp_directory_path().string());
        _path = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code is used so that a failed removal does not throw from a
        // destructor.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    // A copy would delete the folder in its destructor while the first object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Make(const std::string& name) const {
        fs::create_directories(_path / name);
        return (_path / name).string();
    }

private:
    fs::path _path;
};

// One line on stderr: rewritten in place on a terminal, else a new line every tenth of the work.
class Progress {
public:
    Progress(std::FILE* err, std::size_t total)
        : _err(err), _total(total), _terminal(isatty(fileno(err)) != 0) {}

    // Called on every pass of the race loop, so it drops repeats itself: on a terminal by
    // comparing the line, elsewhere by comparing tenths. With 40 races a log gets a line at 0,
    // then when 4, 8, 12 and so on are done.
    void Show(std::size_t done, std::size_t failed) {
        std::string line = "balance: " + std::to_string(done) + "/" + std::to_string(_total) + " races";
        if (failed > 0)
            line += ", " + std::to_string(failed) + " failed";
        if (_terminal) {
            if (line == _last)
                return;
            std::fprintf(_err, "\r%s\033[K", line.c_str());
            std::fflush(_err);
        } else {
            // No races at all counts as complete, which also avoids a division by zero.
            const std::size_t tenth = _total == 0 ? 10 : done * 10 / _total;
            if (tenth == _shownTenth)
                return;
            _shownTenth = tenth;
            std::fprintf(_err, "%s\n", line.c_str());
        }
        _last = line;
    }
    void Finish(double seconds, unsigned jobs) {
        // Clears the progress line so the closing line does not land on its remains.
        if (_terminal && !_last.empty())
            std::fputs("\r\033[K", _err);
        std::fprintf(_err, "balance: %zu %s in %.1f s, %u at a time\n", _total,
                     _total == 1 ? "race" : "races", seconds, jobs);
    }

private:
    std::FILE* _err;
    std::size_t _total;
    bool _terminal;
    // No real tenth has this value, so the first call prints even when nothing is done yet.
    std::size_t _shownTenth = static_cast<std::size_t>(-1);
    std::string _last;
};

// Seeds vary fastest, then reactions, then levels: 2 levels, 5 reactions and 20 seeds make 200
// records, the first 20 for one level and one reaction. Outcomes start out empty.
std::vector<RaceRecord> PlannedRaces(const BalancePlan& plan) {
    std::vector<RaceRecord> races;
    for (const BalanceLevel& level : plan.Levels)
        for (const double reaction : plan.Reactions)
            for (const uint64_t seed : plan.Seeds)
                races.push_back({level, reaction, seed, {}});
    return races;
}

// Runs every race, `plan.Jobs` at a time; false when interrupted.
bool RunRaces(const BalancePlan& plan, std::vector<RaceRecord>& races, std::FILE* err) {
    // Declared before `running`, so it is destroyed after it: the race objects are gone before
    // their folders are deleted.
    const ScratchFolder scratch;
    const std::string dataDir = fs::absolute(plan.DataDir).string();
    Progress progress(err, races.size());
    const auto began = std::chrono::steady_clock::now();
    std::deque<std::pair<std::size_t, std::unique_ptr<RaceProcess>>> running;
    std::size_t next = 0, done = 0, failed = 0;
    while ((next < races.size() || !running.empty()) && !g_interrupted) {
        // Fills the free places before polling. With 4 jobs and 10 races the first pass starts
        // races 0 to 3, and each one that ends makes room for another on the next pass.
        while (next < races.size() && running.size() < plan.Jobs) {
            const RaceRecord& race = races[next];
            RaceSetup setup{
                plan.GameProgram, dataDir,   race.Level.Number, race.Level.Address,
                race.Reaction,    race.Seed, plan.TimeLimit,    scratch.Make("race-" + std::to_string(next))};
            running.emplace_back(next++, std::make_unique<RaceProcess>(std::move(setup)));
        }
        // Races may end in any order, so each carries its index and its outcome goes to that
        // record. erase returns the following item, which is why the iterator is advanced only for
        // races still going.
        for (auto it = running.begin(); it != running.end();) {
            if (!it->second->Poll()) {
                ++it;
                continue;
            }
            races[it->first].Outcome = it->second->Outcome();
            failed += races[it->first].Outcome.What == RaceOutcome::Result::Failed;
            ++done;
            it = running.erase(it);
        }
        progress.Show(done, failed);
        // A short rest between polls keeps the loop from using a whole processor just to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (g_interrupted)
        return false;
    // Reports the number that could really run together: 3 races with 8 jobs were 3 at a time.
    progress.Finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                    static_cast<unsigned>(std::min<std::size_t>(plan.Jobs, races.size())));
    return true;
}

} // namespace

int BalanceCommand(const std::vector<std::string>& arguments, CommandIo& io) {
    BalancePlan plan;
    try {
        plan = ReadBalancePlan(arguments);
    } catch (const BalanceUsageError& e) {
        std::fprintf(io.Err, "switchback-level: balance: %s\n", e.what());
        return EXIT_USAGE;
    }
    g_interrupted = false;
    const auto previousInt = std::signal(SIGINT, Interrupt);
    const auto previousTerm = std::signal(SIGTERM, Interrupt);
    std::vector<RaceRecord> races;
    bool finished = true;
    std::vector<SlopeLevel> slope;
    if (plan.FixedReactions) {
        races = PlannedRaces(plan);
        finished = RunRaces(plan, races, io.Err);
    } else {
        // Every level's next lateness in one round, so that the races of all of them share the jobs.
        SlopeSearch search(plan);
        for (std::vector<RaceRecord> round = search.NextRaces(); finished && !round.empty();
             round = search.NextRaces()) {
            finished = RunRaces(plan, round, io.Err);
            search.Take(round);
        }
        races = search.Races();
        slope = search.Result();
    }
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    if (!finished) {
        std::fputs("switchback-level: balance: stopped before every race was run\n", io.Err);
        return EXIT_COMMAND_FAILED;
    }
    if (plan.FixedReactions) {
        const std::vector<BalanceRow> rows = Summarise(plan, races);
        if (plan.Json)
            std::fprintf(io.Out, "%s\n", ToJson(rows, races).dump(2).c_str());
        else
            std::fputs(FormatTable(rows, races).c_str(), io.Out);
    } else {
        if (plan.Json)
            std::fprintf(io.Out, "%s\n", SlopeJson(slope, races).dump(2).c_str());
        else
            std::fputs(FormatSlopeTable(slope, races).c_str(), io.Out);
        if (!plan.Svg.empty()) {
            if (const std::string error = ReplaceFileContents(plan.Svg, SlopeSvg(slope)); !error.empty()) {
                std::fprintf(io.Err, "switchback-level: balance: %s\n", error.c_str());
                return EXIT_COMMAND_FAILED;
            }
        }
    }
    for (const RaceRecord& race : races)
        if (race.Outcome.What == RaceOutcome::Result::Failed)
            return EXIT_COMMAND_FAILED;
    return EXIT_OK;
}

} // namespace switchback_level
