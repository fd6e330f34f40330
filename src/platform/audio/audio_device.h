#pragma once
// IAudioDevice: what the audio service asks of a backend. Buffers are uploaded once; a voice plays
// one buffer (once or looped) until it ends or is stopped. Ids are the device's own, 0 for none.
#include "platform/audio/mix_settings.h"
#include "platform/audio/sound_buffer.h"

#include <cstdint>

namespace platform {

struct VoiceSettings {
    float Gain = 1.0f;  // 0..1, before the master volume
    float Pitch = 1.0f; // playback rate: 2 is an octave up
    float Pan = 0.0f;   // -1 left .. 1 right
    bool Loop = false;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // 0 when the device cannot hold the buffer.
    virtual uint32_t Upload(const SoundBuffer& buffer) = 0;
    // 0 when no voice is free: the sound is not heard, which is no error.
    virtual uint32_t Start(uint32_t buffer, const VoiceSettings& settings) = 0;
    virtual void Update(uint32_t voice, const VoiceSettings& settings) = 0;
    virtual void Stop(uint32_t voice) = 0;
    // False once a voice played to its end or was stopped (and for 0).
    virtual bool Playing(uint32_t voice) const = 0;
    virtual void SetMasterGain(float gain) = 0;
    // A paused device keeps its voices where they are and plays nothing.
    virtual void SetPaused(bool paused) = 0;
    // How a device that mixes for itself mixes, and its master bus; others need neither.
    virtual void SetMix(const MixSettings&) {}
    // Once a frame: a device that mixes for itself hands the output what it played since.
    virtual void Pump() {}
};

// For machines with nothing to play on: nothing is heard, and a voice that does not loop ends as
// soon as it starts (the audio service keeps a looped one alive until it is stopped).
class NullAudioDevice final : public IAudioDevice {
public:
    uint32_t Upload(const SoundBuffer&) override { return ++_ids; }
    uint32_t Start(uint32_t, const VoiceSettings&) override { return ++_ids; }
    void Update(uint32_t, const VoiceSettings&) override {}
    void Stop(uint32_t) override {}
    bool Playing(uint32_t) const override { return false; }
    void SetMasterGain(float) override {}
    void SetPaused(bool) override {}

private:
    uint32_t _ids = 0;
};

} // namespace platform
