#pragma once
// Implemented: keeps every voice it is asked to start, with its settings and later updates, and the
// master gain and pause, for tests and bots to inspect.
// Missing: nothing is heard; there is no device. A voice that does not loop ends at once.
#include "platform/audio/audio_device.h"

#include <vector>

namespace platform {

struct RecordedVoice {
    uint32_t Buffer = 0;
    VoiceSettings Settings; // as last started or updated
    bool Stopped = false;
};

class RecordingAudioDevice final : public IAudioDevice {
public:
    uint32_t Upload(const SoundBuffer& buffer) override;
    uint32_t Start(uint32_t buffer, const VoiceSettings& settings) override;
    void Update(uint32_t voice, const VoiceSettings& settings) override;
    void Stop(uint32_t voice) override;
    bool Playing(uint32_t voice) const override;
    void SetMasterGain(float gain) override { _masterGain = gain; }
    void SetPaused(bool paused) override { _paused = paused; }

    // By voice id - 1.
    const std::vector<RecordedVoice>& Voices() const { return _voices; }
    // By buffer id - 1.
    const std::vector<SoundBuffer>& Buffers() const { return _buffers; }
    float MasterGain() const { return _masterGain; }
    bool Paused() const { return _paused; }

private:
    std::vector<SoundBuffer> _buffers;
    std::vector<RecordedVoice> _voices;
    float _masterGain = 1.0f;
    bool _paused = false;
};

} // namespace platform
