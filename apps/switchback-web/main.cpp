// The game in a browser page: the same engine and game as the desktop program, with the web
// backend's canvas, input, vibration and local-storage preferences and sound through OpenAL, stepped
// by the browser once per animation frame. The page's address takes options:
//   ?report            the game's event report to the page (Module.onReport, one JSON line each)
//   ?autoplay[=S]      the bot plays the player's racer, reacting after S seconds (default 0.3)
//   ?seed=N            the random seed
//   ?pixel-ratio=R     the most drawing-buffer pixels per CSS pixel (default 2)
//   ?stats             frame times to the console every 5 seconds
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "game/pause/game_pause.h"
#include "platform/backends/gl/gl_renderer.h"
#include "platform/backends/openal/openal_audio_device.h"
#include "platform/backends/web/audio_unlock.h"
#include "platform/backends/web/browser_page.h"
#include "platform/backends/web/local_storage_preference_store.h"
#include "platform/backends/web/vibration_haptics.h"
#include "platform/backends/web/web_canvas.h"
#include "platform/backends/web/web_input.h"
#include "platform/core/engine.h"
#include "platform/core/frame_pacer.h"
#include "platform/data/build_list.h"
#include "platform/data/data_error.h"
#include "platform/haptics/reporting_haptics.h"
#include "platform/render/frame_signature.h"
#include "platform/render/render_collector.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"
#include "web_stats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* DATA_DIR = "/data"; // where the packed data is mounted
constexpr double DEFAULT_REACTION = 0.3;

// The report events the page hears without ?report: what it reads out to a screen reader (the
// level, the place and the result), keeps the screen awake for, and asks for lasting storage on.
constexpr std::string_view PAGE_EVENTS[] = {"\"event\":\"state_entered\"", "\"event\":\"race_result\"",
                                            "\"event\":\"round_decided\"", "\"event\":\"confetti\""};

struct WebGame {
    std::map<std::string, std::string> Options;
    std::unique_ptr<platform::Engine> Engine;
    std::unique_ptr<platform::WebCanvas> Canvas;
    std::unique_ptr<platform::WebInput> Input;
    platform::RenderCollector Collector;
    platform::RenderFrame Frame;
    platform::gl::GlRenderer Renderer;
    std::optional<switchback::AutoplayBot> Bot;
    std::optional<switchback::WebStats> Stats;
    platform::FramePacer Pacer;
    bool Failed = false;
    bool ReducedMotion = false;
    // The start-up, one step per animation frame so the page stays responsive and its bar moves.
    std::size_t BootStep = 0;
    // A tap the page asked for (switchback_tap): pressed in one frame, released in the next.
    std::optional<glm::vec2> TapDown, TapUp;
    std::optional<uint64_t> LastDrawn; // the signature of the frame the canvas shows

