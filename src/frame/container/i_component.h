#pragma once
// IComponent: an object listed with a container or installer that binds itself (or whatever it
// wants) into that container.

namespace Modules::Root::ContainerComponentModel {

class IContainer;

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void Register(IContainer& container) = 0;
};

} // namespace Modules::Root::ContainerComponentModel
