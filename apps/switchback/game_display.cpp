/*
 * Chooses where frames are drawn, hooks the drawing into the engine and times it. Open picks a
 * window, an offscreen target or nothing, and sets the engine's Render hook when there is
 * something to draw to. Each frame then runs as BeforeFrame, the engine's step, which calls
 * Impl::Render through the hook, and AfterFrame, which presents the window and closes the timing.
 * The collected Frame stays in Impl, so WriteScreenshot can draw it again afterwards. The engine
 * must outlive the display, whose destructor takes the hook out.
 */
#include "switchback/game_display.h"

#include "platform/backends/desktop/desktop_window.h"
#include "platform/backends/desktop/offscreen_context.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/frame_times.h"
#include "platform/render/png_file.h"
#include "platform/render/render_collector.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace switchback {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Where a frame's time went, for --stats: the engine's step apart from what follows (simulation),
// gathering the scene to draw, building the UI's draw list, and drawing and showing the frame.
struct FramePhases {
    double Simulation = 0.0, Gathering = 0.0, Ui = 0.0, Drawing = 0.0; // milliseconds

    double Total() const { return Simulation + Gathering + Ui + Drawing; }
    void Add(const FramePhases& other) {
        Simulation += other.Simulation;
        Gathering += other.Gathering;
        Ui += other.Ui;
        Drawing += other.Drawing;
    }
    FramePhases Divided(double n) const {
        // With no frames the averages are all zero instead of a division by zero.
        return n > 0 ? FramePhases{Simulation / n, Gathering / n, Ui / n, Drawing / n} : FramePhases{};
    }
    void Print(std::FILE* out) const {
        std::fprintf(out, "simulation %.2f ms, gathering %.2f ms, UI %.2f ms, drawing %.2f ms", Simulation,
                     Gathering, Ui, Drawing);
    }
};

// Every frame's phases summed, and those of the slowest frame, in constant memory.
struct PhaseTimes {
    FramePhases Current, Sum, Slowest;
    std::uint64_t Frames = 0;
    Clock::time_point FrameStart{};

    // At the end of a frame: whatever the drawing phases did not take was simulation.
    void EndFrame(Clock::time_point now) {
        // FrameStart is set by BeforeFrame; without it there is nothing to measure the frame from.
        if (FrameStart == Clock::time_point{})
            return;
        // Current.Simulation is still 0 here, so Total() is just the other phases: a 16 ms frame
        // with 2 gathering, 1 UI and 5 drawing leaves 8 for simulation. Event polling falls in
        // that share too, as FrameStart is taken before it.
        Current.Simulation = std::max(0.0, Milliseconds(FrameStart, now) - Current.Total());
        Sum.Add(Current);
        if (Frames == 0 || Current.Total() > Slowest.Total())
            Slowest = Current;
        ++Frames;
        // The phases are added up with += during a frame, and the subtraction above needs
        // Simulation at 0, so each frame must start from zeros.
        Current = {};
    }
    void Print(std::FILE* out) const {
        std::fputs("switchback: time per frame on average: ", out);
        Sum.Divided(static_cast<double>(Frames)).Print(out);
        std::fprintf(out, "; the slowest frame (%.2f ms): ", Slowest.Total());
        Slowest.Print(out);
        std::fputc('\n', out);
    }
};

} // namespace

struct GameDisplay::Impl {
    // Borrowed, not owned; set at the start of Open.
    platform::Engine* Engine = nullptr;
    Kind What = Kind::None;
    std::unique_ptr<platform::DesktopWindow> Window;
    std::unique_ptr<platform::OffscreenContext> Offscreen;
    platform::RenderCollector Collector;
    platform::RenderFrame Frame;
    // Declared after Window and Offscreen, so it is destroyed before them, while their GL context
    // still exists.
    platform::gl::GlRenderer Renderer;
    bool FixedFrames = false;
    // -1 stands for no interval set; the intervals asked for are clamped to 0 or more, so they
    // can't equal it.
    int SwapInterval = -1;
    platform::FrameTimeRecorder FrameTimes;
    // The zero time means there is no earlier frame to measure from.
    std::chrono::steady_clock::time_point LastFrame{};
    int DrawCalls = 0;
    bool Returned = false;
    PhaseTimes Phases;