    void Tick() {
        if (Failed)
            return;
        try {
            if (BootStep < BOOT_STEPS.size())
                return Boot();
            Play();
        } catch (const platform::DataError& e) {
            Fail(std::string("bad game data: ") + e.what());
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }

    // One animation frame of the browser: a game frame when one is due at the game's frame rate.
    // Without a WebGL context the game waits (its largest frame step keeps the pause out of the
    // race's time); when the context comes back the renderer builds its GPU objects again.
    void Play() {
        if (!Canvas->HasContext() || !Pacer.Due(emscripten_get_now(), Engine->Frame().TargetFrameRate))
            return;
        if (Canvas->TakeRestored()) {
            std::string error;
            if (!Renderer.Rebuild(error))
                return Fail("the graphics device came back unusable: " + error);
            LastDrawn.reset(); // the new context's canvas shows nothing yet
        }
        Canvas->Sync(*Engine);
        Engine->GetScreen().SetReducedMotion(ReducedMotion);
        Input->Poll(*Engine, Canvas->Scale());
        if (TapUp) {
            Engine->GetInput().PointerUp(TapUp->x, TapUp->y);
            TapUp.reset();
        }
        if (TapDown) {
            Engine->GetInput().PointerDown(TapDown->x, TapDown->y);
            TapUp = TapDown;
            TapDown.reset();
        }
        if (Bot)
            Bot->Apply(*Engine);
        Engine->Step();
        if (Stats)
            Stats->FrameDone(*Engine, Renderer.DrawCalls());
    }

    void Boot() {
        const BootStepInfo& step = BOOT_STEPS[BootStep];
        const bool complete = (this->*step.Run)();
        if (Failed || !complete)
            return;
        ++BootStep;
        platform::TellPageBootStep(static_cast<double>(BootStep) / static_cast<double>(BOOT_STEPS.size()),
                                   BootStep < BOOT_STEPS.size() ? BOOT_STEPS[BootStep].What : "");
        if (BootStep == BOOT_STEPS.size())
            platform::TellPageReady();
    }

    bool MakeEngine() {
        platform::EngineConfig config;
        config.DataDir = DATA_DIR;
        config.BuildScenes = platform::ReadBuildList(DATA_DIR);
        config.FrameStep = 0.0; // the real clock: the browser paces the frames
        config.Seed = static_cast<uint64_t>(OptionNumber("seed", double(config.Seed)));
        Engine = std::make_unique<platform::Engine>(config);
        platform::Engine& engine = *Engine;
        const bool reportAll = Options.count("report") > 0;
        engine.Report().SetListener([reportAll](std::string_view line) {
            if (reportAll || std::any_of(std::begin(PAGE_EVENTS), std::end(PAGE_EVENTS),
                                         [&](std::string_view e) { return line.find(e) != line.npos; }))
                platform::PostToPage(line);
        });
        engine.SetPreferenceStore(std::make_unique<platform::LocalStoragePreferenceStore>(engine.GetLog()));
        engine.SetHaptics(std::make_unique<platform::ReportingHaptics>(
            std::make_unique<platform::VibrationHaptics>(), engine.Report()));
        // Silent until the player's first touch, when the browser lets the page start its audio.
        platform::StartAudioOnFirstGesture(
            [&engine] { engine.Audio().SetDevice(platform::OpenAudioOrSilence(engine.GetLog())); });
        Modules::CT::RegisterGameTypes(engine.Types());
        return true;
    }

    bool OpenCanvas() {
        std::string error;
        const auto maxRatio =
            static_cast<float>(OptionNumber("pixel-ratio", platform::WebCanvas::DEFAULT_MAX_PIXEL_RATIO));
        Canvas = platform::WebCanvas::Create(maxRatio, error);
        if (!Canvas) {
            Failed = true;
            std::fprintf(stderr, "switchback: %s\n", error.empty() ? "no WebGL2" : error.c_str());
            platform::TellPageNoGraphics();
            return false;
        }
        Input = std::make_unique<platform::WebInput>();
        Canvas->Sync(*Engine);
        return true;
    }

    bool StartScenePass() { return StartPass(&platform::gl::GlRenderer::InitScenePass); }
    bool StartUiPass() { return StartPass(&platform::gl::GlRenderer::InitUiPass); }
    bool StartPass(bool (platform::gl::GlRenderer::*init)(std::string&)) {
        std::string error;
        if (!(Renderer.*init)(error)) {
            Fail(error.empty() ? "WebGL2 cannot draw here" : error);
            return false;
        }
        return true;
    }

    // The font atlas takes many frames' worth of work: a few glyphs per frame.
    bool BuildFont() {
        const double until = emscripten_get_now() + BOOT_SLICE_MS;
        return Collector.Ui().FindFontInSteps(*Engine, [until] { return emscripten_get_now() < until; });
    }

    bool StartScene() {
        platform::Engine& engine = *Engine;
        engine.Hooks().Render = [this] {
            Collector.Collect(*Engine, Frame);
            // A frame like the last one drawn is left out: the canvas goes on showing that one,
            // and a still screen costs next to nothing (a phone's battery; a browser that
            // composites in software reads every drawn frame back).
            const uint64_t signature = platform::FrameSignature(Frame);
            if (LastDrawn && *LastDrawn == signature)
                return;
            Renderer.Draw(Frame);
            LastDrawn = signature;
        };
        if (Options.count("autoplay"))
            Bot.emplace(OptionNumber("autoplay", DEFAULT_REACTION));
        if (Options.count("stats"))
            Stats.emplace();
        engine.GetScreen().SetReducedMotion(ReducedMotion);
        engine.Boot();
        return true;
    }

    // A step's time in one frame, where it can be cut up: short enough that a phone four times
    // slower than this machine still answers a tap at once.
    static constexpr double BOOT_SLICE_MS = 8.0;
    struct BootStepInfo {
        bool (WebGame::*Run)(); // true once the step is complete

        const char* What; // what the page shows while this step runs
    };
    static constexpr std::array<BootStepInfo, 6> BOOT_STEPS{{
        {&WebGame::MakeEngine, "Reading the game…"},
        {&WebGame::OpenCanvas, "Opening the graphics…"},
        {&WebGame::StartScenePass, "Preparing the drawing…"},
        {&WebGame::StartUiPass, "Preparing the drawing…"},
        {&WebGame::BuildFont, "Drawing the letters…"},
        {&WebGame::StartScene, "Setting out the track…"},
    }};

    void Fail(const std::string& why) {
        Failed = true;
        std::fprintf(stderr, "switchback: %s\n", why.c_str());
        platform::TellPageError(why);
    }

    double OptionNumber(const char* name, double fallback) const {
        auto it = Options.find(name);
        if (it == Options.end() || it->second.empty())
            return fallback;
        char* end = nullptr;
        const double value = std::strtod(it->second.c_str(), &end);
        return end && *end == '\0' ? value : fallback;
    }
};

WebGame* g_game = nullptr; // the page's one game, for the functions the page calls

bool Running() {
    return g_game && !g_game->Failed && g_game->BootStep == WebGame::BOOT_STEPS.size();
}

} // namespace

