#pragma once
// OpenAlAudioDevice: sound through OpenAL, the same code on the desktop (the system's OpenAL
// library) and in a browser (the web toolchain's OpenAL over the page's audio).
#include "platform/audio/audio_device.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Log;

class OpenAlAudioDevice final : public IAudioDevice {
public:
    static constexpr int VOICE_COUNT = 24; // effects and music together; more at once is noise

    // The default output, or nullptr with `why` set when the machine has none.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& why);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    uint32_t Upload(const SoundBuffer& buffer) override;
    uint32_t Start(uint32_t buffer, const VoiceSettings& settings) override;
    void Update(uint32_t voice, const VoiceSettings& settings) override;
    void Stop(uint32_t voice) override;
    bool Playing(uint32_t voice) const override;
    void SetMasterGain(float gain) override;
    void SetPaused(bool paused) override;

private:
    struct Source {
        unsigned Name = 0;
        uint32_t Generation = 0;
        bool PausedByUs = false;
    };
    OpenAlAudioDevice(void* device, void* context);
    // The source a voice id names while that voice is still its one, else nullptr.
    const Source* Find(uint32_t voice) const;
    bool Busy(const Source& source) const;

    // The library's ALCdevice and ALCcontext, kept opaque so its headers stay in this backend.
    void* _device;
    void* _context;
    std::vector<unsigned> _buffers;
    std::vector<Source> _sources;
    bool _paused = false;
};

// The OpenAL device, or, where there is none, a silent one after saying so once in `log`.
std::unique_ptr<IAudioDevice> OpenAudioOrSilence(Log& log);

} // namespace platform
