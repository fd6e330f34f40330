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
#include <vector>

namespace switchback {

struct GameDisplay::Impl {
    platform::Engine* Engine = nullptr;
    Kind What = Kind::None;
    std::unique_ptr<platform::DesktopWindow> Window;
    std::unique_ptr<platform::OffscreenContext> Offscreen;
    platform::RenderCollector Collector;
    platform::RenderFrame Frame;
    platform::gl::GlRenderer Renderer;
    bool FixedFrames = false;
    int SwapInterval = -1;
    platform::FrameTimeRecorder FrameTimes;
    std::chrono::steady_clock::time_point LastFrame{};
    int DrawCalls = 0;
    bool Returned = false;

    void Render() {
        Collector.Collect(*Engine, Frame);
        if (What != Kind::Window)
            return; // offscreen, only the screenshot's frame is drawn
        Renderer.Draw(Frame);
        DrawCalls = Renderer.DrawCalls();
    }
};

GameDisplay::GameDisplay() : _impl(std::make_unique<Impl>()) {
}

GameDisplay::~GameDisplay() {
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
        d.SwapInterval = w.SwapInterval;
        std::string why;
        d.Window = platform::DesktopWindow::Create(w, why);
        if (!d.Window)
            std::fprintf(err, "switchback: %s; running headless\n", why.c_str());
    }
    if (d.Window) {
        d.What = Kind::Window;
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
        return self; // headless, nothing drawn
    }
    if (!d.Renderer.Init(error)) {
        error =
            "the GL ES 3 renderer cannot start (" + platform::gl::GlRenderer::RendererName() + "): " + error;
        return nullptr;
    }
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
    if (!d.Window)
        return;
    d.Window->PollEvents(*d.Engine);
    // A window put away stops the game where it is, and its sound; a run of a set number of frames
    // (a test, a bot) never waits.
    if (!d.FixedFrames && d.Window->Away()) {
        platform::AudioService& audio = d.Engine->Audio();
        audio.Pause();
        while (d.Window->Away() && !d.Window->ShouldClose())
            d.Window->WaitEvents(0.25);
        audio.Resume();
        d.Returned = true;
        d.Window->PollEvents(*d.Engine);
        // The time away is not game time.
        d.LastFrame = {};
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
    if (d.Window)
        d.Window->Present();
    const auto now = std::chrono::steady_clock::now();
    if (d.LastFrame != std::chrono::steady_clock::time_point{})
        d.FrameTimes.Add(std::chrono::duration<double, std::milli>(now - d.LastFrame).count());
    d.LastFrame = now;
}

bool GameDisplay::TakeReturned() {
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
        d.Offscreen->MakeCurrent();
        if (d.Offscreen->Width() != d.Frame.Width || d.Offscreen->Height() != d.Frame.Height)
            d.Offscreen->Resize(d.Frame.Width, d.Frame.Height);
    }
    d.Renderer.Draw(d.Frame);
    d.DrawCalls = d.Renderer.DrawCalls();
    const auto pixels = platform::gl::GlRenderer::ReadPixels(d.Frame.Width, d.Frame.Height);
    return platform::WritePng(path, d.Frame.Width, d.Frame.Height, pixels, error);
}

void GameDisplay::PrintStats(std::FILE* out) const {
    const Impl& d = *_impl;
    const platform::FrameTimeRecorder& t = d.FrameTimes;
    const auto [median, p95] = t.Summary();
    const std::uint64_t frames = t.Count() + (t.Count() == 0 ? 0 : 1);
    const platform::Screen& screen = d.Engine->GetScreen();
    std::fprintf(out,
                 "switchback: %llu frames at %dx%d: median %.2f ms (%.1f fps), 95th percentile %.2f ms; ",
                 static_cast<unsigned long long>(frames), screen.Width(), screen.Height(), median,
                 median > 0 ? 1000.0 / median : 0.0, p95);
    if (d.What == Kind::None)
        std::fputs("headless, nothing drawn\n", out);
    else
        std::fprintf(out, "drawn by %s, %d draw calls and %zu shape instances in the last frame\n",
                     platform::gl::GlRenderer::RendererName().c_str(), d.DrawCalls, d.Frame.InstanceCount());
}

} // namespace switchback
