#pragma once
// Container: the plain IContainer. Lookups try its own registry, then its top container; the end of
// the chain is an InjectorException ("<full type name> is not at container").
// Install() runs the installers given at construction once; Init() installs first if needed, then
// once injects every service bound here (in first-bind order) and initialises the registered
// IInitializables (in registration order).
#include "frame/container/i_container.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Modules::Root::ContainerComponentModel {

class IInstaller;

class Container final : public IContainer {
public:
    Container();
    // Not owned: the installers must outlive Install().
    explicit Container(std::vector<IInstaller*> installers);
    explicit Container(IContainer* topContainer);

    using IContainer::Bind;
    using IContainer::Component;
    using IContainer::Inject;
    using IContainer::SafeGetComponent;

    void Install() override;
    void Init() override;
    std::shared_ptr<void> Component(const TypeKey& type) override;
    void Bind(const TypeKey& type, std::shared_ptr<void> component, InjectTargetOf targetOf) override;
    void Inject(InjectTarget target) override;
    void RegisterInitializable(IInitializable& initializable) override;
    void SetTopContainer(IContainer* container) override;
    bool SafeGetComponent(const TypeKey& type, std::shared_ptr<void>& component) override;

    bool IsInstalled() const { return _installed; }
    bool IsInitialized() const { return _initialized; }

private:
    struct Entry {
        TypeKey Key;
        std::shared_ptr<void> Value;
        InjectTargetOf TargetOf;
    };
    const Entry* Find(const TypeKey& type) const;
    IContainer* TopContainer() const;

    std::vector<Entry> _components; // in the order the keys were first bound
    std::unordered_map<TypeKey, std::size_t> _componentIndex;
    std::vector<IInstaller*> _installers;
    std::vector<IInitializable*> _initializables;
    bool _installed = false;
    bool _initialized = false;
    IContainer* _topContainer = nullptr;
    std::weak_ptr<const void> _topLifetime;
};

} // namespace Modules::Root::ContainerComponentModel
