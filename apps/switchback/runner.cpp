#include "switchback/runner.h"

#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "game/pause/game_pause.h"
#include "levels/spawning/level_components.h"
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/backends/openal/openal_audio_device.h"
#include "platform/core/engine.h"
#include "platform/data/build_list.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/haptics/reporting_haptics.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"
#include "switchback/game_display.h"
#include "switchback/input_script.h"
#include "switchback/start_level_store.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace switchback {

namespace {

// Shared by the signal handler and the frame loop.
std::atomic<bool> g_stopRequested{false};

void RequestStop(int) {
    // A handler may do very little, so it only sets the flag. The loop sees it before the next
    // frame and leaves by the normal way, through saving and the final checks.
    g_stopRequested = true;
}

std::string FindDataDir(const Options& options) {
    if (!options.DataDir.empty())
        return options.DataDir;
    // Relative, so it is looked up in the folder the program was started from.
    return "data";
}

} // namespace

int Run(const Options& options, std::FILE* out, std::FILE* err) {
    if (options.Help) {
        std::fputs(UsageText(), out);
        return 0;
    }
    if (options.Version) {
        std::fprintf(out, "switchback %s\n", SB_VERSION);
        return 0;
    }
    const std::string dataDir = FindDataDir(options);
    std::error_code unreadable;
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataDir) / "build.json", unreadable)) {
        if (unreadable && unreadable != std::errc::no_such_file_or_directory)
            std::fprintf(err, "error: cannot read the game data in '%s': %s\n", dataDir.c_str(),
                         unreadable.message().c_str());
        else
            std::fprintf(
                err,
                "error: no game data in '%s' (it has no build.json); name the data folder with --data "
                "DIR\n",
                dataDir.c_str());
        return 1;
    }
    // A run with a frame count is a test or a bot: as fast as it goes, on fixed frames. Without one,
    // the headless game runs on the real clock until it is stopped.
    const bool realTime = !options.Frames && !options.FrameStep;
    try {
        platform::EngineConfig config;
        config.DataDir = dataDir;
        config.BuildScenes = platform::ReadBuildList(dataDir);
        config.FrameStep = realTime ? 0.0 : options.FrameStep.value_or(1.0 / 60.0);
        const uint64_t seed = LaunchSeed(options);
        config.Seed = seed;
        platform::Engine engine(config);

        if (!options.ReportPath.empty()) {
            std::string why;
            if (!engine.Report().Open(options.ReportPath, &why)) {
                std::fprintf(err, "error: cannot write the report: %s\n", why.c_str());
                return 1;
            }
        }
        // First in the report: what it takes to play this run again (--seed).
        engine.Report().Post("run_started", {{"seed", seed}});
        const std::string prefsPath =
            options.PrefsPath.empty() ? platform::DefaultPreferencePath() : options.PrefsPath;
        std::unique_ptr<platform::IPreferenceStore> store =
            std::make_unique<platform::SqlitePreferenceStore>(prefsPath, engine.GetLog());
        if (options.Level)
            store = std::make_unique<StartLevelStore>(std::move(store), *options.Level - 1);
        engine.SetPreferenceStore(std::move(store));
        // No device to vibrate: every request is kept and reported.
        engine.SetHaptics(std::make_unique<platform::ReportingHaptics>(
            std::make_unique<platform::RecordingHaptics>(), engine.Report()));
        Modules::CT::RegisterGameTypes(engine.Types());
        engine.GetScreen().SetSize(options.ScreenWidth, options.ScreenHeight);
        if (const auto& a = options.SafeArea)
            engine.GetScreen().SetSafeArea({(*a)[0], (*a)[1], (*a)[2], (*a)[3]});

        std::optional<InputScript> script;
        if (!options.InputPath.empty()) {
            script.emplace(ParseInputScript(ReadInputScriptFile(options.InputPath), options.InputPath),
                           options.InputPath);
            script->LocateObject =
                [&engine](const std::string& name) -> std::optional<std::pair<float, float>> {
                auto at = engine.UIEvents().LocateUIObject(name);
                if (!at)
                    return std::nullopt;
                return std::make_pair(at->x, at->y);
            };
        }

        std::optional<AutoplayBot> bot;
        if (options.Autoplay)
            bot.emplace(*options.Autoplay);

        std::string displayError;
        const auto display = GameDisplay::Open(options, engine, err, displayError);
        if (!display) {
            std::fprintf(err, "error: %s\n", displayError.c_str());
            return 1;
        }
        const bool windowed = display->What() == GameDisplay::Kind::Window;
        // A window is played by a person, who hears it; a headless run keeps the engine's silent
        // device, and its sounds show in the report only.
        if (windowed)
            engine.Audio().SetDevice(platform::OpenAudioOrSilence(engine.GetLog()));

        g_stopRequested = false;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        if (realTime && !windowed)
            std::fputs("switchback: no window here, running headless (Ctrl-C stops)\n", err);

        Modules::LevelSpawner::UnresolvedLevelFailure::Message.clear();
        Modules::LevelSpawner::UnresolvedLevelFailure::Cause.clear();
        engine.Boot();
        auto next = std::chrono::steady_clock::now();
        for (int64_t frame = 0; !g_stopRequested && (!options.Frames || frame < *options.Frames); ++frame) {
            display->BeforeFrame();
            if (display->CloseRequested() || engine.QuitRequested())
                break;
            if (display->TakeReturned())
                Modules::CT::RequestGamePause(engine);
            if (script)
                script->Apply(frame, engine);
            if (bot)
                bot->Apply(engine);
            engine.Step();
            display->AfterFrame();
            // A window with vsync is paced by the monitor; otherwise the target frame rate sets the pace.
            const bool paced =
                windowed && engine.Frame().VSyncCount > 0 && engine.Frame().TargetFrameRate <= 0;
            if (realTime && !paced) {
                const int fps = engine.Frame().TargetFrameRate > 0 ? engine.Frame().TargetFrameRate : 60;
                next += std::chrono::microseconds(1000000 / fps);
                // A frame that ran long is not made up for by rushing the next ones.
                if (const auto now = std::chrono::steady_clock::now();
                    now > next + std::chrono::milliseconds(50))
                    next = now;
                std::this_thread::sleep_until(next);
            }
        }
        engine.Prefs().Save();
        if (!options.ScreenshotPath.empty()) {
            std::string why;
            if (!display->WriteScreenshot(options.ScreenshotPath, why)) {
                std::fprintf(err, "error: cannot write the screenshot: %s\n", why.c_str());
                return 1;
            }
        }
        if (options.Stats) {
            display->PrintStats(err);
            std::fprintf(err, "switchback: seed %llu (--seed %llu plays this run again)\n",
                         static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
        }
        if (const auto& failure = Modules::LevelSpawner::UnresolvedLevelFailure::Message;
            !windowed && !failure.empty()) {
            const std::string& cause = Modules::LevelSpawner::UnresolvedLevelFailure::Cause;
            std::fprintf(
                err, "error: the run ended with no level in play (for the last %lld frames): %s%s%s\n",
                static_cast<long long>(Modules::LevelSpawner::UnresolvedLevelFailure::Frames),
                platform::StripMarkup(failure).c_str(), cause.empty() ? "" : "\nbecause ", cause.c_str());
            return 1;
        }
        if (const std::string why = engine.Report().WriteError(); !why.empty()) {
            std::fprintf(err, "error: %s\n", why.c_str());
            return 1;
        }
        return 0;
    } catch (const ScriptError& e) {
        std::fprintf(err, "error: bad input script: %s\n", e.what());
        return 2;
    } catch (const platform::DataError& e) {
        std::fprintf(err, "error: bad game data: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(err, "error: %s\n", e.what());
        return 1;
    }
}

} // namespace switchback
