#pragma once
// One balance race: the game program run as a child process, headless, on one level with the
// player's bot switching late, until its round is decided; and what its event report says.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace switchback_level {

struct RaceSetup {
    std::string GameProgram;
    std::string DataDir;
    int Level = 1;         // from 1
    std::string Address;   // the level the game must spawn for it
    double Reaction = 0.0; // seconds the player's bot switches late
    uint64_t Seed = 0;
    double TimeLimit = 120.0; // seconds of race; then the round counts as lost
    std::string Folder;       // the race's own empty folder: preference store, report, output
};

struct RaceOutcome {
    enum class Result { Won, Lost, Undecided, Failed };
    Result What = Result::Failed;
    // Seconds from the race start to the finish line, for racers that got there before the decision;
    // the opponent is the first one home.
    std::optional<double> PlayerTime, OpponentTime;
    double DecidedAt = 0.0; // seconds from the race start to the decision (or to the time limit)
    std::string Note;       // why a race is undecided or failed
};

// The outcome a finished game's report shows. `text` is the report's lines; a cut-off last line is
// ignored. A report without the race start, or with another level than `address`, is a failure.
RaceOutcome ReadRaceReport(const std::string& text, const std::string& address, double timeLimit);

class RaceProcess {
public:
    // Starts the game; throws std::runtime_error when it cannot.
    explicit RaceProcess(RaceSetup setup);
    ~RaceProcess(); // stops a game still running
    RaceProcess(const RaceProcess&) = delete;
    RaceProcess& operator=(const RaceProcess&) = delete;

    // Looks at the game without waiting: asks it to stop once the round is decided, stops it when it
    // runs far too long. True when it has ended; Outcome() is then final.
    bool Poll();
    RaceOutcome Outcome() const;
    const RaceSetup& Setup() const { return _setup; }

private:
    std::string Path(const char* name) const;
    std::string OutputTail() const;

    RaceSetup _setup;
    pid_t _pid = -1;
    int _status = 0;
    bool _ended = false, _stopAsked = false, _tooLong = false;
    double _startedAt = 0.0;
    std::string _report; // read so far
};

} // namespace switchback_level
