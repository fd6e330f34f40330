/*
 * Registers the listed data assets with the given container; error messages name the installer by
 * its asset path, or by its name when the path is empty.
 */
#include "frame/container/so_installer.h"

#include "frame/container/listed_components.h"

#include <string>

namespace Modules::Root::ContainerComponentModel {

void SOInstaller::Install(IContainer& container) {
    const std::string owner =
        std::string(TypeName()) + " '" + (AssetPath().empty() ? Name() : AssetPath()) + "'";
    RegisterListedComponents(_components, owner, "_components", container);
}

} // namespace Modules::Root::ContainerComponentModel
