/*
 * Flips the shared sound setting on pointer down and shows its state. Awake takes the settings
 * from the application container, which must therefore have installed first. Each press then
 * changes and stores the setting, redraws the views and plays the pop.
 */
#include "sound/settings/sound_switch_button.h"

#include "frame/container/app_container.h"
#include "frame/container/injector_exception.h"
#include "platform/core/engine.h"
#include "sound/settings/sound_settings.h"
#include "sound/sound_names.h"
#include "ui/entities/switch_button_look.h"

namespace Modules::Sound {

using Root::ContainerComponentModel::AppContainer;

void SoundSwitchButton::Awake() {
    AppContainer* app = AppContainer::Instance();
    if (!app)
        throw Root::ContainerComponentModel::InjectorException(
            "SoundSettings is not at container: no application container has installed (the start scene "
            "makes it)");
    _settings = app->Component<SoundSettings>();
    UpdateView();
}

void SoundSwitchButton::UpdateView() {
    // Missing settings are shown as off.
    const bool enabled = _settings && _settings->SoundEnabled();
    UICoreECS::ShowSwitchState(_activeView, _inActiveView, enabled);
}

void SoundSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    if (!_settings) // its Awake failed already, with the reason
        return;
    // Comes first so that UpdateView reads the new state and the click below plays with the mute
    // already lifted; switching off plays no click.
    _settings->SetSound(!_settings->SoundEnabled());
    UpdateView();
    platform::Engine& engine = GetEngine();
    // Turning sound on answers with a click, so the player hears that it worked.
    if (_settings->SoundEnabled() && engine.Audio().HasSound(CLICK))
        engine.Audio().Play(CLICK);
    UICoreECS::PopSwitch(*this);
}

} // namespace Modules::Sound
