#pragma once
// OpenAlAudioDevice: sound through OpenAL, the same code on the desktop (the system's OpenAL
// library) and in a browser (the web toolchain's OpenAL over the page's audio). The voices are
// mixed by our own Mixer, master bus included, and the mix is streamed to one OpenAL source as a
// queue of stereo blocks, refilled once a frame (Pump): OpenAL sums its sources with nothing
// watching the total, so a mix it made could clip.
#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Log;

class OpenAlAudioDevice final : public IAudioDevice {
public:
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
    void SetMix(const MixSettings& settings) override;
    void Pump() override;

private:
    OpenAlAudioDevice(void* device, void* context);
    void MakeStream();
    void DropStream();
    void Fill(unsigned block);

    // The library's ALCdevice and ALCcontext, kept opaque so its headers stay in this backend.
    void* _device;
    void* _context;
    Mixer _mixer;
    unsigned _stream = 0;
    std::vector<unsigned> _blocks;
    std::vector<unsigned> _unqueued; // blocks not yet handed to the stream
    std::vector<float> _mix;
    std::vector<int16_t> _pcm;
    bool _paused = false;
};

// The OpenAL device, or, where there is none, a silent one after saying so once in `log`.
std::unique_ptr<IAudioDevice> OpenAudioOrSilence(Log& log);

} // namespace platform
