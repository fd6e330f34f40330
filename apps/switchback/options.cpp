/*
 * Turns the command line into an Options value, checking each value's form and range as it is met.
 * Parsing goes from left to right and stops at the first mistake, whose message lands in
 * ParseResult.Error; the values are meant for use only when that is empty. The small readers at
 * the top accept a text only if all of it is used up, so "12x" is no number. The safe area is
 * compared with the screen after the loop, since the two options may come in either order. The
 * seed is settled apart from parsing, when the run starts.
 */
#include "switchback/options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace switchback {

namespace {

// Past the levels collection's length the game goes on with shuffled levels; any number is a level.
constexpr int64_t MAX_LEVEL = 1000000;

// from_chars takes a leading minus but no plus and no spaces, and reports an overflow as an error.
// On an error out keeps its old value, which is why callers start from 0 and test the result
// first.
bool ParseInt(const std::string& text, int64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping to a
// huge seed; 18446744073709551615 is the largest accepted.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    // strtod follows the C locale, which the program never changes; "0.5" always reads as a half.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // For an empty text strtod stops at its start, which is also its end, so emptiness needs its
    // own test. "inf" and "nan" do pass here; callers must rule them out by range or with
    // isfinite.
    return !text.empty() && end == text.c_str() + text.size();
}

// "1080x1920": two whole numbers from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first 'x'; in "10x20x30" the second part is "20x30", which ParseInt refuses.
    const auto x = text.find('x');
    int64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h))
        return false;
    // The upper bound also makes the casts to int below exact. Width and height are written only
    // when both are good, so a failure leaves the caller's values alone.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "0,100,1080,2100": four numbers, width and height above 0, corner at 0 or more.
bool ParseArea(const std::string& text, std::array<float, 4>& area) {
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',', start);
        // The first three numbers must be followed by a comma and the fourth must not: "1,2,3"
        // fails at the third number, "1,2,3,4,5" at the fourth.
        if ((i < 3) == (comma == std::string::npos))
            return false;
        double v = 0;
        // At the fourth number comma is npos, and the huge count makes substr take the rest of the
        // text.
        if (!ParseSeconds(text.substr(start, comma - start), v) || !std::isfinite(v))
            return false;
        // Filled in as the numbers are read, so after a failure area may hold a part of them.
        area[static_cast<std::size_t>(i)] = static_cast<float>(v);
        start = comma + 1;
    }
    // Tested after narrowing to float: a width of 1e-50 has become 0 by now and is refused.
    return area[0] >= 0 && area[1] >= 0 && area[2] > 0 && area[3] > 0;
}

} // namespace

const char* UsageText() {
    return "Usage: switchback [options]\n"
           "\n"
           "Switchback: race along the track and switch forms to suit the ground.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window (the default where there is no display)\n"
           "  --frames N          stop after N frames\n"
           "  --dt S              seconds per frame when headless (default 1/60)\n"
           "  --seed N            seed of the game's random numbers (default: drawn from the clock;\n"
           "                      the report's first line and --stats give it)\n"
           "  --prefs PATH        preference store file (default $XDG_DATA_HOME/switchback/prefs.db,\n"
           "                      else ~/.local/share/switchback/prefs.db)\n"
           "  --data DIR          the game's data folder (default ./data)\n"
           "  --level N           start at level N (1 is the first); the level reached in the\n"
           "                      preference store is neither read nor changed\n"
           "  --report FILE       write the game's events to FILE, one JSON object a line\n"
           "  --input FILE        play the actions of a script (see README: scripted input)\n"
           "  --autoplay[=S]      a bot plays your racer, switching form S seconds after the ground\n"
           "                      ahead changes (default 0: perfect play)\n"
           "  --screen WxH        screen size in pixels: the headless screen (default 1080x1920) or\n"
           "                      the window's size (default 450x800)\n"
           "  --safe-area X,Y,W,H the screen's safe area in pixels, origin bottom left (default:\n"
           "                      the whole screen)\n"
           "  --screenshot FILE   write a PNG of the last frame to FILE (without a display it is\n"
           "                      drawn offscreen)\n"
           "  --stats             print frame times, draw calls and where the time went when the game ends\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

// A given seed is returned untouched, with all its 64 bits. Without one, each call draws anew, so
// a run must call this once and keep the result.
uint64_t LaunchSeed(const Options& options) {
    if (options.Seed)
        return *options.Seed;
    // Nanoseconds of the wall clock and of the steady clock: two launches in the same tick of
    // one still differ in the other.
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    // The shift puts the fast-changing low bits of the steady clock above the lowest 21 bits of
    // the wall clock: one nanosecond more on the steady clock adds 2097152. The casts to unsigned
    // come first so that bits shifted out at the top are simply dropped.
    const uint64_t mixed =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()) ^
        (static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()) << 21);
    // At most 53 bits: a seed read back by any JSON reader (or the page's ?seed=) stays exact.
    return mixed & ((uint64_t{1} << 53) - 1);
}

