#pragma once
// DesktopWindow: the game's window with a GL ES 3 context, resizable and high-DPI aware. It reports
// what the person does to the engine (number keys, quit keys, the mouse as pointer 0) and the
// window's drawable size, orientation and safe area to the engine's screen.
#include <memory>
#include <string>

namespace platform {

class Engine;

struct WindowOptions {
    int Width = 450; // window size, in the desktop's units (scaled on high-DPI monitors)
    int Height = 800;
    std::string Title = "Switchback";
    int SwapInterval = 1; // 0: no vsync
};

class DesktopWindow {
public:
    // True where a display can be opened (a display server is named in the environment).
    static bool DisplayAvailable();
    // The window with its context current; nullptr with `error` set when none can be made.
    static std::unique_ptr<DesktopWindow> Create(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Takes the window's events and hands them to `engine`'s input and screen; call before a frame.
    void PollEvents(Engine& engine);
    bool ShouldClose() const;
    // Minimised: the game keeps silent while nobody sees it.
    bool Iconified() const;
    void SetSwapInterval(int interval);
    // Shows the frame just drawn.
    void Present();
    // The drawable size in pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }

    struct State; // what the window's callbacks collect between polls

private:
    DesktopWindow() = default;
    std::unique_ptr<State> _state;
    int _width = 0, _height = 0;
};

} // namespace platform
