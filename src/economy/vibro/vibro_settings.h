#pragma once
// VibroSettings: the player's vibration switch, kept in the preference store under "vibro_enabled"
// (1 on, anything else off, on when absent). Gameplay code checks VibroSettings::VibroEnabled before
// every haptic pulse; the flag is process-wide because a switch in any scene shows and changes the
// same setting, but only a VibroSettings writes it.
#include "platform/core/presence.h"

#include <cstdint>

namespace platform {
class IPreferenceStore;
}

namespace Modules::VibroService {

class VibroSettings {
    // Declared before the public view below, which binds to it.
    static inline bool _vibroEnabledShared = false;

public:
    static constexpr const char* VIBRO_SAVE_KEY = "vibro_enabled";

    // Read-only view of the process-wide setting; false until the first Load().
    static inline const bool& VibroEnabled = _vibroEnabledShared;

    // Loads the setting at once. The store may go first: the setting then stays in memory only.
    explicit VibroSettings(platform::IPreferenceStore& store);

    void Load();
    // Sets both copies and stores the value.
    void SetVibro(bool enabled);
    // Stores this object's copy and flushes the store.
    void Save();

    bool InstanceEnabled() const { return _vibroEnbaled; }

private:
    platform::PresenceRef<platform::IPreferenceStore> _store;
    bool _vibroEnbaled = false;
};

} // namespace Modules::VibroService
