// The synthesiser on small descriptions: how long a sound is, how loud, where its envelopes let it
// fall silent, which way a sweep goes, and the errors that name the place of a bad field.
#include "platform/audio/synth.h"
#include "platform/data/data_error.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using nlohmann::json;
using platform::Synthesise;

namespace {

// Sample positions in these tests are seconds times this rate: 0.5 s is index 4000.
constexpr int RATE = 8000;

// Loudest absolute sample in the half-open range from..to, with to cut down to the sound's length.
// A range past the end gives 0, which looks like silence, so tests that look for silence check the
// length first.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// Upward zero crossings per second between two sample indices: the pitch of a plain wave.
double CrossingRate(const std::vector<float>& s, std::size_t from, std::size_t to) {
    // The range is not clamped here: to may be at most the number of samples.
    int crossings = 0;
    // Starts one past from because each sample is compared with the one before it. The comparison
    // adds 1 or 0.
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += s[i - 1] < 0.0f && s[i] >= 0.0f;
    // For example, 100 crossings in 4000 samples are 100 * 8000 / 4000 = 200 Hz. One crossing more
    // or less shifts that by 2 Hz, which is why the checks on this rate allow some slack.
    return crossings * double(RATE) / double(to - from);
}

} // namespace

TEST(Synth, AToneLastsItsSecondsAtItsGainAndPitch) {
    // Attack and release are 0 so that no fade shapes the ends and the whole length can be
    // measured.
    const auto sound = Synthesise(json::parse(R"({"gain": 0.5, "layers": [
        {"wave": "square", "freq": 200, "seconds": 0.5, "envelope": {"attack": 0, "release": 0}}]})"),
                                  RATE);
    EXPECT_EQ(sound.SampleRate, RATE);
    EXPECT_EQ(sound.Samples.size(), 4000u);
    EXPECT_NEAR(Peak(sound.Samples), 0.5f, 1e-6);
    EXPECT_NEAR(CrossingRate(sound.Samples, 0, 4000), 200.0, 4.0);
}

TEST(Synth, EnvelopesEndInSilenceAndLayersStartWhereTheySay) {
    // In samples, the first layer runs from 0 to 1600: the attack ends at 80, the decay at 480,
    // and the release takes the last 400, from 1200. So 800 to 1100 lies wholly in the sustain.
    // The noise fills 4000 to 6000.
    const auto sound = Synthesise(json::parse(R"({"layers": [
        {"wave": "sine", "freq": 440, "seconds": 0.2, "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5, "release": 0.05}},
        {"wave": "noise", "start": 0.5, "seconds": 0.25}]})"),
                                  RATE);
    ASSERT_EQ(sound.Samples.size(), 6000u) << "the sound ends with its last layer, at 0.75 s";
    EXPECT_NEAR(Peak(sound.Samples, 0, 800), 1.0f, 0.02f) << "the attack reaches full level";
    EXPECT_NEAR(Peak(sound.Samples, 800, 1100), 0.5f, 0.02f) << "then holds the sustain level";
    EXPECT_LT(Peak(sound.Samples, 1590, 1600), 0.01f) << "the release ends at zero";
    EXPECT_EQ(Peak(sound.Samples, 1600, 4000), 0.0f) << "silent between the layers";
    EXPECT_GT(Peak(sound.Samples, 4000, 6000), 0.3f) << "the noise from 0.5 s";
    EXPECT_LT(std::abs(sound.Samples.back()), 0.05f);
}

TEST(Synth, SweepsGoTheWayTheySay) {
    for (const auto& [from, to] : {std::pair{200, 800}, std::pair{800, 200}}) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        // The extra braces round the layer make "layers" an array holding one object.
        const auto sound = Synthesise(
            {{"layers", {{{"wave", "sine"}, {"freq", from}, {"freq_end", to}, {"seconds", 1.0}}}}}, RATE);
        // Compares the first quarter second with the last one, leaving out the middle of the
        // sweep.
        const double early = CrossingRate(sound.Samples, 0, 2000);
        const double late = CrossingRate(sound.Samples, 6000, 8000);
        // Both sides are booleans, so the same line checks the rising and the falling sweep.
        EXPECT_EQ(early < late, from < to) << early << " Hz early, " << late << " Hz late";
    }
}

