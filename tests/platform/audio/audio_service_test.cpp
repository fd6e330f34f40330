// The engine's audio service over a recording device: what is played and reported, the music
// channel, mute, pause and a device that arrives late (a browser's first touch).
#include "platform/audio/audio_service.h"
#include "platform/backends/headless/recording_audio_device.h"
#include "platform/report/event_report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using platform::AudioService;
using platform::RecordingAudioDevice;

namespace {

// The fixture keeps its members in the order they must be built: the service takes the report, so
// the report comes first. The listener captures this, so an Audio must stay where it was
// constructed.
struct Audio {
    std::vector<nlohmann::json> reported;
    platform::EventReport report{[] {
        return platform::ReportStamp{0, 0.0};
    }};
    AudioService audio{report};
    // Borrowed: the service owns the device. Attach points this at the new one, so references
    // taken from the former device must not be used after it.
    RecordingAudioDevice* device = nullptr;

    Audio() {
        report.SetListener(
            [this](std::string_view line) { reported.push_back(nlohmann::json::parse(line)); });
        Attach();
        // At 8000 samples a second the 800 samples of "beep" last 0.1 s, and the 8000 of "tune"
        // last 1 s.
        audio.AddSound("beep", {8000, std::vector<float>(800, 0.5f)});
        audio.AddSound("tune", {8000, std::vector<float>(8000, 0.25f)});
    }
    void Attach() {
        auto owned = std::make_unique<RecordingAudioDevice>();
        // The raw pointer has to be taken before the move, which leaves owned null.
        device = owned.get();
        audio.SetDevice(std::move(owned));
    }
    // Gives the events in the order they were reported, with "@racer" added only when the event
    // carries that field, so "beep@Opponent 1" and plain "beep" can be told apart.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : reported)
            out.push_back(e["name"].get<std::string>() +
                          (e.contains("racer") ? "@" + e["racer"].get<std::string>() : ""));
        return out;
    }
};

} // namespace

TEST(AudioService, PlaysAndReportsEachSoundWithItsRacer) {
    Audio a;
    const auto voice = a.audio.Play("beep", {0.5f, 1.5f, -0.5f, false, "Opponent 1"});
    a.audio.Play("beep");
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"beep@Opponent 1", "beep"}));
    ASSERT_EQ(a.device->Voices().size(), 2u);
    const auto& played = a.device->Voices()[0];
    // Buffer handles count from 1, so handle 1 is the entry at index 0.
    EXPECT_EQ(a.device->Buffers().at(played.Buffer - 1).Samples.size(), 800u);
    EXPECT_FLOAT_EQ(played.Settings.Gain, 0.5f);
    EXPECT_FLOAT_EQ(played.Settings.Pitch, 1.5f);
    EXPECT_FLOAT_EQ(played.Settings.Pan, -0.5f);
    EXPECT_FALSE(a.audio.IsPlaying(voice)) << "a recording device ends a voice that does not loop at once";
    EXPECT_FALSE(a.audio.Play("no such sound")) << "an unknown sound is nothing, and not reported";
    EXPECT_EQ(a.reported.size(), 2u);
}

TEST(AudioService, ALoopPlaysUntilStoppedAndFollowsItsSettings) {
    Audio a;
    const auto loop = a.audio.Play("beep", {1.0f, 1.0f, 0.0f, true, ""});
    EXPECT_TRUE(a.audio.IsPlaying(loop));
    // The last argument is the pan: 2.0 is out of range and reaches the device as 1.0.
    a.audio.SetVoice(loop, 0.3f, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(a.device->Voices()[0].Settings.Gain, 0.3f);
    EXPECT_FLOAT_EQ(a.device->Voices()[0].Settings.Pan, 1.0f) << "held inside -1..1";
    a.audio.Stop(loop);
    EXPECT_FALSE(a.audio.IsPlaying(loop));
    EXPECT_TRUE(a.device->Voices()[0].Stopped);
    a.audio.Stop(loop); // stale handles are harmless
    a.audio.SetVoice(loop, 1.0f, 1.0f, 0.0f);
    // An empty handle names no voice, and stopping it must do nothing.
    a.audio.Stop({});
}

TEST(AudioService, TheMusicChannelStartsOnceAndChangesVolumeInPlace) {
    Audio a;
    a.audio.PlayMusic("tune", 0.5f);
    // Asking for the tune that is already playing adjusts the gain of its voice: still one voice
    // and one report, now at 0.2 instead of 0.5.
    a.audio.PlayMusic("tune", 0.2f);
    EXPECT_EQ(a.Names(), std::vector<std::string>{"tune"});
    ASSERT_EQ(a.device->Voices().size(), 1u);
    EXPECT_TRUE(a.device->Voices()[0].Settings.Loop);
    EXPECT_FLOAT_EQ(a.device->Voices()[0].Settings.Gain, 0.2f);
    a.audio.StopMusic();
    EXPECT_TRUE(a.device->Voices()[0].Stopped);
    EXPECT_EQ(a.audio.Music(), "");
}

TEST(AudioService, MuteSilencesEverythingAndItsEndBringsTheMusicBack) {
    Audio a;
    a.audio.PlayMusic("tune", 0.5f);
    const auto loop = a.audio.Play("beep", {1.0f, 1.0f, 0.0f, true, ""});
    a.audio.SetMuted(true);
    // The device keeps stopped voices in its list, so index 0 stays the tune and index 1 the beep,
    // and a growing count shows that something new was started.
    EXPECT_TRUE(a.device->Voices()[0].Stopped);
    EXPECT_TRUE(a.device->Voices()[1].Stopped);
    EXPECT_FALSE(a.audio.IsPlaying(loop));
    EXPECT_FALSE(a.audio.Play("beep")) << "nothing plays while muted";
    // While muted this starts no voice but is remembered. Unmuting then starts voice number three
    // at 0.4, and the looping beep stays stopped.
    a.audio.PlayMusic("tune", 0.4f);
    EXPECT_EQ(a.device->Voices().size(), 2u);
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"tune", "beep"})) << "nor is reported";
    a.audio.SetMuted(false);
    ASSERT_EQ(a.device->Voices().size(), 3u);
    EXPECT_TRUE(a.device->Voices()[2].Settings.Loop);
    EXPECT_FLOAT_EQ(a.device->Voices()[2].Settings.Gain, 0.4f) << "the music at the volume last asked for";
    EXPECT_EQ(a.Names().back(), "tune");
}

TEST(AudioService, PauseMasterVolumeAndALateDeviceReachTheDevice) {
    Audio a;
    // Volume, pause and music are set before the second device exists, so what is found on it must
    // have been handed over by SetDevice. Its voice list starts empty, hence one voice and not
    // two.
    a.audio.SetMasterVolume(0.7f);
    a.audio.Pause();
    a.audio.PlayMusic("tune");
    a.Attach(); // the browser's device, after the first touch
    EXPECT_EQ(a.device->Buffers().size(), 2u) << "every sound uploaded to the new device";
    EXPECT_FLOAT_EQ(a.device->MasterGain(), 0.7f);
    EXPECT_TRUE(a.device->Paused());
    ASSERT_EQ(a.device->Voices().size(), 1u) << "the music goes on there";
    a.audio.Resume();
    EXPECT_FALSE(a.device->Paused());
}
