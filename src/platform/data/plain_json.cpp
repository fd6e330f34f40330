#include "platform/data/plain_json.h"

#include "platform/data/data_files.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

// A number in JSON's grammar whose digits and power of ten are both exact doubles (at most 15
// significant digits, a power up to 1e22): one multiplication or division then rounds once, as
// reading the text exactly does. False for any other number.
bool ExactDouble(const char* at, const char* end, double& value) {
    static constexpr double POWERS[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = *at == '-';
    at += negative;
    std::uint64_t digits = 0;
    int significant = 0, power = 0;
    bool fraction = false;
    for (; at != end && *at != 'e' && *at != 'E'; ++at) {
        if (*at == '.') {
            fraction = true;
            continue;
        }
        if (digits || *at != '0') {
            if (++significant > 15)
                return false;
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        power -= fraction;
    }
    if (at != end) {
        ++at;
        const bool below = *at == '-';
        at += *at == '-' || *at == '+';
        if (end - at > 3)
            return false;
        int exponent = 0;
        for (; at != end; ++at)
            exponent = exponent * 10 + (*at - '0');
        power += below ? -exponent : exponent;
    }
    if (power < -22 || power > 22)
        return false;
    value = static_cast<double>(digits);
    value = power < 0 ? value / POWERS[-power] : value * POWERS[power];
    if (negative)
        value = -value;
    return true;
}

// Any other number, read as the library reads it (with the C library's reader), or false when
// that gives no finite value: the library reports those.
bool LibraryDouble(const char* start, const char* end, double& value) {
    const std::string text(start, end);
    char* stop = nullptr;
    value = std::strtod(text.c_str(), &stop);
    return stop == text.c_str() + text.size() && std::isfinite(value);
}

// Every Read* returns false for text it leaves to the library's reader.
class PlainReader {
public:
    explicit PlainReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool Document(json& out) {
        if (!Value(out, 0))
            return false;
        SkipSpace();
        return _at == _end;
    }

private:
    void SkipSpace() {
        static constexpr std::uint64_t EIGHT_SPACES = 0x2020202020202020ull;
        while (_at != _end && static_cast<unsigned char>(*_at) <= ' ') {
            // Indentation comes in long runs of spaces.
            std::uint64_t eight = 0;
            if (_end - _at >= 8 && (std::memcpy(&eight, _at, 8), eight == EIGHT_SPACES)) {
                _at += 8;
                continue;
            }
            if (*_at != ' ' && *_at != '\n' && *_at != '\r' && *_at != '\t')
                return;
            ++_at;
        }
    }

    // `depth` is how many objects and lists hold the value, as the nesting check counts.
    bool Value(json& out, int depth) {
        SkipSpace();
        if (_at == _end)
            return false;
        switch (*_at) {
        case '{':
            return depth < MAX_DATA_NESTING && Object(out, depth);
        case '[':
            return depth < MAX_DATA_NESTING && Array(out, depth);
        case '"': {
            std::string text;
            if (!String(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return Literal("true", out, true);
        case 'f':
            return Literal("false", out, false);
        case 'n':
            return Literal("null", out, nullptr);
        default:
            return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        ++_at;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (_at != _end && *_at == '}') {
            ++_at;
            return true;
        }
        std::string key;
        for (;;) {
            SkipSpace();
            if (_at == _end || *_at != '"' || !String(key))
                return false;
            SkipSpace();
            if (_at == _end || *_at != ':')
                return false;
            ++_at;
            // A repeated key is a mistake the library path names, with its place.
            const std::size_t before = members.size();
            auto slot = members.try_emplace(members.end(), std::move(key));
            if (members.size() == before || !Value(slot->second, depth + 1))
                return false;
            SkipSpace();
            if (_at == _end)
                return false;
            if (*_at == '}') {
                ++_at;
                return true;
            }
            if (*_at != ',')
                return false;
            ++_at;
            key.clear();
        }
    }

    // Elements gather in a list kept for their depth, so each list is allocated once at its size.
    bool Array(json& out, int depth) {
        ++_at;
        if (_gathered.size() <= static_cast<std::size_t>(depth))
            _gathered.resize(depth + 1);
        _gathered[depth].clear();
        SkipSpace();
        if (_at != _end && *_at == ']') {
            ++_at;
            out = json::array();
            return true;
        }
        for (;;) {
            // Deeper lists gather in lists of their own, so this element stays where it is.
            if (!Value(_gathered[depth].emplace_back(), depth + 1))
                return false;
            SkipSpace();
            if (_at == _end)
                return false;
            if (*_at == ']') {
                ++_at;
                std::vector<json>& gathered = _gathered[depth];
                out = json::array_t(std::make_move_iterator(gathered.begin()),
                                    std::make_move_iterator(gathered.end()));
                gathered.clear();
                return true;
            }
            if (*_at != ',')
                return false;
            ++_at;
        }
    }

    // At the opening quote.
    bool String(std::string& out) {
        ++_at;
        for (;;) {
            const char* run = _at;
            while (_at != _end && *_at != '"' && *_at != '\\' && static_cast<unsigned char>(*_at) >= 0x20 &&
                   static_cast<unsigned char>(*_at) < 0x80)
                ++_at;
            out.append(run, _at);
            if (_at == _end)
                return false;
            if (*_at == '"') {
                ++_at;
                return true;
            }
            if (*_at != '\\' || ++_at == _end)
                return false; // control characters and other than ASCII
            switch (*_at++) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false; // \u and mistakes
            }
        }
    }

    template <class V> bool Literal(std::string_view word, json& out, V value) {
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
            return false;
        _at += word.size();
        out = value;
        return true;
    }

    static bool Digit(const char* at, const char* end) { return at != end && *at >= '0' && *at <= '9'; }

    // JSON's grammar exactly; integers become the library's signed (with a minus) or unsigned kind.
    bool Number(json& out) {
        const char* start = _at;
        const char* at = _at;
        const bool negative = at != _end && *at == '-';
        at += negative;
        if (!Digit(at, _end))
            return false;
        if (*at == '0')
            ++at;
        else
            while (Digit(at, _end))
                ++at;
        bool integer = true;
        if (at != _end && *at == '.') {
            integer = false;
            if (!Digit(++at, _end))
                return false;
            while (Digit(at, _end))
                ++at;
        }
        if (at != _end && (*at == 'e' || *at == 'E')) {
            integer = false;
            ++at;
            if (at != _end && (*at == '+' || *at == '-'))
                ++at;
            if (!Digit(at, _end))
                return false;
            while (Digit(at, _end))
                ++at;
        }
        _at = at;
        // Out of range (an integer beyond 64 bits, a double that overflows or underflows): the
        // library decides what it becomes.
        if (!integer) {
            double value = 0;
            if (!ExactDouble(start, at, value) && !LibraryDouble(start, at, value))
                return false;
            out = value;
        } else if (negative) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(start, at, value);
            if (error != std::errc() || end != at)
                return false;
            out = value;
        } else {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(start, at, value);
            if (error != std::errc() || end != at)
                return false;
            out = value;
        }
        return true;
    }

    const char* _at;
    const char* _end;
    std::vector<std::vector<json>> _gathered; // by depth
};

} // namespace

std::optional<nlohmann::json> ParsePlainJson(std::string_view text) {
    std::optional<json> out(std::in_place);
    if (!PlainReader(text).Document(*out))
        return std::nullopt;
    return out;
}

} // namespace platform
