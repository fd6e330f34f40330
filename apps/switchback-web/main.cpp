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
#include "platform/render/render_collector.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"
#include "web_stats.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten/emscripten.h>
#include <memory>
#include <optional>

namespace {

constexpr const char* DATA_DIR = "/data"; // where the packed data is mounted
constexpr double DEFAULT_REACTION = 0.3;

struct WebGame {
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

    // One animation frame of the browser: a game frame when one is due at the game's frame rate.
    // Without a WebGL context the game waits (its largest frame step keeps the pause out of the
    // race's time); when the context comes back the renderer builds its GPU objects again.
    void Tick() {
        if (Failed || !Canvas->HasContext() ||
            !Pacer.Due(emscripten_get_now(), Engine->Frame().TargetFrameRate))
            return;
        try {
            if (Canvas->TakeRestored()) {
                std::string error;
                if (!Renderer.Rebuild(error))
                    return Fail("the graphics device came back unusable: " + error);
            }
            Canvas->Sync(*Engine);
            Input->Poll(*Engine, Canvas->Scale());
            if (Bot)
                Bot->Apply(*Engine);
            Engine->Step();
            if (Stats)
                Stats->FrameDone(*Engine, Renderer.DrawCalls());
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }

    void Fail(const std::string& why) {
        Failed = true;
        std::fprintf(stderr, "switchback: %s\n", why.c_str());
        platform::TellPageError(why);
    }
};

WebGame* g_game = nullptr; // the page's one game, for the functions the page calls

double OptionNumber(const std::map<std::string, std::string>& options, const char* name, double fallback) {
    auto it = options.find(name);
    if (it == options.end() || it->second.empty())
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    return end && *end == '\0' ? value : fallback;
}

} // namespace

// The centre of the named UI object in CSS pixels from the canvas's top left, for the page's tests
// and tools: 1 and `xy` set when it is on screen, else 0.
extern "C" EMSCRIPTEN_KEEPALIVE int switchback_locate(const char* name, float* xy) {
    if (!g_game || !g_game->Engine || !g_game->Canvas)
        return 0;
    const auto at = g_game->Engine->UIEvents().LocateUIObject(name);
    if (!at)
        return 0;
    xy[0] = at->x / g_game->Canvas->Scale();
    xy[1] = at->y / g_game->Canvas->Scale();
    return 1;
}

// The number of frames the game has run, for the page's tests and tools (it stands still while the
// page is hidden).
extern "C" EMSCRIPTEN_KEEPALIVE double switchback_frame_count() {
    return g_game && g_game->Engine ? static_cast<double>(g_game->Engine->FrameCount()) : 0.0;
}

int main() {
    // The browser's loop outlives main, so the game lives on the heap for the page's lifetime.
    g_game = new WebGame();
    WebGame& game = *g_game;
    const auto options = platform::PageOptions();
    try {
        platform::EngineConfig config;
        config.DataDir = DATA_DIR;
        config.BuildScenes = platform::ReadBuildList(DATA_DIR);
        config.FrameStep = 0.0; // the real clock: the browser paces the frames
        config.Seed = static_cast<uint64_t>(OptionNumber(options, "seed", double(config.Seed)));
        game.Engine = std::make_unique<platform::Engine>(config);
        platform::Engine& engine = *game.Engine;
        if (options.count("report"))
            engine.Report().SetListener([](std::string_view line) { platform::PostToPage(line); });
        engine.SetPreferenceStore(std::make_unique<platform::LocalStoragePreferenceStore>(engine.GetLog()));
        engine.SetHaptics(std::make_unique<platform::ReportingHaptics>(
            std::make_unique<platform::VibrationHaptics>(), engine.Report()));
        // Silent until the player's first touch, when the browser lets the page start its audio.
        platform::StartAudioOnFirstGesture(
            [&engine] { engine.Audio().SetDevice(platform::OpenAudioOrSilence(engine.GetLog())); });
        Modules::CT::RegisterGameTypes(engine.Types());

        std::string error;
        const auto maxRatio = static_cast<float>(
            OptionNumber(options, "pixel-ratio", platform::WebCanvas::DEFAULT_MAX_PIXEL_RATIO));
        game.Canvas = platform::WebCanvas::Create(maxRatio, error);
        if (!game.Canvas || !game.Renderer.Init(error)) {
            game.Fail(error.empty() ? "WebGL2 cannot draw here" : error);
            return 1;
        }
        game.Input = std::make_unique<platform::WebInput>();
        game.Canvas->Sync(engine);
        game.Collector.Ui().FindFont(engine);
        engine.Hooks().Render = [&game] {
            game.Collector.Collect(*game.Engine, game.Frame);
            game.Renderer.Draw(game.Frame);
        };
        if (options.count("autoplay"))
            game.Bot.emplace(OptionNumber(options, "autoplay", DEFAULT_REACTION));
        if (options.count("stats"))
            game.Stats.emplace();
        engine.Boot();
    } catch (const platform::DataError& e) {
        game.Fail(std::string("bad game data: ") + e.what());
        return 1;
    } catch (const std::exception& e) {
        game.Fail(e.what());
        return 1;
    }
    platform::TellPageReady();
    platform::RunBrowserLoop({
        [] { g_game->Tick(); },
        [](bool hidden) {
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
        [] { g_game->Engine->Prefs().Save(); },
    });
}
