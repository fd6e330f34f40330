#pragma once
// IInstaller: puts services into a container while the container is being built.

namespace Modules::Root::ContainerComponentModel {

class IContainer;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(IContainer& container) = 0;
};

} // namespace Modules::Root::ContainerComponentModel
