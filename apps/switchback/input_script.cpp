#include "switchback/input_script.h"

#include "platform/core/engine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace switchback {

namespace {

// A coordinate: a finite decimal number ("12", "-0.5", "1e2"); no hex, no "nan" or "inf".
bool ReadNumber(const std::string& word, double& out) {
    // strtod alone would take "0x10", "nan" and "inf", so the characters are checked first.
    if (word.empty() || word.find_first_not_of("+-.0123456789eE") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // Text left over fails the end test ("1-2" stops after the 1), and a value too big for a
    // double fails the finite one ("1e999" reads as infinity).
    return end == word.c_str() + word.size() && std::isfinite(out);
}

enum class Whole { Read, NotOne, TooLarge };

// Decimal digits only: a frame or key number.
Whole ReadWhole(const std::string& word, int64_t& out) {
    // from_chars would accept a minus sign for a signed type; the digit test refuses "-5" before
    // it gets there.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return Whole::NotOne;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    // 9223372036854775808, one above the int64_t maximum, ends here, so the caller can tell a
    // number too large from a word that is no number.
    if (error == std::errc::result_out_of_range)
        return Whole::TooLarge;
    return error == std::errc() && end == word.data() + word.size() ? Whole::Read : Whole::NotOne;
}

platform::Key NumberKey(int n) {
    // Relies on the number keys following each other in platform::Key: 3 gives Alpha1 + 2.
    return static_cast<platform::Key>(static_cast<int>(platform::Key::Alpha1) + n - 1);
}

} // namespace

std::vector<ScriptAction> ParseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptAction> actions;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& why) {
            throw ScriptError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        ScriptAction a;
        a.Line = number;
        const Whole frame = ReadWhole(w[0], a.Frame);
        if (frame == Whole::TooLarge)
            fail("the frame number '" + w[0] + "' is too large (the largest is " +
                 std::to_string(std::numeric_limits<int64_t>::max()) + ")");
        if (frame != Whole::Read)
            fail("expected a frame number (a whole number, 0 or more, in decimal digits) first, found '" +
                 w[0] + "'");
        if (w.size() < 2)
            fail("expected an action after the frame number (key, tap, await, down or up)");
        const std::string& verb = w[1];
        if (verb == "key") {
            int64_t n = 0;
            a.What = ScriptAction::Kind::Key;
            const bool number = w.size() == 3 && std::isdigit(static_cast<unsigned char>(w[2][0]));
            if (number && ReadWhole(w[2], n) == Whole::Read && n >= 1 && n <= 5) {
                a.Number = static_cast<int>(n);
                a.Which = NumberKey(a.Number);
            } else if (number || w.size() != 3 || !platform::KeyByName(w[2], a.Which)) {
                fail("expected 'key' and a number key from 1 to 5, or a key's name (enter, space, escape, "
                     "backspace, q, u, c, left, right, up, down)");
            }
        } else if (verb == "tap" && w.size() == 3 && w[2].size() > 1 && w[2][0] == '@') {
            a.What = ScriptAction::Kind::TapObject;
            a.Name = w[2].substr(1);
        } else if (verb == "await") {
            if (w.size() < 3)
                fail("expected 'await' and one or more UI objects, each as @name");
            for (std::size_t i = 2; i < w.size(); ++i) {
                if (w[i].size() < 2 || w[i][0] != '@')
                    fail("expected a UI object as @name after 'await', found '" + w[i] + "'");
                a.Names.push_back(w[i].substr(1));
            }
            a.What = ScriptAction::Kind::AwaitTap;
        } else if (verb == "tap" || verb == "down" || verb == "up") {
            double x = 0, y = 0;
            if (w.size() != 4 || !ReadNumber(w[2], x) || !ReadNumber(w[3], y))
                fail("expected '" + verb + "' and two screen coordinates (x y)" +
                     (verb == "tap" ? std::string(", or 'tap @name'") : std::string()));
            a.What = verb == "tap"    ? ScriptAction::Kind::Tap
                     : verb == "down" ? ScriptAction::Kind::Down
                                      : ScriptAction::Kind::Up;
            a.X = static_cast<float>(x);
            a.Y = static_cast<float>(y);
        } else {
            fail("unknown action '" + verb + "' (key, tap, await, down or up)");
        }
        actions.push_back(a);
    }
    std::stable_sort(actions.begin(), actions.end(), [](auto& a, auto& b) { return a.Frame < b.Frame; });
    return actions;
}