    void Render() {
        const auto start = Clock::now();
        // The scene and the UI are collected in two calls only so that each can be timed.
        Collector.CollectScene(*Engine, Frame);
        const auto gathered = Clock::now();
        Collector.CollectUi(*Engine, Frame);
        const auto built = Clock::now();
        Phases.Current.Gathering += Milliseconds(start, gathered);
        Phases.Current.Ui += Milliseconds(gathered, built);
        if (What != Kind::Window)
            return; // offscreen, only the screenshot's frame is drawn
        Renderer.Draw(Frame);
        DrawCalls = Renderer.DrawCalls();
        Phases.Current.Drawing += Milliseconds(built, Clock::now());
    }
};

GameDisplay::GameDisplay() : _impl(std::make_unique<Impl>()) {
}

GameDisplay::~GameDisplay() {
    // The hook holds a reference to Impl, so it must go before Impl does, or the engine's next
    // frame would call into freed memory.
    if (_impl && _impl->Engine)
        _impl->Engine->Hooks().Render = nullptr;
}

std::unique_ptr<GameDisplay> GameDisplay::Open(const Options& options, platform::Engine& engine,
                                               std::FILE* err, std::string& error) {
    std::unique_ptr<GameDisplay> self(new GameDisplay());
    Impl& d = *self->_impl;
    d.Engine = &engine;
    const bool fixedFrames = options.Frames || options.FrameStep;
    d.FixedFrames = fixedFrames;
    if (!options.Headless && platform::DesktopWindow::DisplayAvailable()) {
        platform::WindowOptions w;
        if (options.ScreenGiven) {
            w.Width = options.ScreenWidth;
            w.Height = options.ScreenHeight;
        }
        // Fixed frames are a test or a bot: as fast as they go, not paced by the monitor.
        w.SwapInterval = fixedFrames ? 0 : std::max(0, engine.Frame().VSyncCount);
        // Remembered so that BeforeFrame touches the window only when the interval really changes.
        d.SwapInterval = w.SwapInterval;
        std::string why;
        d.Window = platform::DesktopWindow::Create(w, why);
        if (!d.Window)
            std::fprintf(err, "switchback: %s; running headless\n", why.c_str());
    }
    // A window that failed to open leaves Window null and falls through to the branches below, so
    // a screenshot that was asked for still gets its offscreen target.
    if (d.Window) {
        d.What = Kind::Window;
        // The engine takes the size the window reports, which need not be the size asked for.
        engine.GetScreen().SetSize(d.Window->Width(), d.Window->Height());
        engine.GetScreen().ClearSafeArea();
    } else if (!options.ScreenshotPath.empty()) {
        d.Offscreen = platform::OffscreenContext::Create(engine.GetScreen().Width(),
                                                         engine.GetScreen().Height(), error);
        if (!d.Offscreen) {
            error = "cannot draw the screenshot offscreen: " + error;
            return nullptr;
        }
        d.What = Kind::Offscreen;
    } else {
        // Returning before the hook is set means nothing is collected either, and PrintStats then
        // counts the whole frame as simulation.
        return self; // headless, nothing drawn
    }
    // The renderer needs a GL context, so this must follow the creation of the window or the
    // offscreen target.
    if (!d.Renderer.Init(error)) {
        error =
            "the GL ES 3 renderer cannot start (" + platform::gl::GlRenderer::RendererName() + "): " + error;
        return nullptr;
    }
    // Capturing by reference works because Impl lives on the heap: its address stays the same when
    // the display is handed to the caller.
    engine.Hooks().Render = [&d] {
        d.Render();
    };
    return self;
}

GameDisplay::Kind GameDisplay::What() const {
    return _impl->What;
}

