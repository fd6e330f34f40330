// The mixer and its master bus on rendered blocks: nothing passes the ceiling whatever plays, a
// DC offset is taken out, voices start, stop and change without a step (a click), voice ids go
// stale, and the mix file's errors name their field.
#include "platform/audio/mixer.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

using nlohmann::json;
using platform::Mixer;
using platform::MixSettings;
using platform::SoundBuffer;
using platform::VoiceSettings;

namespace {

constexpr int RATE = 22050;

SoundBuffer Sine(double freq, double seconds, double amplitude, double phase = 0.0) {
    SoundBuffer b;
    b.SampleRate = RATE;
    for (int i = 0; i < int(seconds * RATE); ++i)
        b.Samples.push_back(float(amplitude * std::sin(2.0 * std::numbers::pi * (freq * i / RATE + phase))));
    return b;
}

std::vector<float> Render(Mixer& mixer, std::size_t frames) {
    std::vector<float> out(2 * frames);
    for (std::size_t at = 0; at < frames; at += 512)
        mixer.Render(out.data() + 2 * at, std::min<std::size_t>(512, frames - at));
    return out;
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float x : s)
        peak = std::max(peak, std::abs(x));
    return peak;
}

// The largest change from one frame to the next on the left: a step shows as a jump far above what
// a smooth wave makes.
float LargestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 2; i < s.size(); i += 2)
        step = std::max(step, std::abs(s[i] - s[i - 2]));
    return step;
}

} // namespace

TEST(Mixer, NoCombinationOfVoicesPassesTheCeiling) {
    MixSettings settings;
    settings.CeilingDb = -1.0;
    Mixer mixer(settings);
    const float ceiling = float(std::pow(10.0, -1.0 / 20.0));
    // Full-scale squares and noise, every voice at once, centred and to the sides, and a burst of
    // them starting in one block on top of loops (the racers' splashes in one frame).
    SoundBuffer square, noise;
    square.SampleRate = noise.SampleRate = RATE;
    uint32_t state = 1;
    for (int i = 0; i < RATE; ++i) {
        square.Samples.push_back((i / 40) % 2 ? 1.0f : -1.0f);
        state = state * 1664525u + 1013904223u;
        noise.Samples.push_back(float(state) / 2147483648.0f - 1.0f);
    }
    const uint32_t sq = mixer.Upload(square), no = mixer.Upload(noise);
    for (int i = 0; i < 8; ++i)
        mixer.Start(sq, {1.0f, 1.0f + 0.1f * float(i), 0.0f, true});
    const auto quiet = Render(mixer, RATE / 2);
    for (int i = 8; i < Mixer::VOICE_COUNT; ++i)
        mixer.Start(i % 2 ? no : sq, {1.0f, 1.0f, i % 3 ? -1.0f : 1.0f, false});
    const auto loud = Render(mixer, RATE);
    EXPECT_LE(Peak(quiet), ceiling);
    EXPECT_LE(Peak(loud), ceiling);
    EXPECT_GT(Peak(loud), 0.8f * ceiling) << "the limiter holds the mix at the ceiling, not far under it";
}

TEST(Mixer, TheHighPassTakesOutADcOffset) {
    Mixer mixer;
    SoundBuffer offset;
    offset.SampleRate = RATE;
    offset.Samples.assign(RATE, 0.3f);
    mixer.Start(mixer.Upload(offset), {1.0f, 1.0f, 0.0f, true});
    const auto out = Render(mixer, 2 * 44100);
    double sum = 0.0;
    for (std::size_t i = 44100; i < out.size(); ++i)
        sum += out[i];
    EXPECT_LT(std::abs(sum / double(out.size() - 44100)), 0.001);
}

