#pragma once
// WebInput: what the player does on the page, handed to the engine before each frame. The first
// finger on the canvas is pointer 0 (further fingers are ignored until it lifts), the mouse is
// pointer 0 on desktop browsers, number keys 1-5 are keys. Touches have the browser's own handling
// prevented, so a tap is one press (no emulated mouse click after it) and the page neither scrolls
// nor zooms.
#include "platform/input/input.h"

#include <memory>
#include <vector>

namespace platform {

class Engine;

class WebInput {
public:
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Hands what arrived since the last call to `engine`; `scale` is drawing-buffer pixels per CSS pixel.
    void Poll(Engine& engine, float scale);

    struct PointerChange {
        PointerEvent::Kind What;
        float X = 0, Y = 0; // CSS pixels from the canvas's top left
    };
    struct KeyChange {
        Key Which;
        bool Pressed;
    };
    // What the page's callbacks collect between polls.
    struct State {
        std::vector<PointerChange> Pointer;
        std::vector<KeyChange> Keys;
        long Finger = -1; // the identifier of the finger that is pointer 0; -1: none down
        bool MouseDown = false;
    };

private:
    std::unique_ptr<State> _state;
};

} // namespace platform