void GameDisplay::BeforeFrame() {
    Impl& d = *_impl;
    d.Phases.FrameStart = Clock::now();
    if (!d.Window)
        return;
    d.Window->PollEvents(*d.Engine);
    // A window put away stops the game where it is, and its sound; a run of a set number of frames
    // (a test, a bot) never waits.
    if (!d.FixedFrames && d.Window->Away()) {
        platform::AudioService& audio = d.Engine->Audio();
        audio.Pause();
        // A request to close also ends the wait, so a minimised window can still be closed.
        while (d.Window->Away() && !d.Window->ShouldClose())
            d.Window->WaitEvents(0.25);
        audio.Resume();
        // Stays set until TakeReturned reads it.
        d.Returned = true;
        d.Window->PollEvents(*d.Engine);
        // The time away is not game time, nor a slow frame.
        d.LastFrame = {};
        d.Phases.FrameStart = Clock::now();
    }
    // The game may change its vsync setting at any frame (it turns it off to pace itself).
    const int wanted = d.FixedFrames ? 0 : std::max(0, d.Engine->Frame().VSyncCount);
    if (wanted != d.SwapInterval) {
        d.Window->SetSwapInterval(wanted);
        d.SwapInterval = wanted;
    }
}

void GameDisplay::AfterFrame() {
    Impl& d = *_impl;
    if (d.Window) {
        const auto presenting = Clock::now();
        // Present comes before EndFrame so that its time counts as drawing. With vsync on, that
        // can include waiting for the monitor.
        d.Window->Present();
        d.Phases.Current.Drawing += Milliseconds(presenting, Clock::now());
    }
    const auto now = std::chrono::steady_clock::now();
    d.Phases.EndFrame(now);
    if (d.LastFrame != std::chrono::steady_clock::time_point{})
        d.FrameTimes.Add(std::chrono::duration<double, std::milli>(now - d.LastFrame).count());
    d.LastFrame = now;
}

bool GameDisplay::TakeReturned() {
    // Reading clears the flag, so one return is reported once.
    const bool returned = _impl->Returned;
    _impl->Returned = false;
    return returned;
}

bool GameDisplay::CloseRequested() const {
    return _impl->Window && _impl->Window->ShouldClose();
}

bool GameDisplay::WriteScreenshot(const std::string& path, std::string& error) {
    Impl& d = *_impl;
    if (d.What == Kind::None) {
        error = "nothing was drawn";
        return false;
    }
    if (d.Offscreen) {
        // GL calls act on the current context, so the offscreen one must be current before the
        // resize, the draw and the read.
        d.Offscreen->MakeCurrent();
        // The target must match the collected frame, since the pixels are read back at the frame's
        // size.
        if (d.Offscreen->Width() != d.Frame.Width || d.Offscreen->Height() != d.Frame.Height)
            d.Offscreen->Resize(d.Frame.Width, d.Frame.Height);
    }
    // Offscreen frames were collected but not drawn, and a window's back buffer is undefined once
    // presented, so the frame is drawn here just before it is read.
    d.Renderer.Draw(d.Frame);
    d.DrawCalls = d.Renderer.DrawCalls();
    const auto pixels = platform::gl::GlRenderer::ReadPixels(d.Frame.Width, d.Frame.Height);
    return platform::WritePng(path, d.Frame.Width, d.Frame.Height, pixels, error);
}

void GameDisplay::PrintStats(std::FILE* out) const {
    const Impl& d = *_impl;
    const platform::FrameTimeRecorder& t = d.FrameTimes;
    const auto [median, p95] = t.Summary();
    // Each interval lies between two frames, so 9 intervals in a row mean 10 frames; without an
    // interval the count printed is 0.
    const std::uint64_t frames = t.Count() + (t.Count() == 0 ? 0 : 1);
    const platform::Screen& screen = d.Engine->GetScreen();
    // A median of 16 ms prints as 62.5 fps; a median of 0 prints 0.0 fps instead of dividing by
    // zero.
    std::fprintf(out,
                 "switchback: %llu frames at %dx%d: median %.2f ms (%.1f fps), 95th percentile %.2f ms; ",
                 static_cast<unsigned long long>(frames), screen.Width(), screen.Height(), median,
                 median > 0 ? 1000.0 / median : 0.0, p95);
    if (d.What == Kind::None)
        std::fputs("headless, nothing drawn\n", out);
    else
        std::fprintf(out, "drawn by %s, %d draw calls and %zu shape instances in the last frame\n",
                     platform::gl::GlRenderer::RendererName().c_str(), d.DrawCalls, d.Frame.InstanceCount());
    d.Phases.Print(out);
}

} // namespace switchback
