/*
 * Registers the container kinds and the two installer kinds with the type registry. A type added
 * to this module needs its own line here before data files can name it.
 */
#include "frame/container/container_types.h"

#include "frame/container/app_container.h"
#include "frame/container/mono_container.h"
#include "frame/container/mono_installer.h"
#include "frame/container/scene_container.h"
#include "frame/container/so_installer.h"
#include "platform/core/type_registry.h"

namespace Modules::Root::ContainerComponentModel {

void RegisterContainerTypes(platform::TypeRegistry& types) {
    types.Register<MonoContainer>();
    types.Register<AppContainer>();
    types.Register<SceneContainer>();
    types.Register<MonoInstaller>();
    types.Register<SOInstaller>();
}

} // namespace Modules::Root::ContainerComponentModel
