#pragma once
// AudioService: the engine's sound. Named sounds (built once, uploaded to the device), voices that
// play one of them once or looped with a volume, pitch and pan, one music channel, a master volume,
// mute, and pause / resume with the game. Every effect and every music track that starts is posted
// to the event report as "sound" (`name`, and `racer` when it belongs to one), whatever the device,
// so headless runs show what a player would hear.
//
// Muting stops every voice and the music: nothing is heard and nothing is reported until it is
// lifted. The music asked for while muted is remembered and starts again when the mute ends.
// The device can be replaced at any time (a browser has none until the player's first touch): the
// sounds are uploaded to the new one and the music goes on there; effects playing on the old one end.
#include "platform/audio/audio_device.h"
#include "platform/core/presence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class EventReport;

struct SoundPlay {
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float Pan = 0.0f; // -1 left .. 1 right
    bool Loop = false;
    std::string Racer; // the racer's object name, for the report; empty when it belongs to none
};

// A voice as the service hands it out: a stale or empty handle is harmless everywhere.
struct VoiceHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

class AudioService {
public:
    // `report` must outlive this object.
    explicit AudioService(EventReport& report);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // For PresenceRef<AudioService>, which reads as null once the service is gone.
    const platform::Presence<AudioService>& Presence() const { return _presence; }

    void SetDevice(std::unique_ptr<IAudioDevice> device);
    // How the voices are mixed and the master bus, for this device and every later one.
    void SetMix(const MixSettings& settings);
    const MixSettings& Mix() const { return _mix; }
    // Once a frame, after the game's systems ran: the device is given what they asked for.
    void Update() { _device->Pump(); }
    IAudioDevice& Device() { return *_device; }

    // Adds or replaces a named sound.
    void AddSound(const std::string& name, SoundBuffer buffer);
    bool HasSound(std::string_view name) const;
    const SoundBuffer* Sound(std::string_view name) const;
    std::size_t SoundCount() const { return _sounds.size(); }

    // An empty handle, and nothing reported, when muted or when no sound has that name: a game
    // set up without its sounds (as most tests are) plays on silently. The game's test of its
    // shipped sounds checks that every name it plays exists.
    VoiceHandle Play(std::string_view name, const SoundPlay& play = {});
    void SetVoice(VoiceHandle voice, float volume, float pitch, float pan);
    void Stop(VoiceHandle voice);
    // A looped voice plays until stopped; one that is not ends with its sound.
    bool IsPlaying(VoiceHandle voice) const;

    // Starts the named music, looped; asking for the music that plays already only sets its volume.
    // Music nobody added is remembered but not heard.
    void PlayMusic(std::string_view name, float volume = 1.0f);
    void SetMusicVolume(float volume);
    void StopMusic();
    // The music asked for (playing, or waiting for the mute to end), or empty.
    const std::string& Music() const { return _musicName; }
    float MusicVolume() const { return _musicVolume; }

    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }
    void SetMuted(bool muted);
    bool Muted() const { return _muted; }
    // A hidden page or a minimised window: everything holds where it is, silent, until Resume.
    void Pause();
    void Resume();
    bool Paused() const { return _paused; }

private:
    platform::Presence<AudioService> _presence{this};
    struct Stored {
        SoundBuffer Buffer;
        uint32_t DeviceBuffer = 0;
    };
    struct Voice {
        uint64_t Id;
        uint32_t DeviceVoice;
        bool Loop;
    };
    const Stored* Find(std::string_view name) const;
    const Voice* FindVoice(VoiceHandle voice) const;
    uint32_t StartOnDevice(const Stored& sound, const VoiceSettings& settings);
    void StartMusic();
    void StopAllVoices();
    void Forget(uint64_t id);

    EventReport& _report;
    std::unique_ptr<IAudioDevice> _device;
    MixSettings _mix;
    std::unordered_map<std::string, Stored> _sounds;
    std::vector<Voice> _voices; // those started and not yet seen to end
    uint64_t _nextVoice = 1;
    std::string _musicName;
    float _musicVolume = 1.0f;
    uint32_t _musicVoice = 0; // on the device; 0 while none plays
    float _masterVolume = 1.0f;
    bool _muted = false;
    bool _paused = false;
};

} // namespace platform
