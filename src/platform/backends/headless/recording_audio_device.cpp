// Implemented: keeps every voice it is asked to start, with its settings and later updates, and the
// master gain and pause, for tests and bots to inspect.
// Missing: nothing is heard; there is no device. A voice that does not loop ends at once.
#include "platform/backends/headless/recording_audio_device.h"

namespace platform {

uint32_t RecordingAudioDevice::Upload(const SoundBuffer& buffer) {
    _buffers.push_back(buffer);
    return static_cast<uint32_t>(_buffers.size());
}

uint32_t RecordingAudioDevice::Start(uint32_t buffer, const VoiceSettings& settings) {
    _voices.push_back({buffer, settings, false});
    return static_cast<uint32_t>(_voices.size());
}

void RecordingAudioDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    if (voice >= 1 && voice <= _voices.size())
        _voices[voice - 1].Settings = settings;
}

void RecordingAudioDevice::Stop(uint32_t voice) {
    if (voice >= 1 && voice <= _voices.size())
        _voices[voice - 1].Stopped = true;
}

bool RecordingAudioDevice::Playing(uint32_t voice) const {
    return voice >= 1 && voice <= _voices.size() && _voices[voice - 1].Settings.Loop &&
           !_voices[voice - 1].Stopped;
}

} // namespace platform
