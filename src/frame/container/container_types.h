#pragma once
// Registers the container module's behaviour and data-asset types, so data files can name them.

namespace platform {
class TypeRegistry;
}

namespace Modules::Root::ContainerComponentModel {

void RegisterContainerTypes(platform::TypeRegistry& types);

} // namespace Modules::Root::ContainerComponentModel
