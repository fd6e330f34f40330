// The sound switch's setting: read from the store, applied to the engine's audio at once, stored on
// every change; and the shipped sounds it switches, which every name the game plays must be among.
#include "common/headless_engine.h"
#include "platform/audio/audio_service.h"
#include "platform/data/data_error.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/report/event_report.h"
#include "sound/settings/sound_settings.h"
#include "sound/settings/sound_settings_installer.h"
#include "sound/sound_names.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using Modules::Sound::SoundSettings;

namespace {

// The order of the members matters: the audio service is built on the report, so the report has to
// be constructed first and destroyed last. Its clock always returns the same zero stamp, as no
// test here looks at times.
struct Audio {
    platform::EventReport report{[] {
        return platform::ReportStamp{0, 0.0};
    }};
    platform::AudioService audio{report};
};

} // namespace

TEST(SoundSettings, OnlyAStoredOneIsOnAndTheAudioFollowsAtOnce) {
    struct Case {
        std::optional<int32_t> stored;
        bool enabled;
    };
    // A missing value means on, so a new player hears sound. Of the stored values only 1 is on: 2
    // is not read as true but mutes the audio just as 0 does.
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // -100 only labels the case with no stored value in the failure trace.
        SCOPED_TRACE(c.stored.value_or(-100));
        platform::MemoryPreferenceStore store;
        if (c.stored)
            store.SetInt("sound_enabled", *c.stored);
        Audio a;
        // The constructor reads the store and sets the audio, so the store has to be filled before
        // this line.
        const SoundSettings settings(store, a.audio);
        EXPECT_EQ(settings.SoundEnabled(), c.enabled);
        EXPECT_EQ(a.audio.Muted(), !c.enabled);
        EXPECT_EQ(store.SaveCount(), 0) << "loading writes nothing";
    }
}

TEST(SoundSettings, EveryChangeIsStoredAndFlushed) {
    platform::MemoryPreferenceStore store;
    Audio a;
    SoundSettings settings(store, a.audio);
    settings.SetSound(false);
    EXPECT_TRUE(a.audio.Muted());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("sound_enabled", -1), 0);
    EXPECT_EQ(store.SaveCount(), 1);
    settings.SetSound(true);
    EXPECT_FALSE(a.audio.Muted());
    EXPECT_EQ(store.GetInt("sound_enabled", -1), 1);
    EXPECT_EQ(store.SaveCount(), 2);
}

TEST(ShippedSounds, EverySoundTheGamePlaysIsBuiltFromTheShippedFiles) {
    const char* data = std::getenv("SB_DATA_DIR");
    platform::EngineConfig config;
    config.DataDir = data ? data : "data";
    testing_support::HeadlessEngine engine(config);
    Modules::Sound::LoadSounds(*engine, {"audio/effects.json", "audio/music.json"});
    using namespace Modules::Sound;
    for (const char* name : {RACE_START, FORM_CHANGE, SPLASH, ENGINE_BIKE, ENGINE_SCOOTER, GRIP, WIND, CRATE,
                             FINISH, WIN, LOSE, CLICK, COIN, COIN_TICK, MUSIC}) {
        SCOPED_TRACE(name);
        const platform::SoundBuffer* sound = engine->Audio().Sound(name);
        ASSERT_TRUE(sound);
        EXPECT_GT(sound->Seconds(), 0.02);
        float peak = 0.0f;
        for (float s : sound->Samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "heard";
        EXPECT_LE(peak, 1.0f);
    }
    const platform::SoundBuffer& music = *engine->Audio().Sound(MUSIC);
    EXPECT_NEAR(music.Seconds(), 32.0, 1e-3) << "sixteen bars at 120 beats a minute, so the loop keeps time";
    // Nothing repeats exactly before the loop does: no two of its bars are the same.
    const std::size_t bar = music.Samples.size() / 16;
    for (std::size_t a = 0; a < 16; ++a)
        for (std::size_t b = a + 1; b < 16; ++b)
            EXPECT_FALSE(std::equal(music.Samples.begin() + a * bar, music.Samples.begin() + (a + 1) * bar,
                                    music.Samples.begin() + b * bar))
                << "bars " << a + 1 << " and " << b + 1;
}

TEST(ShippedSounds, APathOutOfTheAssetsFolderIsRefused) {
    testing_support::HeadlessEngine engine;
    EXPECT_THROW(Modules::Sound::LoadSounds(*engine, {"../secrets.json"}), platform::DataError);
}
