/*
 * Publishes the last installed container as the shared instance and builds its inner container.
 */
#include "frame/container/app_container.h"

#include "frame/container/container.h"
#include "platform/core/engine.h"

namespace Modules::Root::ContainerComponentModel {

void AppContainer::Install() {
    _instance = this;
    GetEngine().DontDestroyOnLoad(Owner());
    MonoContainer::Install();
}

void AppContainer::CreateContainer() {
    _container = std::make_unique<Container>(_topContainer.Get());
}

void AppContainer::OnDestroy() {
    // A newer container may have taken over; destroying an older one must not clear it.
    if (_instance == this)
        _instance = nullptr;
}

} // namespace Modules::Root::ContainerComponentModel
