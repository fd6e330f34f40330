#pragma once
// AppContainer: the root of the container chain, holding the application-wide services. It lives
// in the start scene and survives every later scene load. Its inner container's top is the
// `_topContainer` set in data whatever `_useCustomTopContainer` says (normally none).
#include "frame/container/mono_container.h"

namespace Modules::Root::ContainerComponentModel {

class AppContainer : public MonoContainer {
    SB_OBJECT(AppContainer)
public:
    // The application container that installed last, or null: before one has installed, and once
    // its object is destroyed. Nothing is created on demand.
    static AppContainer* Instance() { return _instance.Get(); }
    static void ResetInstanceForTests() { _instance = nullptr; }

    // Becomes the Instance (even when already installed), keeps its scene object across scene
    // loads, then installs.
    void Install() override;
    void CreateContainer() override;
    void OnDestroy() override;

private:
    // A Ref, so that a container deleted without OnDestroy still reads as gone.
    static inline platform::Ref<AppContainer> _instance;
};

} // namespace Modules::Root::ContainerComponentModel