// The centre of the named UI object in CSS pixels from the canvas's top left, for the page's tests
// and tools: 1 and `xy` set when it is on screen, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int switchback_locate(const char* name, float* xy) {
    if (!Running())
        return 0;
    const auto at = g_game->Engine->UIEvents().LocateUIObject(name);
    if (!at)
        return 0;
    xy[0] = at->x / g_game->Canvas->Scale();
    xy[1] = at->y / g_game->Canvas->Scale();
    return 1;
}

// A tap on the named UI object, through the game's pointer input as a finger's would go (the same
// path as an input script's "tap @name"), for the page's keyboard and screen-reader buttons:
// 1 when the object is on screen and the tap is on its way, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int switchback_tap(const char* name) {
    if (!Running() || g_game->TapDown || g_game->TapUp)
        return 0;
    const auto at = g_game->Engine->UIEvents().LocateUIObject(name);
    const platform::Screen& screen = g_game->Engine->GetScreen();
    if (!at || at->x < 0.0f || at->y < 0.0f || at->x >= float(screen.Width()) ||
        at->y >= float(screen.Height()))
        return 0;
    g_game->TapDown = *at;
    return 1;
}

// The page's prefers-reduced-motion, at start and whenever it changes.
extern "C" EMSCRIPTEN_KEEPALIVE void switchback_set_reduced_motion(int reduced) {
    if (g_game)
        g_game->ReducedMotion = reduced != 0;
}

// The number of frames the game has run, for the page's tests and tools (it stands still while the
// page is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE double switchback_frame_count() {
    return Running() ? static_cast<double>(g_game->Engine->FrameCount()) : 0.0;
}

int main() {
    // The browser's loop outlives main, so the game lives on the heap for the page's lifetime.
    g_game = new WebGame();
    g_game->Options = platform::PageOptions();
    platform::TellPageBootStep(0.0, WebGame::BOOT_STEPS[0].What);
    platform::RunBrowserLoop({
        [] { g_game->Tick(); },
        [](bool hidden) {
            if (!Running())
                return;
            // A hidden page may never be shown again (phones close them silently): save now. Shown
            // again mid-race, the race waits for a tap to continue.
            platform::AudioService& audio = g_game->Engine->Audio();
            if (hidden) {
                audio.Pause();
                g_game->Engine->Prefs().Save();
            } else {
                audio.Resume();
                Modules::CT::RequestGamePause(*g_game->Engine);
            }
        },
        [] {
            if (Running())
                g_game->Engine->Prefs().Save();
        },
    });
}
