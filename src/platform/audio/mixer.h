#pragma once
// Mixer: the game's own mixing stage, so what a player hears is one mix with one master bus and
// not voices summed by a library where nothing watches the total. It holds the uploaded sounds and
// up to VOICE_COUNT voices, each played at its gain, pitch and pan, once or looped; a voice fades
// in as it starts and out as it is stopped (or as a sound that does not loop reaches its end), and
// a gain, pitch or pan it is given glides there over MixSettings::SmoothSeconds, so a loop that
// follows a racer's speed frame by frame changes without steps. Render mixes the voices into
// stereo and runs the master bus (see MixSettings). Deterministic and free of any device, so a
// test can render and measure exactly what an output device is given.
#include "platform/audio/audio_device.h"
#include "platform/audio/mix_settings.h"
#include "platform/audio/sound_buffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Mixer {
public:
    static constexpr int VOICE_COUNT = 32; // more at once is noise

    explicit Mixer(const MixSettings& settings = {});

    // Takes new settings; the bus starts again from silence, the voices play on.
    void Configure(const MixSettings& settings);
    const MixSettings& Settings() const { return _settings; }

    // Ids start at 1; 0 for an empty sound.
    uint32_t Upload(const SoundBuffer& buffer);
    // 0 when every voice is taken.
    uint32_t Start(uint32_t buffer, const VoiceSettings& settings);
    void Update(uint32_t voice, const VoiceSettings& settings);
    // The voice fades out over FadeSeconds and is then free.
    void Stop(uint32_t voice);
    // False once a voice was stopped or played to its end (and for 0).
    bool Playing(uint32_t voice) const;
    void SetMasterGain(float gain);

    // Mixes `frames` stereo frames, left and right interleaved, into `out`.
    void Render(float* out, std::size_t frames);

private:
    struct Voice {
        uint32_t Generation = 0;
        uint32_t Buffer = 0;   // 0 while free
        double Position = 0.0; // in the sound's samples
        float Gain = 0, TargetGain = 0, Pitch = 1, TargetPitch = 1, Pan = 0, TargetPan = 0;
        float Fade = 0.0f;
        bool Loop = false, Stopping = false;
    };
    struct Sound {
        std::vector<float> Samples;
        double Rate = 22050.0;
    };
    Voice* Find(uint32_t voice);
    const Voice* Find(uint32_t voice) const;
    void MixVoice(Voice& v, std::size_t frames);
    void RunBus(float* out, std::size_t frames);

    MixSettings _settings;
    std::vector<Sound> _sounds;
    std::vector<Voice> _voices;
    std::vector<float> _sum; // the voices, before the bus
    float _fadeStep = 1.0f, _smooth = 1.0f;
    float _masterGain = 1.0f, _master = 1.0f;

    // The bus's state.
    struct Biquad {
        double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
        double X1[2] = {0, 0}, X2[2] = {0, 0}, Y1[2] = {0, 0}, Y2[2] = {0, 0};
    } _highPass;
    double _attack = 0, _release = 0, _envelope = 0, _gain = 1, _ceiling = 1;
    double _limiterRelease = 0, _held = 1, _heldSum = 0;
    std::size_t _look = 1, _at = 0, _count = 0;
    std::vector<float> _delay;        // `_look` stereo frames
    std::vector<float> _heldRing;     // the held gains of the last look + 1 frames
    std::vector<std::size_t> _minIdx; // a ring of frame numbers whose needed gains rise, the least first
    std::vector<float> _minGain;
    std::size_t _minHead = 0, _minSize = 0;
};

} // namespace platform
