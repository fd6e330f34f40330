#pragma once
// SceneContainer: the services of one scene, below the application container. Plain containers
// created in the scene fall back to it. It ends with its scene.
#include "frame/container/mono_container.h"

namespace Modules::Root::ContainerComponentModel {

class SceneContainer : public MonoContainer {
    SB_OBJECT(SceneContainer)
public:
    // The scene container that installed last, or null: before one has installed, and once its
    // object is destroyed (with its scene, usually).
    static SceneContainer* Instance() { return _instance.Get(); }
    static void ResetInstanceForTests() { _instance = nullptr; }

    // Becomes the Instance (even when already installed), then installs.
    void Install() override;
    // The top is the custom `_topContainer` when `_useCustomTopContainer` is set, else
    // AppContainer::Instance().
    void CreateContainer() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<SceneContainer> _instance;
};

} // namespace Modules::Root::ContainerComponentModel
