// Implemented: a GLFW window with a GL ES 3.0 context made through EGL, vsync by swap interval,
// keys 0-9 / Escape / Space / Enter / Backspace / Q / U / C / the arrows to the engine, Ctrl+Q
// closes the window (Escape is the game's: it pauses a race, and quits elsewhere), the left mouse button as
// pointer 0 (touch screens arrive as the mouse), the drawable size and the pixel ratio to the engine's screen
// (the safe area is the whole window), whether the window is minimised (the sound pauses then). Missing:
// multi-touch, gamepads, a window icon.
#include "platform/backends/desktop/desktop_window.h"

#include "platform/core/engine.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#include <cstdlib>
#include <vector>

namespace platform {

// Filled by the GLFW callbacks and emptied by PollEvents. It lives on the heap because GLFW keeps
// a raw pointer to it, which must stay valid for as long as the window exists.
struct DesktopWindow::State {
    GLFWwindow* Window = nullptr;
    struct KeyChange {
        Key Which;
        bool Pressed;
    };
    struct PointerChange {
        PointerEvent::Kind What;
        double X, Y; // window units
    };
    std::vector<KeyChange> Keys;
    std::vector<PointerChange> Pointer;
    // The last button state that was queued, used to drop repeated reports.
    bool ButtonDown = false;
    bool Focused = false;
    bool EverFocused = false; // without a window manager a window may never get the focus at all
    bool Iconified = false;
};

namespace {

// Counts live windows: the first one initialises GLFW and the last one destroyed shuts it down.
int g_windows = 0; // GLFW is initialised once for all windows of the process

bool MapKey(int key, Key& out) {
    if (key >= GLFW_KEY_1 && key <= GLFW_KEY_9) {
        out = static_cast<Key>(static_cast<int>(Key::Alpha1) + (key - GLFW_KEY_1));
        return true;
    }
    switch (key) {
    case GLFW_KEY_0:
        out = Key::Alpha0;
        return true;
    case GLFW_KEY_ESCAPE:
        out = Key::Escape;
        return true;
    case GLFW_KEY_SPACE:
        out = Key::Space;
        return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        out = Key::Enter;
        return true;
    case GLFW_KEY_BACKSPACE:
        out = Key::Backspace;
        return true;
    case GLFW_KEY_Q:
        out = Key::Q;
        return true;
    case GLFW_KEY_U:
        out = Key::U;
        return true;
    case GLFW_KEY_C:
        out = Key::C;
        return true;
    case GLFW_KEY_LEFT:
        out = Key::Left;
        return true;
    case GLFW_KEY_RIGHT:
        out = Key::Right;
        return true;
    case GLFW_KEY_UP:
        out = Key::Up;
        return true;
    case GLFW_KEY_DOWN:
        out = Key::Down;
        return true;
    default:
        return false;
    }
}

// Valid only once Create has set the user pointer.
DesktopWindow::State& StateOf(GLFWwindow* window) {
    return *static_cast<DesktopWindow::State*>(glfwGetWindowUserPointer(window));
}

void OnKey(GLFWwindow* window, int key, int, int action, int mods) {
    if (action == GLFW_REPEAT)
        return;
    if (action == GLFW_PRESS && key == GLFW_KEY_Q && (mods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER))) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        return;
    }
    Key mapped;
    if (MapKey(key, mapped))
        StateOf(window).Keys.push_back({mapped, action == GLFW_PRESS});
}

void OnButton(GLFWwindow* window, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT)
        return;
    auto& state = StateOf(window);
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(window, &x, &y);
    const bool down = action == GLFW_PRESS;
    // Keeps downs and ups strictly alternating. A release with no press before it is dropped as
    // well.
    if (down == state.ButtonDown)
        return;
    state.ButtonDown = down;
    state.Pointer.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, x, y});
}

void OnCursor(GLFWwindow* window, double x, double y) {
    StateOf(window).Pointer.push_back({PointerEvent::Kind::Move, x, y});
}

void OnFocus(GLFWwindow* window, int focused) {
    auto& state = StateOf(window);
    state.Focused = focused == GLFW_TRUE;
    // Once true it stays true; Away depends on that.
    state.EverFocused = state.EverFocused || state.Focused;
}