// Expects the arguments without the program's name. When an option is repeated, the last one wins.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.Values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // Only the first '=' splits, so "--prefs=a=b" has the value "a=b". Arguments without the
        // two dashes stay whole, which makes "-h=1" an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // Gets the value from after the '=' or else from the next argument, moving the loop's
        // index past it. That argument is taken whatever it looks like: "--prefs --stats" names a
        // file "--stats". On false the error is set and the caller must return.
        auto need = [&](const char* what) -> bool {
            if (!hasValue) {
                if (i + 1 >= args.size()) {
                    result.Error = arg + " needs " + what;
                    return false;
                }
                value = args[++i];
            }
            return true;
        };
        // The counterpart for options without a value: "--stats=1" is an error.
        auto flag = [&]() -> bool {
            if (hasValue) {
                result.Error = arg + " takes no value";
                return false;
            }
            return true;
        };
        if (arg == "--headless") {
            if (!flag())
                return result;
            o.Headless = true;
        } else if (arg == "--stats") {
            if (!flag())
                return result;
            o.Stats = true;
        } else if (arg == "--help" || arg == "-h") {
            if (!flag())
                return result;
            // Parsing goes on, so a mistake later in the line is still reported instead of the
            // help.
            o.Help = true;
        } else if (arg == "--version") {
            if (!flag())
                return result;
            o.Version = true;
        } else if (arg == "--frames") {
            int64_t n = 0;
            if (!need("a number of frames"))
                return result;
            // 0 is allowed: the engine boots but no frame is stepped.
            if (!ParseInt(value, n) || n < 0) {
                result.Error = "--frames needs a whole number of frames, 0 or more, not '" + value + "'";
                return result;
            }
            o.Frames = n;
        } else if (arg == "--dt") {
            double dt = 0;
            if (!need("seconds per frame"))
                return result;
            // Written as !(dt > 0.0) because "nan" gets through ParseSeconds and every comparison
            // with it is false; dt <= 0.0 would let it in.
            if (!ParseSeconds(value, dt) || !(dt > 0.0) || dt > 1.0) {
                result.Error = "--dt needs seconds per frame above 0 and at most 1, not '" + value + "'";
                return result;
            }
            o.FrameStep = dt;
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!need("a number"))
                return result;
            if (!ParseUnsigned(value, seed)) {
                result.Error = "--seed needs a whole number, not '" + value + "'";
                return result;
            }
            o.Seed = seed;
        } else if (arg == "--level") {
            int64_t level = 0;
            if (!need("a level number"))
                return result;
            // The level counts from 1 here, and the upper bound makes the cast to int32_t exact.
            if (!ParseInt(value, level) || level < 1 || level > MAX_LEVEL) {
                result.Error = "--level needs a level number from 1 to " + std::to_string(MAX_LEVEL) +
                               ", not '" + value + "'";
                return result;
            }
            o.Level = static_cast<int32_t>(level);
        } else if (arg == "--autoplay") {
            double reaction = 0.0;
            // The value is optional, so it is taken only after an '='. In "--autoplay 0.5" the 0.5
            // is left as the next argument and fails as an unknown option. "--autoplay=" has a
            // value, an empty one, and is refused.
            if (hasValue && (!ParseSeconds(value, reaction) || !(reaction >= 0.0 && reaction <= 10.0))) {
                result.Error =
                    "--autoplay takes a reaction time in seconds from 0 to 10, not '" + value + "'";
                return result;
            }
            o.Autoplay = reaction;
        } else if (arg == "--screen") {
            if (!need("a size WxH"))
                return result;
            if (!ParseSize(value, o.ScreenWidth, o.ScreenHeight)) {
                result.Error = "--screen needs a size in pixels like 1080x1920, not '" + value + "'";
                return result;
            }
            o.ScreenGiven = true;
        } else if (arg == "--safe-area") {
            // Read into a local first, so that SafeArea is set only from a complete, valid area.
            std::array<float, 4> area{};
            if (!need("X,Y,W,H"))
                return result;
            if (!ParseArea(value, area)) {
                result.Error =
                    "--safe-area needs X,Y,W,H in pixels (width and height above 0), not '" + value + "'";
                return result;
            }
            o.SafeArea = area;
        } else if (arg == "--prefs" || arg == "--data" || arg == "--report" || arg == "--input" ||
                   arg == "--screenshot") {
            if (!need("a path"))
                return result;
            // An empty path means "not given" in Options, so "--report=" would otherwise be
            // silently ignored.
            if (value.empty()) {
                result.Error = arg + " needs a path";
                return result;
            }
            (arg == "--prefs"    ? o.PrefsPath
             : arg == "--data"   ? o.DataDir
             : arg == "--report" ? o.ReportPath
             : arg == "--input"  ? o.InputPath
                                 : o.ScreenshotPath) = value;
        } else {
            // Quotes the argument as typed, since arg may have lost its "=value" part.
            result.Error = "unknown option '" + args[i] + "' (try --help)";
            return result;
        }
    }
    // Touching the edge is allowed. On the default 1080x1920 screen, 0,100,1080,1820 ends exactly
    // at 1920 and fits; 0,100,1080,2100 would end at 2200 and needs a taller --screen.
    if (const auto& a = o.SafeArea; a && ((*a)[0] + (*a)[2] > static_cast<float>(o.ScreenWidth) ||
                                          (*a)[1] + (*a)[3] > static_cast<float>(o.ScreenHeight)))
        result.Error = "--safe-area must lie inside the screen (" + std::to_string(o.ScreenWidth) + "x" +
                       std::to_string(o.ScreenHeight) + ")";
    return result;
}

} // namespace switchback