TEST(Mixer, VoicesStartStopAndChangeWithoutAStep) {
    // A 200 Hz sine at 0.5 moves at most 2 pi 200 / 44100 * 0.5 * 0.71 (the centre's pan) a frame;
    // twice that at twice the pitch. A hard start at its peak or a cut is a step of about 0.35.
    const float smooth = float(2.0 * std::numbers::pi * 200.0 / 44100.0 * 0.5 * 0.71 * 2.0 * 1.1);
    struct Case {
        const char* what;
        bool loop;
        std::function<void(Mixer&, uint32_t)> change;
    };
    const Case cases[] = {
        {"a loop starting at its peak", true,
         [](Mixer&, uint32_t) {
         }},
        {"a loop stopped", true,
         [](Mixer& m, uint32_t v) {
             m.Stop(v);
         }},
        {"a loop's gain from 0.1 to 1", true,
         [](Mixer& m, uint32_t v) {
             m.Update(v, {1.0f, 1.0f, 0.0f, true});
         }},
        {"a loop's pitch doubled", true,
         [](Mixer& m, uint32_t v) {
             m.Update(v, {0.1f, 2.0f, 0.0f, true});
         }},
        {"a loop panned across", true,
         [](Mixer& m, uint32_t v) {
             m.Update(v, {0.1f, 1.0f, 1.0f, true});
         }},
        {"a sound cut off at its peak as it ends", false,
         [](Mixer&, uint32_t) {
         }},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        // A quarter period in: the sound starts at its peak and, 50 periods long, ends there.
        const uint32_t sound = mixer.Upload(Sine(200.0, 0.25, 0.5, 0.25));
        const bool gainCase = std::string(c.what).find("gain") != std::string::npos ||
                              std::string(c.what).find("pitch") != std::string::npos ||
                              std::string(c.what).find("pan") != std::string::npos;
        const uint32_t voice = mixer.Start(sound, {gainCase ? 0.1f : 1.0f, 1.0f, 0.0f, c.loop});
        auto out = Render(mixer, 4410);
        c.change(mixer, voice);
        const auto after = Render(mixer, 22050);
        out.insert(out.end(), after.begin(), after.end());
        EXPECT_LE(LargestStep(out), smooth) << c.what;
        EXPECT_GT(Peak(out), 0.03f) << c.what << ": it was heard";
    }
}

TEST(Mixer, AVoiceIdGoesStaleOnceItsVoiceEndsOrIsStopped) {
    Mixer mixer;
    const uint32_t sound = mixer.Upload(Sine(440.0, 0.1, 0.5));
    EXPECT_EQ(mixer.Upload({}), 0u) << "an empty sound";
    EXPECT_EQ(mixer.Start(0, {}), 0u);
    const uint32_t once = mixer.Start(sound, {});
    const uint32_t loop = mixer.Start(sound, {1.0f, 1.0f, 0.0f, true});
    EXPECT_TRUE(mixer.Playing(once));
    Render(mixer, 44100 / 5);
    EXPECT_FALSE(mixer.Playing(once)) << "played to its end";
    EXPECT_TRUE(mixer.Playing(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.Playing(loop)) << "stopped, though it fades out";
    Render(mixer, 44100 / 5);
    std::vector<uint32_t> voices;
    for (int i = 0; i < Mixer::VOICE_COUNT; ++i)
        voices.push_back(mixer.Start(sound, {1.0f, 1.0f, 0.0f, true}));
    EXPECT_EQ(std::count(voices.begin(), voices.end(), loop), 0) << "the old ids name no new voice";
    EXPECT_EQ(mixer.Start(sound, {}), 0u) << "every voice is taken";
}

TEST(MixSettings, TheShippedFileReadsAndBadFieldsAreNamed) {
    const char* data = std::getenv("SB_DATA_DIR");
    const auto shipped = platform::ReadMixSettings(
        platform::ReadJsonFile(data ? data : "data", "assets/audio/mix.json"), "assets/audio/mix.json");
    EXPECT_LE(shipped.CeilingDb, -1.0) << "the ceiling keeps a decibel under full scale";
    EXPECT_EQ(platform::ReadMixSettings(json::object(), "m.json").HighPassHz, MixSettings{}.HighPassHz);
    struct Case {
        const char* text;
        const char* pointer;
    };
    const Case cases[] = {
        {R"({"master": {"limiter": {"ceiling_db": 3}}})", "/master/limiter/ceiling_db"},
        {R"({"master": {"compresor": {}}})", "/master/compresor"},
        {R"({"stream": {"blocks": 2.5}})", "/stream/blocks"},
        {R"({"voices": []})", "/voices"},
        {R"({"sample_rate": "fast"})", "/sample_rate"},
    };
    for (const Case& c : cases) {
        try {
            platform::ReadMixSettings(json::parse(c.text), "m.json");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer) << c.text << ": " << e.what();
            EXPECT_EQ(e.File(), "m.json");
        }
    }
}