void OnIconify(GLFWwindow* window, int iconified) {
    StateOf(window).Iconified = iconified == GLFW_TRUE;
}

} // namespace

// Looks only at the environment and opens nothing, so Create can still fail afterwards. A variable
// set to an empty value counts as missing.
bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<DesktopWindow> DesktopWindow::Create(const WindowOptions& options, std::string& error) {
    if (g_windows == 0 && !glfwInit()) {
        const char* why = nullptr;
        glfwGetError(&why);
        error = std::string("cannot open the display: ") + (why ? why : "unknown reason");
        return nullptr;
    }
    // Hints persist from one window to the next, so they are reset before this window's own are
    // set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window =
        glfwCreateWindow(options.Width, options.Height, options.Title.c_str(), nullptr, nullptr);
    if (!window) {
        const char* why = nullptr;
        glfwGetError(&why);
        error = std::string("cannot open a GL ES 3 window: ") + (why ? why : "unknown reason");
        // Shuts GLFW down only if no other window is using it, since terminating would destroy
        // those too.
        if (g_windows == 0)
            glfwTerminate();
        return nullptr;
    }
    // Counted only once the window exists, to match the decrement in the destructor.
    ++g_windows;
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->_state = std::make_unique<State>();
    self->_state->Window = window;
    // Must come before the callbacks are set, because they reach the state through this pointer.
    glfwSetWindowUserPointer(window, self->_state.get());
    glfwSetKeyCallback(window, OnKey);
    glfwSetMouseButtonCallback(window, OnButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowIconifyCallback(window, OnIconify);
    // The window may have gained the focus while it was being created, before the callback was in
    // place, so the starting state is read by hand.
    OnFocus(window, glfwGetWindowAttrib(window, GLFW_FOCUSED));
    // The swap interval applies to the current context, so this has to come first.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(options.SwapInterval);
    glfwGetFramebufferSize(window, &self->_width, &self->_height);
    return self;
}

// A window that never had the focus does not count as away unless it is minimised; otherwise it
// would be away for good where nothing hands out focus.
bool DesktopWindow::Away() const {
    const State& s = *_state;
    return s.Iconified || (s.EverFocused && !s.Focused);
}

// Returns at the first event or when the time is up. Callbacks run in here too, and what they
// queue waits for the next PollEvents.
void DesktopWindow::WaitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
}

DesktopWindow::~DesktopWindow() {
    if (!_state || !_state->Window)
        return;
    glfwDestroyWindow(_state->Window);
    if (--g_windows == 0)
        glfwTerminate();
}

void DesktopWindow::PollEvents(Engine& engine) {
    State& s = *_state;
    // The callbacks run inside this call and fill the queues that are handed over below.
    glfwPollEvents();
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(s.Window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(s.Window, &_width, &_height);
    Screen& screen = engine.GetScreen();
    // A minimised window can report a size of 0; the screen then keeps its last size.
    if (_width > 0 && _height > 0 && (screen.Width() != _width || screen.Height() != _height)) {
        screen.SetSize(_width, _height);
        screen.ClearSafeArea(); // the whole window
    }
    // Cursor positions come in window units; the engine's pointer is in drawable pixels.
    const double scaleX = windowWidth > 0 ? double(_width) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? double(_height) / windowHeight : 1.0;
    screen.SetPixelRatio(static_cast<float>(scaleX));
    Input& input = engine.GetInput();
    // Keys go first, then pointer changes. Order is kept within each kind but not between the two.
    for (const auto& k : s.Keys)
        k.Pressed ? input.PressKey(k.Which) : input.ReleaseKey(k.Which);
    for (const auto& p : s.Pointer)
        input.Pointer(p.What, static_cast<float>(p.X * scaleX), static_cast<float>(p.Y * scaleY));
    // Without this the same input would be delivered again on the next poll.
    s.Keys.clear();
    s.Pointer.clear();
}

bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(_state->Window) == GLFW_TRUE;
}

// Acts on whichever context is current on the calling thread, not on this window in particular.
void DesktopWindow::SetSwapInterval(int interval) {
    glfwSwapInterval(interval);
}

// May wait for the display, depending on the swap interval.
void DesktopWindow::Present() {
    glfwSwapBuffers(_state->Window);
}

} // namespace platform
