/*
 * Checks what a Log sends to its console and to its sinks, and when the console should get colour.
 * Console output goes to an in-memory stream and is compared as exact text, while a recording sink
 * keeps the level and raw text of each message. One message can reach both, with markup turned
 * into escape codes or stripped for the console and left untouched for sinks. Further tests change
 * the sink list in the middle of a write, log from several threads at once, and try real
 * pseudo-terminals and pipes.
 */
#include "platform/backends/headless/recording_log_sink.h"
#include "platform/log/log.h"
#include "platform/log/scoped_env.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A console that the test can read back.
class CapturedConsole {
public:
    // open_memstream keeps the addresses of _buffer and _size and updates both as the stream is
    // flushed. The two are declared before _file so that their initialisers run first and cannot
    // overwrite what the call stores.
    CapturedConsole() : _file(open_memstream(&_buffer, &_size)) {}
    ~CapturedConsole() {
        // The stream has to be closed first, as closing may still update the buffer. The buffer
        // then belongs to the caller and is released with free.
        std::fclose(_file);
        std::free(_buffer);
    }
    std::FILE* File() { return _file; }
    std::string Text() {
        // The buffer pointer and size are only current after a flush, and the buffer may move as
        // it grows, so both are read afresh here.
        std::fflush(_file);
        return std::string(_buffer, _size);
    }

private:
    char* _buffer = nullptr;
    std::size_t _size = 0;
    std::FILE* _file;
};

struct ConsoleCase {
    LogLevel Level;
    bool Colour;
    const char* Expected;
};

// The level prefix stays outside the colour codes, and the newline is added by the log: an error
// reading "<color=red>hot</color> day" becomes "error: ", the red code, "hot", the reset code,
// then " day" and a newline.
TEST(LogTest, ConsoleLinesHavePrefixAndColourOrPlainText) {
    const ConsoleCase cases[] = {
        {LogLevel::Info, false, "hot day\n"},
        {LogLevel::Warning, false, "warning: hot day\n"},
        {LogLevel::Error, false, "error: hot day\n"},
        {LogLevel::Info, true, "\x1b[31mhot\x1b[0m day\n"},
        {LogLevel::Warning, true, "warning: \x1b[31mhot\x1b[0m day\n"},
        {LogLevel::Error, true, "error: \x1b[31mhot\x1b[0m day\n"},
    };
    for (const ConsoleCase& c : cases) {
        CapturedConsole console;
        Log log;
        log.SetConsole(console.File(), c.Colour);
        log.Write(c.Level, "<color=red>hot</color> day");
        EXPECT_EQ(console.Text(), c.Expected) << LogLevelName(c.Level) << " colour=" << c.Colour;
    }
}

TEST(LogTest, SinksGetLevelAndMarkupAsWritten) {
    Log log;
    log.SetConsole(nullptr, false);
    RecordingLogSink sink;
    log.AddSink(&sink);
    log.AddSink(&sink); // a second add changes nothing
    log.Info("<color=red>a</color>");
    log.Warning("b");
    log.Error("c");
    const std::vector<LogEntry> entries = sink.Entries();
    // Three messages give three entries; had the second AddSink counted, there would be six.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Level, LogLevel::Info);
    EXPECT_EQ(entries[0].Text, "<color=red>a</color>");
    EXPECT_EQ(entries[1].Level, LogLevel::Warning);
    EXPECT_EQ(entries[2].Level, LogLevel::Error);

    log.RemoveSink(&sink);
    log.Error("not seen");
    EXPECT_EQ(sink.Entries().size(), 3u);
}

// Removes itself and another sink when written to; logs again from inside the sink.
class MeddlingSink final : public ILogSink {
public:
    MeddlingSink(Log& log, ILogSink* victim) : _log(log), _victim(victim) {}
    void Write(LogLevel, std::string_view text) override {
        // The echo is logged while this sink is still registered, so a log that passed nested
        // messages to its sinks would call Write again without end. Calls staying at 1 shows that
        // it does not.
        ++Calls;
        _log.Warning(std::string("echo of ") + std::string(text));
        _log.RemoveSink(this);
        _log.RemoveSink(_victim);
    }
    int Calls = 0;

private:
    Log& _log;
    ILogSink* _victim;
};

