/*
 * Runs one headless game as a child process and turns its event report into a race outcome. The
 * constructor writes the input script and spawns the game; the caller then repeats Poll() until it
 * returns true and asks Outcome() for the result. The two processes share only the files in the
 * race's folder, and Poll() rereads the report there to see when the round is decided. The flags
 * and exit status that Poll() stores let Outcome() tell a stop it asked for from a crash or a
 * hang.
 */
#include "switchback-level/race_process.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace switchback_level {

namespace {

// The game scene is up and the level's tap-to-start screen shown well before this frame.
constexpr int START_FRAME = 100;
constexpr double FRAME_STEP = 1.0 / 60.0;
// A headless race runs many times faster than real time; one that takes this much longer than its
// game-time limit in real seconds has hung.
constexpr double HANG_SECONDS = 60.0;

// The steady clock is used because a change of the system's time must not look like a hang.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A file that cannot be opened reads as empty text, so a report the game has not created yet
// simply shows no decision.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stream output drops trailing zeros: 120.0 becomes "120", where std::to_string would give
// "120.000000".
std::string Seconds(double s) {
    std::ostringstream text;
    text << s;
    return text.str();
}

} // namespace

RaceOutcome ReadRaceReport(const std::string& text, const std::string& address, double timeLimit) {
    RaceOutcome outcome;
    std::optional<double> start, decided, playerAt, opponentAt;
    std::optional<std::string> spawned;
    bool won = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Parsing with exceptions off gives a discarded value for broken JSON, which the object
        // test below filters out.
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || !e.contains("event") || !e.contains("time"))
            continue; // the last line of a game stopped while writing it
        const std::string event = e.value("event", "");
        const double time = e["time"].is_number() ? e["time"].get<double>() : 0.0;
        if (event == "level_spawned" && !spawned)
            spawned = e.value("address", "");
        else if (event == "state_entered" && e.value("state", "") == "GamePlayState" && !start)
            start = time;
        else if (event == "racer_finished" && start && !decided) {
            // All opponents share one slot and the first report wins, so a later opponent cannot
            // overwrite the leader's time.
            std::optional<double>& at = e.value("player", false) ? playerAt : opponentAt;
            if (!at)
                at = time;
        } else if (event == "round_decided" && start && !decided) {
            // Once this is set, later finishes and a second decision are ignored.
            decided = time;
            won = e.value("won", false);
        }
    }
    // The checks follow the order of a race, so the note names the earliest stage that went wrong;
    // What is still Failed here.
    if (!spawned) {
        outcome.Note = "the game spawned no level";
        return outcome;
    }
    if (*spawned != address) {
        outcome.Note = "the game played " + *spawned + ", not " + address;
        return outcome;
    }
    if (!start) {
        outcome.Note = "the race never started (the tap on the start screen did not take)";
        return outcome;
    }
    // Report times count from before the race: a start at 1.5 and a finish at 41.5 give 40 s. They
    // are filled in before the undecided return, so that outcome keeps them too.
    if (playerAt)
        outcome.PlayerTime = *playerAt - *start;
    if (opponentAt)
        outcome.OpponentTime = *opponentAt - *start;
    if (!decided) {
        outcome.What = RaceOutcome::Result::Undecided;
        outcome.DecidedAt = timeLimit;
        outcome.Note = "not decided within " + Seconds(timeLimit) + " s, counted as lost";
        return outcome;
    }
    outcome.What = won ? RaceOutcome::Result::Won : RaceOutcome::Result::Lost;
    outcome.DecidedAt = *decided - *start;
    return outcome;
}

