#include "platform/input/input.h"

#include <cctype>
#include <iterator>

namespace platform {

namespace {

constexpr const char* KEY_NAMES[] = {"1", "2", "3", "4",      "5",     "6",     "7",
                                     "8", "9", "0", "Escape", "Space", "Enter", "Backspace",
                                     "Q", "U", "C", "Left",   "Right", "Up",    "Down"};
static_assert(std::size(KEY_NAMES) == static_cast<std::size_t>(Key::Count));

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

const char* KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(KEY_NAMES) ? KEY_NAMES[i] : "";
}

bool KeyByName(std::string_view name, Key& out) {
    for (std::size_t i = 0; i < std::size(KEY_NAMES); ++i)
        if (SameLetters(name, KEY_NAMES[i])) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

void Input::BeginFrame() {
    _down.reset();
    _up.reset();
    for (const Change& c : _queued) {
        const std::size_t i = Index(c.Which);
        if (c.Pressed) {
            _keyboardInUse = true;
            if (!_held.test(i))
                _down.set(i);
            _held.set(i);
        } else {
            if (_held.test(i))
                _up.set(i);
            _held.reset(i);
        }
    }
    _queued.clear();
    _pointer.swap(_queuedPointer);
    _queuedPointer.clear();
    _pointerDown = _pointerUp = false;
    for (const PointerEvent& e : _pointer) {
        _pointerX = e.X;
        _pointerY = e.Y;
        if (e.What == PointerEvent::Kind::Down) {
            _pointerDown = true;
            _keyboardInUse = false;
            _pointerHeld = true;
        } else if (e.What == PointerEvent::Kind::Up) {
            _pointerUp = true;
            _pointerHeld = false;
        }
    }
}

} // namespace platform
