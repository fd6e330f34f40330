#pragma once
// Scripted input: what a person does, one action a line, fed through the same input path as a real
// keyboard or touch. `#` starts a comment.
//   <frame> key <1-5>         that number key goes down in that frame and up in the next
//   <frame> key <name>        the same for a named key: enter, space, escape, backspace, q, u, c,
//                             left, right, up, down (any case)
//   <frame> tap <x> <y>       pointer 0 down in that frame and up in the next, in screen pixels
//   <frame> tap @<name>       a tap at the centre of the named UI object as laid out then
//   <frame> await @<name>...  from that frame on, once one of the named UI objects is laid out on
//                             screen and has come to rest (the same place two frames running), a
//                             tap on it; the actions after it wait until then
//   <frame> down <x> <y>      pointer 0 goes down (held across frames until an "up")
//   <frame> up <x> <y>        pointer 0 goes up
#include "platform/input/input.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace switchback {

struct ScriptAction {
    enum class Kind { Key, Tap, TapObject, AwaitTap, Down, Up };
    int64_t Frame = 0;
    Kind What = Kind::Key;
    int Number = 0;                              // for Key: 1..5 for a number key, else 0
    platform::Key Which = platform::Key::Alpha1; // for Key
    float X = 0, Y = 0;
    std::string Name;               // for TapObject: the object's name
    std::vector<std::string> Names; // for AwaitTap: the objects, any one of which is tapped
    int Line = 0;
};

// "input.txt:3: ..." — a line that cannot be read, or an action that cannot be carried out.
class ScriptError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Frame and key numbers are whole numbers in decimal digits; coordinates are finite decimals.
inline constexpr std::size_t MAX_SCRIPT_BYTES = std::size_t{16} << 20;

// How long reading the script waits for more of it (a pipe whose writer is slow, or absent).
inline constexpr int INPUT_WAIT_SECONDS = 10;

std::vector<ScriptAction> ParseInputScript(const std::string& text, const std::string& fileName);
// The text of the script at `path`; ScriptError for a folder, a file that cannot be read, one
// longer than MAX_SCRIPT_BYTES (an endless device stops there), or a pipe that gives nothing for
// `waitSeconds` (INPUT_WAIT_SECONDS unless a test says otherwise).
std::string ReadInputScriptFile(const std::string& path, int waitSeconds = INPUT_WAIT_SECONDS);

class InputScript {
public:
    InputScript(std::vector<ScriptAction> actions, std::string fileName);
    // Where a named UI object's centre is on screen, if it is laid out; set once the UI exists.
    std::function<std::optional<std::pair<float, float>>(const std::string&)> LocateObject;

    // Feeds what happens in `frame`; call right before the engine runs that frame.
    void Apply(int64_t frame, platform::Engine& engine);

private:
    // Where the first of an await's objects that is laid out and at rest is, if one is.
    std::optional<std::pair<float, float>> AwaitedAtRest(const ScriptAction& await);

    std::vector<ScriptAction> _actions;
    std::string _fileName;
    std::size_t _next = 0;
    std::vector<std::pair<int64_t, ScriptAction>> _releases; // key-ups and tap-ups due next frame
    // Where the awaited objects were last frame, to tell one at rest from one sliding in.
    std::vector<std::optional<std::pair<float, float>>> _awaitedAt;
};

} // namespace switchback
