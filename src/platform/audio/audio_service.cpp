#include "platform/audio/audio_service.h"

#include "platform/report/event_report.h"

#include <algorithm>

namespace platform {

namespace {

// Brings values into range for the device: a volume of 1.5 becomes 1 and a pitch of 0 becomes
// 0.05. The order follows the fields of VoiceSettings.
VoiceSettings Settings(float volume, float pitch, float pan, bool loop) {
    return {std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, 0.05f, 8.0f), std::clamp(pan, -1.0f, 1.0f),
            loop};
}

} // namespace

AudioService::AudioService(EventReport& report)
    : _report(report), _device(std::make_unique<NullAudioDevice>()) {
}

AudioService::~AudioService() = default;

void AudioService::SetDevice(std::unique_ptr<IAudioDevice> device) {
    _voices.clear();
    _musicVoice = 0;
    _device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    _device->SetMix(_mix);
    for (auto& [name, sound] : _sounds)
        sound.DeviceBuffer = _device->Upload(sound.Buffer);
    _device->SetMasterGain(_masterVolume);
    _device->SetPaused(_paused);
    if (!_musicName.empty() && !_muted)
        StartMusic();
}

void AudioService::SetMix(const MixSettings& settings) {
    _mix = settings;
    _device->SetMix(_mix);
}

void AudioService::AddSound(const std::string& name, SoundBuffer buffer) {
    Stored& stored = _sounds[name];
    stored.Buffer = std::move(buffer);
    stored.DeviceBuffer = _device->Upload(stored.Buffer);
}

bool AudioService::HasSound(std::string_view name) const {
    return _sounds.find(std::string(name)) != _sounds.end();
}

const SoundBuffer* AudioService::Sound(std::string_view name) const {
    auto it = _sounds.find(std::string(name));
    return it == _sounds.end() ? nullptr : &it->second.Buffer;
}

const AudioService::Stored* AudioService::Find(std::string_view name) const {
    auto it = _sounds.find(std::string(name));
    return it == _sounds.end() ? nullptr : &it->second;
}

uint32_t AudioService::StartOnDevice(const Stored& sound, const VoiceSettings& settings) {
    // A buffer id of 0 means the upload failed; the result is then voice 0, as when no voice is
    // free.
    return sound.DeviceBuffer ? _device->Start(sound.DeviceBuffer, settings) : 0;
}

VoiceHandle AudioService::Play(std::string_view name, const SoundPlay& play) {
    const Stored* sound = Find(name);
    if (_muted || !sound)
        return {};
    // Voices that ended are forgotten here, so the list stays as short as what plays.
    std::erase_if(_voices, [this](const Voice& v) { return !v.Loop && !_device->Playing(v.DeviceVoice); });
    nlohmann::json fields = {{"name", name}};
    if (!play.Racer.empty())
        fields["racer"] = play.Racer;
    _report.Post("sound", std::move(fields));
    // May be 0, yet the sound is already reported and the caller gets a non-empty handle. A looped
    // voice then still counts as playing until stopped.
    const uint32_t deviceVoice =
        StartOnDevice(*sound, Settings(play.Volume, play.Pitch, play.Pan, play.Loop));
    // Ids count up from 1 and are not reused, so a stale handle matches nothing and 0 stays the
    // empty handle.
    const VoiceHandle handle{_nextVoice++};
    _voices.push_back({handle.Id, deviceVoice, play.Loop});
    return handle;
}

const AudioService::Voice* AudioService::FindVoice(VoiceHandle voice) const {
    if (!voice)
        return nullptr;
    auto it = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.Id == voice.Id; });
    return it == _voices.end() ? nullptr : &*it;
}

void AudioService::SetVoice(VoiceHandle voice, float volume, float pitch, float pan) {
    if (const Voice* v = FindVoice(voice); v && v->DeviceVoice)
        _device->Update(v->DeviceVoice, Settings(volume, pitch, pan, v->Loop));
}

void AudioService::Stop(VoiceHandle voice) {
    if (const Voice* v = FindVoice(voice)) {
        if (v->DeviceVoice)
            _device->Stop(v->DeviceVoice);
        // Erasing invalidates v, which points into _voices. The id is passed by value, and v must
        // not be used after this call.
        Forget(v->Id);
    }
}

void AudioService::Forget(uint64_t id) {
    std::erase_if(_voices, [id](const Voice& v) { return v.Id == id; });
}

bool AudioService::IsPlaying(VoiceHandle voice) const {
    const Voice* v = FindVoice(voice);
    // Loops are judged by the list alone, because NullAudioDevice reports no voice as playing.
    return v && (v->Loop || _device->Playing(v->DeviceVoice));
}

// Callers make sure that sound is not muted and that no music voice is running; a second start
// would lose the first voice's id.
void AudioService::StartMusic() {
    const Stored* sound = Find(_musicName);
    if (!sound)
        return;
    _report.Post("sound", {{"name", _musicName}});
    _musicVoice = StartOnDevice(*sound, Settings(_musicVolume, 1.0f, 0.0f, true));
}

void AudioService::PlayMusic(std::string_view name, float volume) {
    if (_musicName == name) {
        SetMusicVolume(volume);
        return;
    }
    // Has to come before the new name is stored, since StopMusic clears _musicName.
    StopMusic();
    _musicName = std::string(name);
    _musicVolume = volume;
    if (!_muted)
        StartMusic();
}

void AudioService::SetMusicVolume(float volume) {
    // Stored as given and clamped only for the device: after 1.5, MusicVolume returns 1.5 while
    // the device gets 1.
    _musicVolume = volume;
    if (_musicVoice)
        _device->Update(_musicVoice, Settings(volume, 1.0f, 0.0f, true));
}

void AudioService::StopMusic() {
    if (_musicVoice)
        _device->Stop(_musicVoice);
    _musicVoice = 0;
    _musicName.clear();
}

// Unlike StopMusic, this keeps _musicName, which is how SetMuted knows what to start again. Looped
// effects are forgotten and do not come back.
void AudioService::StopAllVoices() {
    for (const Voice& v : _voices)
        if (v.DeviceVoice)
            _device->Stop(v.DeviceVoice);
    _voices.clear();
    if (_musicVoice)
        _device->Stop(_musicVoice);
    _musicVoice = 0;
}

void AudioService::SetMasterVolume(float volume) {
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    _device->SetMasterGain(_masterVolume);
}

void AudioService::SetMuted(bool muted) {
    // Without this return, a repeated SetMuted(false) would start a second music voice over the
    // first.
    if (muted == _muted)
        return;
    _muted = muted;
    if (muted)
        StopAllVoices();
    else if (!_musicName.empty())
        StartMusic();
}

void AudioService::Pause() {
    // Remembered so that SetDevice can hand the pause on to a new device.
    _paused = true;
    _device->SetPaused(true);
}

void AudioService::Resume() {
    _paused = false;
    _device->SetPaused(false);
}

} // namespace platform
