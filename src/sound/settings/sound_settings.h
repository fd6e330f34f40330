#pragma once
// SoundSettings: the player's sound switch, kept in the preference store under "sound_enabled"
// (1 on, anything else off, on when absent). Off mutes the engine's audio, effects and music alike;
// on lets them play again at once. The engine's audio holds the state, so nothing else keeps a copy.
#include "platform/core/presence.h"

namespace platform {
class AudioService;
class IPreferenceStore;
} // namespace platform

namespace Modules::Sound {

class SoundSettings {
public:
    static constexpr const char* SOUND_SAVE_KEY = "sound_enabled";

    // Loads the setting at once. Either may go first: the setting then stays in this object only.
    SoundSettings(platform::IPreferenceStore& store, platform::AudioService& audio);

    void Load();
    // Applies the setting and stores it.
    void SetSound(bool enabled);
    void Save();
    bool SoundEnabled() const { return _soundEnabled; }

private:
    platform::PresenceRef<platform::IPreferenceStore> _store;
    platform::PresenceRef<platform::AudioService> _audio;
    bool _soundEnabled = true;
};

} // namespace Modules::Sound
