// Implemented: mono 16-bit buffers, a fixed pool of sources with volume, pitch, looping and pan (a
// position on a unit circle around the listener, no distance fall-off), the listener's gain as the
// master volume, pause and resume of every source.
// Missing: 3D positions, streaming (every sound is short or a loop), device change at run time.
#include "platform/backends/openal/openal_audio_device.h"

#include "platform/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// A voice id: the source's index in its low byte (plus one), the source's use count above it, so a
// voice that ended and whose source plays something else is no longer found.
uint32_t VoiceId(std::size_t index, uint32_t generation) {
    // Index 2 with use count 5 gives 5 * 256 + 3 = 1283. The plus one keeps an id from being 0,
    // which Start returns for failure. The index plus one must fit in a byte, so the pool can hold
    // at most 255 sources.
    return (generation << 8) | static_cast<uint32_t>(index + 1);
}

void Apply(unsigned source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.Gain);
    alSourcef(source, AL_PITCH, s.Pitch);
    alSourcei(source, AL_LOOPING, s.Loop ? AL_TRUE : AL_FALSE);
    const float pan = std::clamp(s.Pan, -1.0f, 1.0f);
    // Keeps the source at distance 1, in front of the listener: a pan of 0.6 gives (0.6, 0, -0.8).
    // The clamp above keeps the square root's argument from going negative.
    alSource3f(source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
}

} // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no audio output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the constructor runs, since its al calls act on the
    // current context.
    if (!context || !alcMakeContextCurrent(context)) {
        why = "the audio device would not start";
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the object owns both handles, and its destructor closes them.
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context) : _device(device), _context(context) {
    // Turns off distance attenuation, so position affects only the direction a sound comes from.
    alDistanceModel(AL_NONE);
    for (int i = 0; i < VOICE_COUNT; ++i) {
        Source s;
        alGenSources(1, &s.Name);
        if (alGetError() != AL_NO_ERROR)
            break; // fewer voices than asked for still play
        // Positions count from the listener, which is what lets Apply use them as pan.
        alSourcei(s.Name, AL_SOURCE_RELATIVE, AL_TRUE);
        _sources.push_back(s);
    }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go first because OpenAL refuses to delete a buffer still attached to one. The
    // context is released before it is destroyed, and the device closes last.
    for (Source& s : _sources) {
        alSourceStop(s.Name);
        alDeleteSources(1, &s.Name);
    }
    if (!_buffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

uint32_t OpenAlAudioDevice::Upload(const SoundBuffer& buffer) {
    if (buffer.Samples.empty())
        return 0;
    std::vector<int16_t> pcm(buffer.Samples.size());
    std::transform(buffer.Samples.begin(), buffer.Samples.end(), pcm.begin(), [](float s) {
        // Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767, and 0.5
        // becomes 16384 after rounding.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    unsigned name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 buffer.SampleRate);
    // A failed buffer is not stored and takes no id. Ids are positions in _buffers plus one, with
    // 0 meaning no sound.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    _buffers.push_back(name);
    return static_cast<uint32_t>(_buffers.size());
}

bool OpenAlAudioDevice::Busy(const Source& source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source.Name, AL_SOURCE_STATE, &state);
    // A paused source counts as busy, so Start does not take it over while the game is paused.
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Takes the first idle source. When all are busy the new sound is dropped with a 0; no running
// voice is cut off.
uint32_t OpenAlAudioDevice::Start(uint32_t buffer, const VoiceSettings& settings) {
    if (buffer == 0 || buffer > _buffers.size())
        return 0;
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        Source& s = _sources[i];
        if (Busy(s))
            continue;
        // Ids handed out for this source's earlier sounds stop matching in Find.
        ++s.Generation;
        s.PausedByUs = _paused;
        alSourcei(s.Name, AL_BUFFER, static_cast<ALint>(_buffers[buffer - 1]));
        Apply(s.Name, settings);
        alSourcePlay(s.Name);
        // Played first and then paused, because pausing a source that is not playing has no
        // effect. It now holds its place in the pool and starts when SetPaused(false) resumes it.
        if (_paused)
            alSourcePause(s.Name);
        return VoiceId(i, s.Generation);
    }
    return 0;
}

const OpenAlAudioDevice::Source* OpenAlAudioDevice::Find(uint32_t voice) const {
    const uint32_t index = (voice & 0xFFu);
    if (index == 0 || index > _sources.size())
        return nullptr;
    const Source& s = _sources[index - 1];
    // Rebuilding the id compares the use count as well, so an old id cannot reach the sound that
    // replaced it.
    return VoiceId(index - 1, s.Generation) == voice ? &s : nullptr;
}

void OpenAlAudioDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    // A voice that has ended is left alone, even if its source has not been reused.
    if (const Source* s = Find(voice); s && Busy(*s))
        Apply(s->Name, settings);
}

void OpenAlAudioDevice::Stop(uint32_t voice) {
    if (const Source* s = Find(voice))
        alSourceStop(s->Name);
}

bool OpenAlAudioDevice::Playing(uint32_t voice) const {
    const Source* s = Find(voice);
    return s && Busy(*s);
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    // A repeated call changes nothing, so pauses do not nest: one resume ends them.
    if (paused == _paused)
        return;
    _paused = paused;
    for (Source& s : _sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.Name, AL_SOURCE_STATE, &state);
        // Only sources that were playing are marked, so finished ones do not start again on
        // resume.
        if (paused && state == AL_PLAYING) {
            alSourcePause(s.Name);
            s.PausedByUs = true;
        } else if (!paused && s.PausedByUs) {
            // A voice stopped during the pause is still marked but no longer paused; playing it
            // would restart it from the beginning.
            if (state == AL_PAUSED)
                alSourcePlay(s.Name);
            s.PausedByUs = false;
        }
    }
}

// The caller gets a usable device either way, so a missing audio output costs a warning and not
// the start of the game.
std::unique_ptr<IAudioDevice> OpenAudioOrSilence(Log& log) {
    std::string why;
    if (auto device = OpenAlAudioDevice::Open(why))
        return device;
    log.Warning("No sound: " + why + "; the game plays on silently");
    return std::make_unique<NullAudioDevice>();
}

} // namespace platform
