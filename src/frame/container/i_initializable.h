#pragma once
// IInitializable: registered with a container, initialised at the end of the container's Init().

namespace Modules::Root::ContainerComponentModel {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
};

} // namespace Modules::Root::ContainerComponentModel
