/*
 * Makes a scene container the current one when it installs, and clears that on destruction unless
 * another has taken its place.
 */
#include "frame/container/scene_container.h"

#include "frame/container/app_container.h"
#include "frame/container/container.h"

namespace Modules::Root::ContainerComponentModel {

void SceneContainer::Install() {
    // Set before the base installs, so a plain container created by one of the installers already
    // finds this one as its top.
    _instance = this;
    MonoContainer::Install();
}

void SceneContainer::CreateContainer() {
    IContainer* top =
        _useCustomTopContainer ? static_cast<IContainer*>(_topContainer.Get()) : AppContainer::Instance();
    _container = std::make_unique<Container>(top);
}

void SceneContainer::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

} // namespace Modules::Root::ContainerComponentModel
