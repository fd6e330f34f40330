#pragma once
// Input: the keyboard as the game sees it in one frame. Backends and scripted input report key
// changes as they happen; at the start of each frame the engine applies them, so every system of a
// frame sees the same "went down this frame" answers.
#include <bitset>
#include <string_view>
#include <vector>

namespace platform {

enum class Key : int {
    Alpha1 = 0,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Alpha0,
    Escape,
    Space,
    Enter,
    Backspace,
    Q,
    U,
    C,
    Left,
    Right,
    Up,
    Down,
    Count
};

// The key's name as scripts, data and key labels write it: "1" to "0", "Escape", "Space", "Enter",
// "Backspace", "Q", "U", "C", "Left", "Right", "Up", "Down".
const char* KeyName(Key key);
// The key of that name, case-insensitive ("enter", "ENTER"); false for none.
bool KeyByName(std::string_view name, Key& out);

// One pointer (touch 0 or the mouse) going down, moving or up, in screen pixels from the top left.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind What;
    float X, Y;
};

class Input {
public:
    // Reported by backends and scripted input; take effect at the start of the next frame.
    void PressKey(Key key) { _queued.push_back({key, true}); }
    void ReleaseKey(Key key) { _queued.push_back({key, false}); }

    bool GetKey(Key key) const { return _held.test(Index(key)); }
    // Went down (or up) in this frame.
    bool GetKeyDown(Key key) const { return _down.test(Index(key)); }
    bool GetKeyUp(Key key) const { return _up.test(Index(key)); }

    // Pointer 0, reported the same way; the frame's events are read by the UI event system.
    void PointerDown(float x, float y) { _queuedPointer.push_back({PointerEvent::Kind::Down, x, y}); }
    void PointerUp(float x, float y) { _queuedPointer.push_back({PointerEvent::Kind::Up, x, y}); }
    void PointerMove(float x, float y) { _queuedPointer.push_back({PointerEvent::Kind::Move, x, y}); }
    // Any of the three, for backends that queue the device's events as they come.
    void Pointer(PointerEvent::Kind what, float x, float y) { _queuedPointer.push_back({what, x, y}); }
    // This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return _pointer; }
    bool PointerHeld() const { return _pointerHeld; }
    // Pointer 0 went down (or up) during this frame; both can be true for a tap inside one frame.
    bool GetPointerDown() const { return _pointerDown; }
    bool GetPointerUp() const { return _pointerUp; }
    float PointerX() const { return _pointerX; }
    float PointerY() const { return _pointerY; }
    // A key went down more lately than the pointer: the player is on a keyboard, and buttons may
    // show their keys. False until the first key press.
    bool KeyboardInUse() const { return _keyboardInUse; }

    // The engine calls this at the start of each frame. A press and release reported for the same
    // frame both count: the key went down and up in it.
    void BeginFrame();

private:
    struct Change {
        Key Which;
        bool Pressed;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::vector<Change> _queued;
    std::vector<PointerEvent> _queuedPointer, _pointer;
    bool _pointerHeld = false;
    bool _pointerDown = false, _pointerUp = false;
    bool _keyboardInUse = false;
    float _pointerX = 0.0f, _pointerY = 0.0f;
    std::bitset<static_cast<std::size_t>(Key::Count)> _held, _down, _up;
};

} // namespace platform
