/*
 * Builds the vibration settings on the engine's preference store and binds them in the container,
 * ready for switches to fetch.
 */
#include "economy/vibro/vibro_settings_installer.h"

#include "economy/vibro/vibro_settings.h"
#include "frame/container/i_container.h"
#include "platform/core/engine.h"

namespace Modules::VibroService {

void VibroSettingsInstaller::Install(Root::ContainerComponentModel::IContainer& container) {
    container.Bind<VibroSettings>(std::make_shared<VibroSettings>(GetEngine().Prefs()));
}

} // namespace Modules::VibroService