TEST(LogTest, SinksMayRemoveSinksAndLogWhileBeingWritten) {
    // The console is declared before the log so that it is destroyed after it, since the log holds
    // its FILE pointer.
    CapturedConsole console;
    Log log;
    log.SetConsole(console.File(), false);
    RecordingLogSink victim;
    MeddlingSink meddler(log, &victim);
    log.AddSink(&meddler);
    log.AddSink(&victim);

    log.Info("first");
    log.Info("second");

    EXPECT_EQ(meddler.Calls, 1);
    // Removed by the meddler before its turn, and the echo never went back into the sinks.
    EXPECT_TRUE(victim.Entries().empty());
    // "first" stands before its echo because the console is written before the sinks are called.
    // "second" has no echo, as both sinks were gone by then.
    EXPECT_EQ(console.Text(), "first\nwarning: echo of first\nsecond\n");
}

TEST(LogTest, ManyThreadsLogWithoutLosingMessages) {
    Log log;
    log.SetConsole(nullptr, false);
    RecordingLogSink sink;
    log.AddSink(&sink);
    constexpr int THREADS = 8, MESSAGES = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&log] {
            for (int i = 0; i < MESSAGES; ++i)
                log.Info("message");
        });
    }
    // The threads use the local log by reference, so all are joined before the count is read: 8
    // threads times 500 messages is 4000. The order between threads is not checked.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(sink.Count(LogLevel::Info), static_cast<std::size_t>(THREADS * MESSAGES));
}

struct ColourCase {
    const char* Name;
    bool Terminal;
    // For both variables nullopt means absent, which differs from an empty string: an empty
    // NO_COLOR leaves colour on, while "1" turns it off.
    std::optional<std::string> Term;
    std::optional<std::string> NoColor;
    bool Expected;
};

TEST(LogTest, ColourOnlyOnARealTerminalThatWantsIt) {
    const ColourCase cases[] = {
        {"terminal", true, "xterm-256color", std::nullopt, true},
        {"terminal without TERM", true, std::nullopt, std::nullopt, true},
        {"dumb terminal", true, "dumb", std::nullopt, false},
        {"NO_COLOR set", true, "xterm", "1", false},
        {"NO_COLOR empty", true, "xterm", "", true},
        {"pipe", false, "xterm", std::nullopt, false},
    };
    for (const ColourCase& c : cases) {
        test_support::ScopedEnv env;
        env.Set("TERM", c.Term);
        env.Set("NO_COLOR", c.NoColor);
        int fd = -1;
        int other = -1;
        if (c.Terminal) {
            // A pseudo-terminal gives a descriptor that counts as a terminal even when the tests
            // run without one. O_NOCTTY keeps it from becoming the process's controlling terminal,
            // and the other end can only be opened after grantpt and unlockpt.
            const int master = posix_openpt(O_RDWR | O_NOCTTY);
            ASSERT_GE(master, 0) << "no pseudo-terminal available";
            ASSERT_EQ(grantpt(master), 0);
            ASSERT_EQ(unlockpt(master), 0);
            fd = open(ptsname(master), O_RDWR | O_NOCTTY);
            other = master;
        } else {
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            // The write end is the one under test, because fdopen with "w" needs a writable
            // descriptor.
            fd = ends[1];
            other = ends[0];
        }
        ASSERT_GE(fd, 0);
        std::FILE* file = fdopen(fd, "w");
        EXPECT_EQ(Log::ConsoleWantsColour(file), c.Expected) << c.Name;
        // fclose also closes fd, which leaves only the far end to close. That end stays open until
        // now so the stream has a live peer during the check.
        std::fclose(file);
        close(other);
    }
    EXPECT_FALSE(Log::ConsoleWantsColour(nullptr));
}

} // namespace
} // namespace platform
