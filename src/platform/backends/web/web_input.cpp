// Implemented: touchstart/move/end/cancel on #canvas (first finger only, default handling
// prevented), mouse down/up/move on #canvas with the left button, keys 1-5, Enter, Space, Escape,
// U, C and the arrows on the page (other keys keep their browser meaning), all as CSS pixels
// scaled to drawing-buffer pixels.
// Missing: multi-touch gestures, gamepads, on-screen keyboards (the game needs none).
#include "platform/backends/web/web_input.h"

#include "platform/core/engine.h"

#include <cstring>
#include <emscripten/html5.h>
#include <utility>

namespace platform {
namespace {

constexpr const char* CANVAS = "#canvas";
using Kind = PointerEvent::Kind;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto& state = *static_cast<WebInput::State*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged)
            continue;
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (state.Finger >= 0)
                continue; // a second finger while the first is down
            state.Finger = t.identifier;
            state.Pointer.push_back({Kind::Down, x, y});
        } else if (t.identifier == state.Finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                state.Pointer.push_back({Kind::Move, x, y});
            } else {
                state.Finger = -1;
                // A cancelled touch (the browser took it over) ends away from every target, so it
                // presses nothing.
                if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
                    state.Pointer.push_back({Kind::Up, -1.0f, -1.0f});
                else
                    state.Pointer.push_back({Kind::Up, x, y});
            }
        }
    }
    return EM_TRUE; // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto& state = *static_cast<WebInput::State*>(data);
    const auto x = static_cast<float>(event->targetX), y = static_cast<float>(event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        state.Pointer.push_back({Kind::Move, x, y});
        return EM_FALSE;
    }
    if (event->button != 0)
        return EM_FALSE;
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (state.Finger >= 0 || (!down && !state.MouseDown))
        return EM_TRUE;
    // A button let go outside the page sent no up here: that press ends away from every target.
    if (down && state.MouseDown)
        state.Pointer.push_back({Kind::Up, -1.0f, -1.0f});
    state.MouseDown = down;
    state.Pointer.push_back({down ? Kind::Down : Kind::Up, x, y});
    return EM_TRUE;
}

// The page's key names the game takes; every other key keeps its browser meaning.
bool MapKey(const char* name, Key& out) {
    if (std::strlen(name) == 1 && name[0] >= '1' && name[0] <= '5') {
        out = static_cast<Key>(static_cast<int>(Key::Alpha1) + (name[0] - '1'));
        return true;
    }
    static constexpr std::pair<const char*, Key> NAMES[] = {{"Enter", Key::Enter},
                                                            {" ", Key::Space},
                                                            {"Escape", Key::Escape},
                                                            {"u", Key::U},
                                                            {"U", Key::U},
                                                            {"c", Key::C},
                                                            {"C", Key::C},
                                                            {"ArrowLeft", Key::Left},
                                                            {"ArrowRight", Key::Right},
                                                            {"ArrowUp", Key::Up},
                                                            {"ArrowDown", Key::Down}};
    for (const auto& [dom, key] : NAMES)
        if (std::strcmp(name, dom) == 0) {
            out = key;
            return true;
        }
    return false;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto& state = *static_cast<WebInput::State*>(data);
    if (event->ctrlKey || event->altKey || event->metaKey)
        return EM_FALSE;
    Key key;
    if (!MapKey(event->key, key))
        return EM_FALSE;
    // Escape still leaves full screen, as the browser has it.
    const EM_BOOL handled = key == Key::Escape ? EM_FALSE : EM_TRUE;
    if (event->repeat)
        return handled;
    state.Keys.push_back({key, type == EMSCRIPTEN_EVENT_KEYDOWN});
    return handled;
}

} // namespace

WebInput::WebInput() : _state(std::make_unique<State>()) {
    State* s = _state.get();
    emscripten_set_touchstart_callback(CANVAS, s, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(CANVAS, s, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(CANVAS, s, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(CANVAS, s, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(CANVAS, s, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(CANVAS, s, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(CANVAS, s, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, s, EM_TRUE, OnKey);
}

WebInput::~WebInput() {
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::Poll(Engine& engine, float scale) {
    Input& input = engine.GetInput();
    for (const KeyChange& k : _state->Keys)
        k.Pressed ? input.PressKey(k.Which) : input.ReleaseKey(k.Which);
    for (const PointerChange& p : _state->Pointer)
        input.Pointer(p.What, p.X * scale, p.Y * scale);
    _state->Keys.clear();
    _state->Pointer.clear();
}

} // namespace platform
