// Implemented: the voices mixed by the Mixer (volume, pitch, pan, looping, fades, the master bus),
// streamed to one source as a queue of 16-bit stereo blocks; the master volume in the mix; pause
// and resume of the stream.
// Missing: 3D positions, device change at run time. A frame that comes later than the queued
// blocks last (a stall) is heard as a gap, and the stream starts again.
#include "platform/backends/openal/openal_audio_device.h"

#include "platform/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cmath>

#ifndef AL_DIRECT_CHANNELS_SOFT
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#endif

namespace platform {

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
    alDistanceModel(AL_NONE);
    MakeStream();
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    DropStream();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void OpenAlAudioDevice::MakeStream() {
    alGenSources(1, &_stream);
    if (alGetError() != AL_NO_ERROR) {
        _stream = 0;
        return;
    }
    alSourcei(_stream, AL_SOURCE_RELATIVE, AL_TRUE);
    // The mix is already the left and right a player hears: played as it stands where the library
    // can, not placed around the listener.
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(_stream, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alGetError();
    _blocks.assign(static_cast<std::size_t>(_mixer.Settings().Blocks), 0u);
    alGenBuffers(static_cast<ALsizei>(_blocks.size()), _blocks.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &_stream);
        _stream = 0;
        _blocks.clear();
    }
    _unqueued = _blocks;
}

void OpenAlAudioDevice::DropStream() {
    if (!_stream)
        return;
    alSourceStop(_stream);
    alSourcei(_stream, AL_BUFFER, 0);
    alDeleteSources(1, &_stream);
    alDeleteBuffers(static_cast<ALsizei>(_blocks.size()), _blocks.data());
    _stream = 0;
    _blocks.clear();
    _unqueued.clear();
}

void OpenAlAudioDevice::SetMix(const MixSettings& settings) {
    const bool sameStream = settings.SampleRate == _mixer.Settings().SampleRate &&
                            settings.Blocks == _mixer.Settings().Blocks &&
                            settings.BlockFrames == _mixer.Settings().BlockFrames;
    _mixer.Configure(settings);
    if (!sameStream) {
        DropStream();
        MakeStream();
    }
}

uint32_t OpenAlAudioDevice::Upload(const SoundBuffer& buffer) {
    return _mixer.Upload(buffer);
}

uint32_t OpenAlAudioDevice::Start(uint32_t buffer, const VoiceSettings& settings) {
    return _mixer.Start(buffer, settings);
}

void OpenAlAudioDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    _mixer.Update(voice, settings);
}

void OpenAlAudioDevice::Stop(uint32_t voice) {
    _mixer.Stop(voice);
}

bool OpenAlAudioDevice::Playing(uint32_t voice) const {
    return _mixer.Playing(voice);
}

void OpenAlAudioDevice::SetMasterGain(float gain) {
    _mixer.SetMasterGain(gain);
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    if (paused == _paused)
        return;
    _paused = paused;
    if (!_stream)
        return;
    if (paused)
        alSourcePause(_stream);
    else
        Pump();
}

void OpenAlAudioDevice::Fill(unsigned block) {
    const MixSettings& s = _mixer.Settings();
    const auto frames = static_cast<std::size_t>(s.BlockFrames);
    _mix.resize(2 * frames);
    _pcm.resize(2 * frames);
    _mixer.Render(_mix.data(), frames);
    std::transform(_mix.begin(), _mix.end(), _pcm.begin(), [](float x) {
        return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    alBufferData(block, AL_FORMAT_STEREO16, _pcm.data(), static_cast<ALsizei>(_pcm.size() * sizeof(int16_t)),
                 s.SampleRate);
    alSourceQueueBuffers(_stream, 1, &block);
}

void OpenAlAudioDevice::Pump() {
    if (!_stream || _paused)
        return;
    ALint done = 0;
    alGetSourcei(_stream, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0; --done) {
        unsigned block = 0;
        alSourceUnqueueBuffers(_stream, 1, &block);
        if (alGetError() != AL_NO_ERROR)
            break;
        _unqueued.push_back(block);
    }
    for (unsigned block : _unqueued)
        Fill(block);
    _unqueued.clear();
    ALint state = AL_STOPPED;
    alGetSourcei(_stream, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(_stream); // the first frame, after a pause, or after running dry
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