RaceProcess::RaceProcess(RaceSetup setup) : _setup(std::move(setup)) {
    {
        // The inner block closes the stream, so the script is written out before the game starts
        // to read it.
        std::ofstream script(Path("start.txt"));
        script << START_FRAME << " tap @StartButton\n";
        if (!script)
            throw std::runtime_error("cannot write in " + _setup.Folder);
    }
    // The frame limit ends the game even if no decision comes: for 120 s it is 100 + 7200 + 1 =
    // 7301 frames.
    const long frames = START_FRAME + static_cast<long>(std::ceil(_setup.TimeLimit / FRAME_STEP)) + 1;
    std::ostringstream reaction;
    // The classic locale keeps the decimal point a dot, whatever the global locale is.
    reaction.imbue(std::locale::classic());
    reaction << _setup.Reaction;
    std::vector<std::string> args = {_setup.GameProgram,
                                     "--headless",
                                     "--data=" + _setup.DataDir,
                                     "--prefs=" + Path("prefs.db"),
                                     "--report=" + Path("report.jsonl"),
                                     "--input=" + Path("start.txt"),
                                     "--level=" + std::to_string(_setup.Level),
                                     "--seed=" + std::to_string(_setup.Seed),
                                     "--autoplay=" + reaction.str(),
                                     "--frames=" + std::to_string(frames)};
    // These pointers borrow the strings in args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    const std::string output = Path("output.txt");
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: output must be opened on 1 before 2 can copy
    // it.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // posix_spawn returns its error instead of setting errno, and does not search PATH for the
    // program.
    const int error = posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        throw std::runtime_error("cannot start " + _setup.GameProgram + ": " + std::strerror(error));
    _startedAt = Now();
}

RaceProcess::~RaceProcess() {
    // After Poll() has collected the child, its pid may belong to another process and must not be
    // signalled.
    if (_ended || _pid <= 0)
        return;
    kill(_pid, SIGKILL);
    int ignored = 0;
    // Waiting after the kill collects the child, so no zombie is left.
    waitpid(_pid, &ignored, 0);
}

std::string RaceProcess::Path(const char* name) const {
    return (std::filesystem::path(_setup.Folder) / name).string();
}

bool RaceProcess::Poll() {
    if (_ended)
        return true;
    const pid_t done = waitpid(_pid, &_status, WNOHANG);
    // A failed wait other than an interrupted one also counts as ended, or the caller would poll
    // forever.
    if (done == _pid || (done < 0 && errno != EINTR)) {
        _ended = true;
        // Read once more, for lines written after the last look.
        _report = ReadFile(Path("report.jsonl"));
        return true;
    }
    if (!_stopAsked) {
        // Each report line reaches the file whole as it is posted; the decision is the last line needed.
        _report = ReadFile(Path("report.jsonl"));
        // This matches the exact spelling, without a space after the colon.
        if (_report.find("\"event\":\"round_decided\"") != std::string::npos) {
            kill(_pid, SIGTERM);
            _stopAsked = true;
        }
    }
    // This also catches a game that ignores SIGTERM. With the default limit it strikes after 180
    // s; a later Poll() collects the exit.
    if (!_tooLong && Now() - _startedAt > _setup.TimeLimit + HANG_SECONDS) {
        kill(_pid, SIGKILL);
        _tooLong = true;
    }
    return false;
}

std::string RaceProcess::OutputTail() const {
    std::string text = ReadFile(Path("output.txt"));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    const auto cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

RaceOutcome RaceProcess::Outcome() const {
    RaceOutcome failed;
    if (!_ended) {
        failed.Note = "still running";
        return failed;
    }
    // Tested before the exit status, or our own SIGKILL would be reported as a crash.
    if (_tooLong) {
        failed.Note = "the game was still running after " + Seconds(_setup.TimeLimit + HANG_SECONDS) +
                      " s of real time and was stopped";
        return failed;
    }
    // SIGTERM is a normal end only if Poll() sent it; a game that catches it and exits with 0
    // passes as well.
    const bool stoppedByUs = _stopAsked && WIFSIGNALED(_status) && WTERMSIG(_status) == SIGTERM;
    if (!(WIFEXITED(_status) && WEXITSTATUS(_status) == 0) && !stoppedByUs) {
        failed.Note = WIFSIGNALED(_status)
                          ? "the game crashed (signal " + std::to_string(WTERMSIG(_status)) + ")"
                          : "the game failed (exit " + std::to_string(WEXITSTATUS(_status)) + ")";
        if (const std::string tail = OutputTail(); !tail.empty())
            failed.Note += ": " + tail;
        return failed;
    }
    return ReadRaceReport(_report, _setup.Address, _setup.TimeLimit);
}

} // namespace switchback_level
