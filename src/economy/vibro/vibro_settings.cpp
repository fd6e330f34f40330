#include "economy/vibro/vibro_settings.h"

#include "platform/prefs/preference_store.h"

namespace Modules::VibroService {

VibroSettings::VibroSettings(platform::IPreferenceStore& store) : _store(store) {
    Load();
}

void VibroSettings::Load() {
    _vibroEnbaled = !_store || _store->GetInt(VIBRO_SAVE_KEY, 1) == 1;
    _vibroEnabledShared = _vibroEnbaled;
}

void VibroSettings::SetVibro(bool enabled) {
    _vibroEnbaled = enabled;
    _vibroEnabledShared = enabled;
    // Save writes the object's copy, so that copy must be set before this call.
    Save();
}

void VibroSettings::Save() {
    if (!_store)
        return;
    _store->SetInt(VIBRO_SAVE_KEY, _vibroEnbaled ? 1 : 0);
    _store->Save();
}

} // namespace Modules::VibroService
