/*
 * Makes the sound settings installer and the sound switch button known to the type registry the
 * caller passes in.
 */
#include "sound/sound_types.h"

#include "platform/core/type_registry.h"
#include "sound/settings/sound_settings_installer.h"
#include "sound/settings/sound_switch_button.h"

namespace Modules::Sound {

void RegisterSoundTypes(platform::TypeRegistry& types) {
    types.Register<SoundSettingsInstaller>();
    types.Register<SoundSwitchButton>();
}

} // namespace Modules::Sound