TEST(Synth, ALowpassDarkensNoise) {
    // Sums the squared steps between neighbouring samples: slow waves change little from one
    // sample to the next, fast ones a lot. It is a sum and not a mean, so the sounds compared must
    // be equally long, here 4000 samples each.
    auto energy = [](const platform::SoundBuffer& b) {
        double sum = 0.0;
        for (std::size_t i = 1; i < b.Samples.size(); ++i)
            sum += std::pow(b.Samples[i] - b.Samples[i - 1], 2.0); // the high frequencies' share
        return sum;
    };
    const auto plain = Synthesise(json::parse(R"({"layers": [{"wave": "noise", "seconds": 0.5}]})"), RATE);
    const auto dark = Synthesise(
        json::parse(R"({"layers": [{"wave": "noise", "seconds": 0.5, "filter": {"cutoff": 300}}]})"), RATE);
    EXPECT_LT(energy(dark), 0.1 * energy(plain));
}

TEST(Synth, NoteListsPlayTheirNotesAndRestsInBeats) {
    // Notes are tuned in equal temperament from A4 = 440 Hz: C5 is three semitones higher, 440 *
    // 2^(3/12) = 523.25. A name that is no note gives 0 and does not throw.
    EXPECT_NEAR(platform::NoteFrequency("A4"), 440.0, 1e-9);
    EXPECT_NEAR(platform::NoteFrequency("C5"), 523.25, 0.01);
    EXPECT_NEAR(platform::NoteFrequency("F#3"), 185.0, 0.01);
    EXPECT_NEAR(platform::NoteFrequency("Bb3"), 233.08, 0.01);
    EXPECT_EQ(platform::NoteFrequency("H2"), 0.0);
    // A beat is 2000 samples here: A4 fills 0 to 2000, the rest goes on to 4000, and the last
    // note, given directly in hertz, takes two beats up to 8000.
    const auto sound = Synthesise(json::parse(R"({"layers": [{"wave": "square", "beat": 0.25,
        "envelope": {"attack": 0, "release": 0}, "notes": [["A4", 1], ["R", 1], [220, 2]]}]})"),
                                  RATE);
    ASSERT_EQ(sound.Samples.size(), 8000u) << "four beats of a quarter second";
    // Over 2000 samples one crossing counts for 4 Hz, twice as much as over 4000, so the tolerance
    // is twice as wide.
    EXPECT_NEAR(CrossingRate(sound.Samples, 0, 2000), 440.0, 8.0);
    EXPECT_EQ(Peak(sound.Samples, 2000, 4000), 0.0f) << "the rest";
    EXPECT_NEAR(CrossingRate(sound.Samples, 4000, 8000), 220.0, 4.0);
}

TEST(Synth, ASoundFileGivesEverySoundByNameAndTheSameEachTime) {
    const json file = json::parse(R"({"sample_rate": 11025, "sounds": {
        "hiss": {"layers": [{"wave": "noise", "seconds": 0.1}]},
        "beep": {"layers": [{"wave": "triangle", "freq": 600, "seconds": 0.2}]}}})");
    const auto sounds = platform::SynthesiseFile(file, "assets/audio/x.json");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].first, "beep"); // nlohmann keeps names sorted
    EXPECT_EQ(sounds[0].second.SampleRate, 11025);
    // Index 1 is "hiss", the second name in sorted order. The second call passes another file
    // name, so the samples must not depend on that either.
    EXPECT_EQ(sounds[1].second.Samples, platform::SynthesiseFile(file, "x").at(1).second.Samples)
        << "noise comes from a fixed seed";
}

