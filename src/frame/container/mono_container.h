#pragma once
// MonoContainer: a container that is a behaviour on a scene object. When the object is created it
// installs once (creates its inner Container, binds its own scene object under SceneObject, runs
// its installers and registers its listed components) and initialises. Every IContainer operation
// is forwarded to the inner Container; until the container has installed there is none, and a
// forwarded call throws std::logic_error.
//
// The top of the inner container is fixed when it is created: the custom `_topContainer` when
// `_useCustomTopContainer` is set, else SceneContainer::Instance() (which may be null). A top whose
// object is destroyed later reads as no top.
#include "frame/container/i_container.h"
#include "frame/container/mono_installer.h"
#include "frame/container/so_installer.h"
#include "platform/core/behaviour.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <memory>
#include <string>
#include <vector>

namespace Modules::Root::ContainerComponentModel {

class MonoContainer : public platform::Behaviour, public IContainer {
    SB_OBJECT(MonoContainer)
public:
    using IContainer::Bind;
    using IContainer::Component;
    using IContainer::Inject;
    using IContainer::SafeGetComponent;

    void Fields(platform::FieldVisitor& v) override;

    // The creation hook.
    void Awake() override { Init(); }
    // Installs when not yet installed, then initialises the inner container (once).
    void Init() final;
    void Install() override;
    virtual void CreateContainer();
    std::shared_ptr<void> Component(const TypeKey& type) override;

    void Bind(const TypeKey& type, std::shared_ptr<void> component, InjectTargetOf targetOf) final;
    void Inject(InjectTarget target) final;
    void RegisterInitializable(IInitializable& initializable) final;
    void SetTopContainer(IContainer* container) final;
    bool SafeGetComponent(const TypeKey& type, std::shared_ptr<void>& component) final;

    // Set by scene data (and here, for scenes built in code).
    std::vector<platform::Ref<AMonoInstaller>>& MonoInstallers() { return _monoInstallers; }
    std::vector<platform::Ref<platform::Behaviour>>& MonoComponents() { return _monoComponents; }
    std::vector<platform::Ref<ASOInstaller>>& SOInstallers() { return _soInstallers; }
    std::vector<platform::Ref<platform::DataAsset>>& SOComponents() { return _soComponents; }
    bool UseCustomTopContainer() const { return _useCustomTopContainer; }
    bool IsInstalled() const { return _installed; }

protected:
    // For messages: "MonoContainer on 'Shop'".
    std::string Describe() const;

    std::vector<platform::Ref<AMonoInstaller>> _monoInstallers;
    std::vector<platform::Ref<platform::Behaviour>> _monoComponents;
    std::vector<platform::Ref<ASOInstaller>> _soInstallers;
    std::vector<platform::Ref<platform::DataAsset>> _soComponents;
    bool _useCustomTopContainer = false;
    platform::Ref<MonoContainer> _topContainer; // in scene data, not meant for hand editing
    std::unique_ptr<IContainer> _container;
    bool _installed = false;

private:
    IContainer& Inner() const;
};

} // namespace Modules::Root::ContainerComponentModel
