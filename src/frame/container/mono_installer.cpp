/*
 * Registers the listed behaviours and then the data assets with the given container; an entry that
 * throws stops the ones after it, and the owner text serves the error messages.
 */
#include "frame/container/mono_installer.h"

#include "frame/container/listed_components.h"
#include "platform/core/scene_object.h"

#include <string>

namespace Modules::Root::ContainerComponentModel {

void MonoInstaller::Install(IContainer& container) {
    const std::string owner = std::string(TypeName()) + " on '" + Owner().Name() + "'";
    RegisterListedComponents(_behaviours, owner, "_behaviours", container);
    RegisterListedComponents(_dataAssets, owner, "_dataAssets", container);
}

} // namespace Modules::Root::ContainerComponentModel
