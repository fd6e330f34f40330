#include "sound/settings/sound_settings.h"

#include "platform/audio/audio_service.h"
#include "platform/prefs/preference_store.h"

namespace Modules::Sound {

SoundSettings::SoundSettings(platform::IPreferenceStore& store, platform::AudioService& audio)
    : _store(store), _audio(audio) {
    Load();
}

void SoundSettings::Load() {
    if (_store)
        _soundEnabled = _store->GetInt(SOUND_SAVE_KEY, 1) == 1;
    if (_audio)
        _audio->SetMuted(!_soundEnabled);
}

void SoundSettings::SetSound(bool enabled) {
    _soundEnabled = enabled;
    if (_audio)
        _audio->SetMuted(!enabled);
    Save();
}

void SoundSettings::Save() {
    if (!_store)
        return;
    _store->SetInt(SOUND_SAVE_KEY, _soundEnabled ? 1 : 0);
    _store->Save();
}

} // namespace Modules::Sound
