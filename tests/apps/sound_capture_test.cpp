// The shipped game heard through the desktop's OpenAL, its output written to a WAV file by the
// library's file-writing driver (ALSOFT_DRIVERS=wave) instead of a sound card: a short stretch of
// the tap-to-start screen and the race, played at the real pace, then a mute. The file must carry
// sound while the game played it and be silent after the mute. And a window on a machine whose
// OpenAL finds no output device plays on silently, saying so once. (The mix's loudness is measured
// in sound_mix_test.cpp.)
#include "common/game_process.h"
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "game/game_types.h"
#include "platform/backends/openal/openal_audio_device.h"
#include "platform/data/build_list.h"
#include "platform/ui/event_system.h"
#include "wave_capture.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

constexpr int FPS = 60;
constexpr int START_FRAME = 100; // the tap-to-start screen is up by then
constexpr int MUTE_FRAME = 300;
constexpr int LAST_FRAME = 420;

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

} // namespace

TEST(SoundCapture, ARaceIsHeardUntilTheMuteAndSilentAfterIt) {
    testing_support::WaveCapture capture;
    const std::string& wav = capture.wav;
    // When things happened, in seconds since the device opened (where the file starts): measured,
    // since a busy machine may run the frames behind their pace.
    double started = 0.0, muted = 0.0, ended = 0.0;
    {
        platform::EngineConfig config;
        config.DataDir = ShippedData();
        config.BuildScenes = platform::ReadBuildList(config.DataDir);
        testing_support::HeadlessEngine engine(config);
        std::string why;
        const auto opened = std::chrono::steady_clock::now();
        const auto since = [&opened] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        };
        auto device = platform::OpenAlAudioDevice::Open(why);
        ASSERT_TRUE(device) << why;
        engine->Audio().SetDevice(std::move(device));
        Modules::CT::RegisterGameTypes(engine->Types());
        engine->Boot();

        // The frames at the pace a player sees them, so the file's time is the game's.
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame <= LAST_FRAME; ++frame) {
            if (frame == START_FRAME) {
                const auto at = engine->UIEvents().LocateUIObject("StartButton");
                ASSERT_TRUE(at) << "the tap-to-start screen is up";
                engine->GetInput().PointerDown(at->x, at->y);
                started = since();
            } else if (frame == START_FRAME + 1) {
                engine->GetInput().PointerUp(0, 0);
            } else if (frame == MUTE_FRAME) {
                engine->Audio().SetMuted(true);
                muted = since();
            }
            engine->Step();
            std::this_thread::sleep_until(begin + std::chrono::microseconds(1000000LL * (frame + 1) / FPS));
        }
        ended = since();
        EXPECT_EQ(engine.Log.Count(platform::LogLevel::Warning), 0u);
    } // the device closes with the engine, and the file is complete
    const auto w = testing_support::Wave::Read(wav);
    ASSERT_GT(w.Rate, 0) << "a WAV file at " << wav;
    ASSERT_GE(w.Seconds(), ended - 0.5) << "the whole run is in the file";
    // A margin of a quarter second for the device's start and its mixing blocks.
    EXPECT_GT(w.Peak(0.25, started), 0.02f) << "the music of the tap-to-start screen";
    EXPECT_GT(w.Peak(started + 0.25, muted), 0.02f) << "the race: music, start, engine";
    EXPECT_EQ(w.Peak(muted + 0.25, w.Seconds()), 0.0f) << "nothing after the mute";
}

TEST(SoundCapture, AWindowWithNoSoundDevicePlaysOnAndSaysSoOnce) {
    testing_support::VirtualDisplay display;
    if (!display.Available())
        GTEST_SKIP() << display.Why();
    testing_support::TempDir dir;
    // A driver list naming no driver there is: the library opens no device at all.
    const auto run = testing_support::RunProcess(
        SWITCHBACK_EXE,
        {"--frames", "200", "--input", dir.Write("input.txt", "100 tap @StartButton\n"), "--data",
         ShippedData(), "--prefs", (dir.Path() / "prefs.db").string(), "--report",
         (dir.Path() / "r.jsonl").string()},
        testing_support::WithoutDriverLeakCheck(
            {{"DISPLAY", display.Name()}, {"ALSOFT_DRIVERS", "no-such-driver"}, {"ALSOFT_CONF", ""}}));
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    std::ifstream report(dir.Path() / "r.jsonl");
    int said = 0, raced = 0;
    for (std::string line; std::getline(report, line);) {
        const auto event = nlohmann::json::parse(line);
        said += line.find("No sound") != std::string::npos;
        raced += event["event"] == "state_entered" && event["state"] == "GamePlayState";
    }
    EXPECT_EQ(said, 1) << run.Output;
    EXPECT_EQ(raced, 1) << "the game went on to the race";
}
