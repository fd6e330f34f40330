// The shipped game heard through the desktop's OpenAL, its output written to a WAV file by the
// library's file-writing driver (ALSOFT_DRIVERS=wave) instead of a sound card: a short stretch of
// the tap-to-start screen and the race, played at the real pace, then a mute. The file must carry
// sound while the game played it and be silent after the mute. And a window on a machine whose
// OpenAL finds no output device plays on silently, saying so once.
#include "common/game_process.h"
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "game/game_types.h"
#include "platform/backends/openal/openal_audio_device.h"
#include "platform/data/build_list.h"
#include "platform/ui/event_system.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// The samples of a 16-bit or 32-bit float PCM WAV file, channels interleaved, scaled to -1..1.
struct Wave {
    int Rate = 0, Channels = 0;
    std::vector<float> Samples;

    static Wave Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        Wave w;
        int bits = 0, format = 0;
        for (std::size_t at = 12; at + 8 <= bytes.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &bytes[at + 4], 4);
            const std::string id = bytes.substr(at, 4);
            const char* body = &bytes[at + 8];
            if (id == "fmt ") {
                uint16_t f = 0, c = 0, b = 0;
                uint32_t r = 0;
                std::memcpy(&f, body, 2);
                std::memcpy(&c, body + 2, 2);
                std::memcpy(&r, body + 4, 4);
                std::memcpy(&b, body + 14, 2);
                format = f == 0xFFFE ? (b == 32 ? 3 : 1) : f; // an extensible header: float if 32 bits
                w.Channels = c;
                w.Rate = static_cast<int>(r);
                bits = b;
            } else if (id == "data") {
                const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / (bits / 8);
                for (std::size_t i = 0; i < n; ++i) {
                    if (bits == 16) {
                        int16_t s = 0;
                        std::memcpy(&s, body + 2 * i, 2);
                        w.Samples.push_back(s / 32768.0f);
                    } else if (bits == 32 && format == 3) {
                        float s = 0;
                        std::memcpy(&s, body + 4 * i, 4);
                        w.Samples.push_back(s);
                    }
                }
            }
            at += 8 + size + (size & 1);
        }
        return w;
    }
    // The loudest sample between two times in seconds.
    float Peak(double from, double to) const {
        float peak = 0.0f;
        const auto first = static_cast<std::size_t>(from * Rate) * Channels;
        const auto last = std::min(Samples.size(), static_cast<std::size_t>(to * Rate) * Channels);
        for (std::size_t i = first; i < last; ++i)
            peak = std::max(peak, std::abs(Samples[i]));
        return peak;
    }
    double Seconds() const { return Rate && Channels ? double(Samples.size()) / Rate / Channels : 0.0; }
};

} // namespace

TEST(SoundCapture, ARaceIsHeardUntilTheMuteAndSilentAfterIt) {
    testing_support::TempDir dir;
    const std::string wav = (dir.Path() / "race.wav").string();
    const std::string conf = dir.Write("alsoft.conf", "[wave]\nfile = " + wav + "\n");
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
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
    const Wave w = Wave::Read(wav);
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
