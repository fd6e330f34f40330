/*
 * Ties a UI control to the vibration setting: Awake fetches the settings object from the
 * application container and draws the first state, and a press changes the setting through that
 * object, then redraws.
 */
#include "economy/vibro/vibro_switch_button.h"

#include "economy/vibro/vibro_settings.h"
#include "frame/container/app_container.h"
#include "frame/container/injector_exception.h"
#include "platform/core/engine.h"
#include "ui/entities/switch_button_look.h"

namespace Modules::VibroService {

using Root::ContainerComponentModel::AppContainer;

void VibroSwitchButton::Awake() {
    AppContainer* app = AppContainer::Instance();
    if (!app)
        throw Root::ContainerComponentModel::InjectorException(
            "VibroSettings is not at container: no application container has installed (the start scene "
            "makes it)");
    _playerSettings = app->Component<VibroSettings>();
    UpdateView();
}

void VibroSwitchButton::UpdateView() {
    // Reads the process-wide flag, so a redraw after a press must come after SetVibro has updated
    // it.
    const bool enabled = VibroSettings::VibroEnabled;
    UICoreECS::ShowSwitchState(_activeView, _inActiveView, enabled);
}

void VibroSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    if (!_playerSettings) // its Awake failed already, with the reason
        return;
    // Flips the shared value rather than the view's state: if another switch turned vibration off,
    // this press turns it on.
    _playerSettings->SetVibro(!VibroSettings::VibroEnabled);
    _playerSettings->Save();
    UpdateView();
    UICoreECS::PopSwitch(*this);
}

} // namespace Modules::VibroService
