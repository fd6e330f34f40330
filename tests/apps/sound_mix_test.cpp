// The mix as a player hears it, against its targets (docs/sound-mix.md): the shipped game through
// the desktop's OpenAL, written to a WAV file by the library's file-writing driver, at the real
// pace. The tap-to-start screen, then a round of level 3 (a pool and a wall) played by the
// autoplay bot, with every racer's splash started in one frame on top of what the round makes,
// the loudest moment the game has. The race is measured for its integrated loudness (BS.1770,
// K-weighted and gated), its loudest sample, its DC offset and its share below 150 Hz; the
// tap-to-start screen for its loudness beside the race's. SB_KEEP_CAPTURE=file.wav keeps the
// capture, to listen to or chart.
#include "common/headless_engine.h"
#include "flow/progress/progression_info.h"
#include "game/game_types.h"
#include "platform/backends/openal/openal_audio_device.h"
#include "platform/data/build_list.h"
#include "platform/ui/event_system.h"
#include "sound/sound_names.h"
#include "sound/systems/racer_sound_system.h"
#include "switchback/autoplay_bot.h"
#include "wave_capture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

constexpr int FPS = 60;
constexpr int LEVEL = 2;          // level 3, counted from 0
constexpr int START_FRAME = 300;  // five seconds of the tap-to-start screen
constexpr int SPLASH_FRAME = 540; // four seconds into the race
constexpr int LAST_FRAME = 300 + 60 * 16;
constexpr int RACERS = 4;

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

} // namespace

TEST(SoundMix, ARoundMeetsTheLoudnessTargetsWithEveryRacerSplashingAtOnce) {
    testing_support::WaveCapture capture;
    double started = 0.0, ended = 0.0;
    std::vector<std::string> heard; // the player's racer's sounds
    {
        platform::EngineConfig config;
        config.DataDir = ShippedData();
        config.BuildScenes = platform::ReadBuildList(config.DataDir);
        testing_support::HeadlessEngine engine(config);
        engine->Prefs().SetInt(Modules::PlayerLevel::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, LEVEL);
        std::string why;
        const auto opened = std::chrono::steady_clock::now();
        const auto since = [&opened] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        };
        auto device = platform::OpenAlAudioDevice::Open(why);
        ASSERT_TRUE(device) << why;
        engine->Audio().SetDevice(std::move(device));
        Modules::CT::RegisterGameTypes(engine->Types());
        engine->Report().SetListener([&](std::string_view line) {
            if (line.find("\"sound\"") == std::string_view::npos)
                return;
            const auto event = nlohmann::json::parse(line);
            if (event.value("racer", "") == "Player")
                heard.push_back(event.value("name", ""));
        });
        engine->Boot();
        switchback::AutoplayBot bot(0.2);
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame <= LAST_FRAME; ++frame) {
            if (frame == START_FRAME) {
                const auto at = engine->UIEvents().LocateUIObject("StartButton");
                ASSERT_TRUE(at) << "the tap-to-start screen is up";
                engine->GetInput().PointerDown(at->x, at->y);
                started = since();
            } else if (frame == START_FRAME + 1) {
                engine->GetInput().PointerUp(0, 0);
            } else if (frame > START_FRAME + 1) {
                bot.Apply(*engine);
            }
            if (frame == SPLASH_FRAME) {
                // As the racers' sound system voices them: the player in full, the opponents as
                // loud as one right beside the player.
                engine->Audio().Play(Modules::Sound::SPLASH);
                for (int i = 1; i < RACERS; ++i)
                    engine->Audio().Play(Modules::Sound::SPLASH,
                                         {.Volume = Modules::Sound::RacerSoundSystem::OPPONENT_VOLUME,
                                          .Pan = i % 2 ? -0.5f : 0.5f,
                                          .Racer = "Opponent " + std::to_string(i)});
            }
            engine->Step();
            std::this_thread::sleep_until(begin + std::chrono::microseconds(1000000LL * (frame + 1) / FPS));
        }
        ended = since();
        engine->Report().SetListener({});
    }
    const auto made = [&heard](const char* sound) {
        return std::count(heard.begin(), heard.end(), sound);
    };
    EXPECT_GT(made(Modules::Sound::SPLASH), 0) << "the player's racer reached the pool";
    EXPECT_GT(made(Modules::Sound::GRIP), 0) << "and climbed the wall";
    if (const char* keep = std::getenv("SB_KEEP_CAPTURE"))
        std::filesystem::copy_file(capture.wav, keep, std::filesystem::copy_options::overwrite_existing);
    const auto w = testing_support::Wave::Read(capture.wav);
    ASSERT_EQ(w.Channels, 2) << capture.wav;
    ASSERT_GE(w.Seconds(), ended - 0.5) << "the whole run is in the file";
    // A margin of half a second for the device's start, its mixing blocks and the screens' change.
    const auto waiting = testing_support::Measure::Of(w.Between(0.5, started), w.Rate);
    const auto race = testing_support::Measure::Of(w.Between(started + 0.5, ended - 0.25), w.Rate);
    const auto all = testing_support::Measure::Of(w.Between(0.0, w.Seconds()), w.Rate);
    std::printf("tap-to-start: %s\nrace: %s\n", testing_support::Describe(waiting).c_str(),
                testing_support::Describe(race).c_str());
    EXPECT_NEAR(race.Lufs, -18.0, 2.0) << race;
    EXPECT_NEAR(waiting.Lufs, race.Lufs, 8.0) << waiting;
    EXPECT_LE(all.PeakDb, -1.0) << all;
    EXPECT_LE(race.Dc, 0.005) << race;
    EXPECT_LE(waiting.Dc, 0.005) << waiting;
    // A phone's speaker plays little below 150 Hz: what is there is mostly lost.
    EXPECT_LE(race.LowShare, 0.2) << race;
}
