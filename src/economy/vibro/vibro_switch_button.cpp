#include "economy/vibro/vibro_switch_button.h"

#include "economy/vibro/vibro_settings.h"
#include "frame/container/app_container.h"
#include "frame/container/injector_exception.h"
#include "platform/core/engine.h"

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
    const bool enabled = VibroSettings::VibroEnabled;
    if (platform::SceneObject* active = _activeView.Get())
        active->SetActive(enabled);
    if (platform::SceneObject* inactive = _inActiveView.Get())
        inactive->SetActive(!enabled);
}

void VibroSwitchButton::OnPointerDown(const platform::PointerEventData&) {
    if (!_playerSettings) // its Awake failed already, with the reason
        return;
    _playerSettings->SetVibro(!VibroSettings::VibroEnabled);
    _playerSettings->Save();
    UpdateView();
    platform::Tweens& tweens = GetEngine().Tweening();
    // A second press during the pop starts it again from the top rather than finishing the first.
    tweens.Kill(GetTransform());
    // Unscaled time: the switch sits on menus shown while the game may be paused (time scale 0),
    // and the pop must still play there.
    platform::TweenOptions options;
    options.UnscaledTime = true;
    tweens.Scale(GetTransform(), POP_SCALE, glm::vec3(1.0f), POP_SECONDS, options);
}

} // namespace Modules::VibroService