TEST(Synth, BadDescriptionsNameTheFileThePlaceAndWhatWasExpected) {
    // The pointer has to match in full, the problem text only in part, so messages may be reworded
    // around these words.
    struct Case {
        const char* sound;
        const char* pointer;
        const char* problem; // a part of it
    };
    // A missing field is reported at the object that lacks it, such as /sounds/s/layers/0 for
    // "seconds", while a bad or unknown field is reported at its own place, such as
    // /sounds/s/layers/0/seconds.
    const Case cases[] = {
        {R"({"layers": []})", "/sounds/s/layers", "one or more layers"},
        {R"({"layers": [{"wave": "pling", "freq": 1, "seconds": 1}]})", "/sounds/s/layers/0/wave",
         "sine, square"},
        {R"({"layers": [{"wave": "sine", "seconds": 1}]})", "/sounds/s/layers/0", "\"freq\""},
        {R"({"layers": [{"wave": "sine", "freq": 440}]})", "/sounds/s/layers/0", "\"seconds\""},
        {R"({"layers": [{"wave": "sine", "freq": 440, "seconds": -1}]})", "/sounds/s/layers/0/seconds",
         "from 0"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "seconds": 1, "gian": 1}]})", "/sounds/s/layers/0/gian",
         "unknown field"},
        {R"({"layers": [{"notes": [["X9", 1]], "beat": 0.1}]})", "/sounds/s/layers/0/notes/0/0", "note name"},
        {R"({"layers": [{"notes": [["C4"]], "beat": 0.1}]})", "/sounds/s/layers/0/notes/0", "[pitch, beats]"},
        {R"({"layers": [{"notes": [["C4", 1]]}]})", "/sounds/s/layers/0", "\"beat\""},
        {R"({"layers": [{"freq": 9, "seconds": 1, "filter": {"type": "band", "cutoff": 5}}]})",
         "/sounds/s/layers/0/filter/type", "lowpass or highpass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        try {
            // Each description becomes the sound "s" of a file, which is why the pointers start
            // with /sounds/s. No sample rate is given, and that must not be the error reported.
            platform::SynthesiseFile({{"sounds", {{"s", json::parse(c.sound)}}}}, "assets/audio/bad.json");
            // Without this a description that is accepted would pass, because the checks are in
            // the catch block.
            ADD_FAILURE() << "accepted";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.File(), "assets/audio/bad.json");
            EXPECT_EQ(e.Pointer(), c.pointer);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
}

TEST(Synth, AFileAsksForNoMoreThanCanBeMadeAtStart) {
    const auto tone = [](double seconds) {
        return json{{"wave", "sine"}, {"freq", 440}, {"seconds", seconds}};
    };
    const auto sound = [](json layers) {
        return json{{"layers", std::move(layers)}};
    };
    json manySounds = json::object(), manyLayers = json::array(), longLayers = json::array(),
         longSounds = json::object();
    for (int i = 0; i < 65; ++i)
        manySounds["s" + std::to_string(100 + i)] = sound(json::array({tone(0.01)}));
    for (int i = 0; i < 17; ++i)
        manyLayers.push_back(tone(0.01));
    for (int i = 0; i < 5; ++i)
        longLayers.push_back(tone(50)); // 250 s of tones, each within the 60 s a sound may last
    for (int i = 0; i < 6; ++i)
        longSounds["s" + std::to_string(i)] = sound(json::array({tone(55)}));
    struct Case {
        const char* what;
        json sounds;
        const char* pointer;
        const char* problem;
    };
    const Case cases[] = {
        {"65 sounds", manySounds, "/sounds", "at most 64 sounds, found 65"},
        {"17 layers", {{"s", sound(manyLayers)}}, "/sounds/s/layers", "at most 16 layers, found 17"},
        {"250 s of tones in one sound",
         {{"s", sound(longLayers)}},
         "/sounds/s/layers",
         "250 s of tones together, more than the 240 s"},
        {"330 s of sound in one file", longSounds, "/sounds/s5", "longer than 300 s together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            platform::SynthesiseFile({{"sample_rate", 8000}, {"sounds", c.sounds}}, "assets/audio/big.json");
            ADD_FAILURE() << "accepted";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.File(), "assets/audio/big.json");
            EXPECT_EQ(e.Pointer(), c.pointer);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
        }
    }
    // Up to the limits is made.
    manyLayers.erase(manyLayers.begin());
    EXPECT_EQ(platform::SynthesiseFile({{"sounds", {{"s", sound(manyLayers)}}}}, "x").size(), 1u);
}
