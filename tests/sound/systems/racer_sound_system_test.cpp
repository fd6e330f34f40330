// The racers heard over a recording device: the player in full and in the middle, an opponent near
// it quieter and from its side, a far one not at all; a form change's whoosh, and loops that end
// with the form that made them and with the race.
#include "gameplay/actors/race_world.h"
#include "platform/backends/headless/recording_audio_device.h"
#include "sound/sound_names.h"
#include "sound/systems/racer_sound_system.h"

#include <gtest/gtest.h>

using namespace race_test;
using Modules::Sound::RacerSoundSystem;

namespace {

struct HeardRace {
    RaceWorld race;
    platform::RecordingAudioDevice* device = new platform::RecordingAudioDevice; // owned by the audio
    Racer player = race.AddRacer("Player", TerrainType::Running, {0.0f, 0.0f, 0.0f});
    Racer left = race.AddRacer("Left", TerrainType::Running, {-3.0f, 0.0f, 3.0f}, false);
    Racer far = race.AddRacer("Far", TerrainType::Running, {3.0f, 0.0f, 100.0f}, false);

    HeardRace() {
        platform::AudioService& audio = race.Engine->Audio();
        audio.SetDevice(std::unique_ptr<platform::IAudioDevice>(device));
        for (const char* name : {Modules::Sound::ENGINE_BIKE, Modules::Sound::FORM_CHANGE})
            audio.AddSound(name, {8000, std::vector<float>(800, 0.5f)});
        race.Add<RacerSoundSystem>();
    }
    // A frame in which every racer rides at its usual speed.
    void Ride() {
        for (const Racer& r : {player, left, far})
            race.World.Get<MovingTag>(r.Entity).Speed = 8.0f;
        race.Frame();
    }
};

} // namespace

TEST(RacerSoundSystem, ThePlayerIsHeardInFullAndANearOpponentQuieterFromItsSide) {
    HeardRace h;
    h.Ride();
    const auto& voices = h.device->Voices();
    ASSERT_EQ(voices.size(), 2u)
        << "the bike hums of the player and the near opponent; the far one is not heard";
    const platform::VoiceSettings& mine = voices[0].Settings;
    const platform::VoiceSettings& theirs = voices[1].Settings;
    EXPECT_TRUE(mine.Loop);
    EXPECT_FLOAT_EQ(mine.Gain, RacerSoundSystem::LOOP_VOLUME);
    EXPECT_FLOAT_EQ(mine.Pan, 0.0f);
    EXPECT_LT(theirs.Gain, RacerSoundSystem::OPPONENT_VOLUME * mine.Gain + 1e-6f);
    EXPECT_GT(theirs.Gain, 0.0f);
    EXPECT_LT(theirs.Pan, -0.2f) << "the opponent rides to the left";

    h.Ride();
    EXPECT_EQ(voices.size(), 2u) << "a loop keeps playing, it is not started again";
}

TEST(RacerSoundSystem, AFormChangeWhooshesAndItsOldLoopEndsAsDoesEveryLoopWithTheRace) {
    HeardRace h;
    h.Ride();
    Actor& actor = h.race.World.Get<Actor>(h.player.Entity);
    actor.CurrentForm = h.player.Scooter;
    h.Ride();
    const auto& voices = h.device->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_TRUE(voices[0].Stopped) << "no bike hum for a scooter on land";
    EXPECT_FALSE(voices[2].Settings.Loop) << "the whoosh";
    EXPECT_NEAR(voices[2].Settings.Pitch, Modules::Sound::FormChangePitch(TerrainType::Water), 1e-6);

    h.race.World.DelAll<Modules::EventGroup::GamePlayState>();
    h.Ride();
    EXPECT_TRUE(voices[1].Stopped) << "the race is over";
    EXPECT_EQ(voices.size(), 3u);
}