std::string ReadInputScriptFile(const std::string& path, int waitSeconds) {
    // Not blocking: a pipe with no one writing to it would otherwise hold the game at its start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw ScriptError(path + ": cannot read the input script: " + std::strerror(errno));
    const auto fail = [&](const std::string& why) {
        close(fd);
        throw ScriptError(path + ": " + why);
    };
    struct stat info {};
    if (fstat(fd, &info) != 0)
        fail(std::string("cannot read the input script: ") + std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        fail("is a folder, not an input script");
    std::string text;
    char buffer[16384];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, waitSeconds * 1000);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            fail(std::string("cannot read the input script: ") + std::strerror(errno));
        if (polled == 0)
            fail("nothing came for " + std::to_string(waitSeconds) +
                 " s (a pipe no program writes to?); the input script must end");
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            fail(std::string("cannot read the input script: ") + std::strerror(errno));
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > MAX_SCRIPT_BYTES)
            fail("longer than " + std::to_string(MAX_SCRIPT_BYTES >> 20) +
                 " MB, too long for an input script");
    }
    close(fd);
    return text;
}

InputScript::InputScript(std::vector<ScriptAction> actions, std::string fileName)
    : _actions(std::move(actions)), _fileName(std::move(fileName)) {
}

std::optional<std::pair<float, float>> InputScript::AwaitedAtRest(const ScriptAction& await) {
    _awaitedAt.resize(await.Names.size());
    std::optional<std::pair<float, float>> found;
    for (std::size_t i = 0; i < await.Names.size(); ++i) {
        auto at = LocateObject ? LocateObject(await.Names[i]) : std::nullopt;
        const auto& before = _awaitedAt[i];
        // Half a pixel: a slide moves farther in a frame, a resting object not at all.
        if (!found && at && before && std::abs(at->first - before->first) < 0.5f &&
            std::abs(at->second - before->second) < 0.5f)
            found = at;
        _awaitedAt[i] = at;
    }
    return found;
}

void InputScript::Apply(int64_t frame, platform::Engine& engine) {
    platform::Input& input = engine.GetInput();
    // In their order, and in one pass: a frame may hold a great many.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _releases.size(); ++i) {
        if (_releases[i].first > frame) {
            _releases[kept++] = std::move(_releases[i]);
            continue;
        }
        const ScriptAction& a = _releases[i].second;
        if (a.What == ScriptAction::Kind::Key)
            input.ReleaseKey(a.Which);
        else
            input.PointerUp(a.X, a.Y);
    }
    _releases.resize(kept);
    while (_next < _actions.size() && _actions[_next].Frame <= frame) {
        if (_actions[_next].What == ScriptAction::Kind::AwaitTap) {
            auto at = AwaitedAtRest(_actions[_next]);
            if (!at)
                return; // the later actions wait with it
            _awaitedAt.clear();
            ScriptAction tap = _actions[_next++];
            tap.X = at->first;
            tap.Y = at->second;
            input.PointerDown(tap.X, tap.Y);
            _releases.push_back({frame + 1, tap});
            continue;
        }
        ScriptAction a = _actions[_next++];
        auto fail = [&](const std::string& why) {
            throw ScriptError(_fileName + ":" + std::to_string(a.Line) + ": " + why);
        };
        switch (a.What) {
        case ScriptAction::Kind::Key:
            input.PressKey(a.Which);
            _releases.push_back({frame + 1, a});
            break;
        case ScriptAction::Kind::TapObject: {
            auto at = LocateObject ? LocateObject(a.Name) : std::nullopt;
            if (!at)
                fail("no UI object named '" + a.Name + "' is laid out on screen in frame " +
                     std::to_string(frame));
            a.X = at->first;
            a.Y = at->second;
            [[fallthrough]];
        }
        case ScriptAction::Kind::Tap:
        case ScriptAction::Kind::AwaitTap:
            input.PointerDown(a.X, a.Y);
            _releases.push_back({frame + 1, a});
            break;
        case ScriptAction::Kind::Down:
            input.PointerDown(a.X, a.Y);
            break;
        case ScriptAction::Kind::Up:
            input.PointerUp(a.X, a.Y);
            break;
        }
    }
}

} // namespace switchback
