/*
 * Keeps services by type and resolves them here first, then up the chain of top containers.
 * Installers bind the services, then Init injects them and runs the initializables last, so those
 * can rely on filled fields. The index maps a type to a position in _components; entries are never
 * removed, so positions stay valid.
 */
#include "frame/container/container.h"

#include "frame/container/i_initializable.h"
#include "frame/container/i_installer.h"
#include "frame/container/injector_exception.h"

namespace Modules::Root::ContainerComponentModel {

Container::Container() = default;

Container::Container(std::vector<IInstaller*> installers) : _installers(std::move(installers)) {
}

Container::Container(IContainer* topContainer) {
    SetTopContainer(topContainer);
}

void Container::Install() {
    if (!_installed)
        for (IInstaller* installer : _installers)
            installer->Install(*this);
    _installed = true;
}

void Container::Init() {
    if (!_installed)
        Install();
    if (_initialized)
        return;
    // Indexes: injecting or initialising may bind or register more.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        const Entry& entry = _components[i];
        if (entry.Value && entry.TargetOf) {
            // A bind during injection can move the entries or replace this value. The copy keeps
            // the service alive meanwhile, and entry is not read again after the call.
            std::shared_ptr<void> keepAlive = entry.Value;
            Inject(entry.TargetOf(keepAlive.get()));
        }
    }
    for (std::size_t i = 0; i < _initializables.size(); ++i)
        _initializables[i]->Init();
    _initialized = true;
}

const Container::Entry* Container::Find(const TypeKey& type) const {
    auto it = _componentIndex.find(type);
    return it == _componentIndex.end() ? nullptr : &_components[it->second];
}

IContainer* Container::TopContainer() const {
    // The weak lifetime expires with the top container, so the raw pointer is not handed out after
    // that.
    return _topLifetime.expired() ? nullptr : _topContainer;
}

std::shared_ptr<void> Container::Component(const TypeKey& type) {
    // A type bound to null counts as found: null is returned and the top is not asked.
    if (const Entry* entry = Find(type))
        return entry->Value;
    if (IContainer* top = TopContainer())
        return top->Component(type);
    throw InjectorException(type.FullName() + " is not at container");
}

void Container::Bind(const TypeKey& type, std::shared_ptr<void> component, InjectTargetOf targetOf) {
    // An existing key keeps its position. With two entries held, a new key gets position 2, while
    // binding the first key again only updates position 0 and so keeps its place in the injection
    // order.
    auto [it, added] = _componentIndex.try_emplace(type, _components.size());
    if (added) {
        _components.push_back({type, std::move(component), targetOf});
    } else {
        Entry& entry = _components[it->second];
        entry.Value = std::move(component);
        entry.TargetOf = targetOf;
    }
}

void Container::Inject(InjectTarget target) {
    for (const InjectField& field : target.Fields())
        field.Assign(target.Self(), Component(field.Key));
}

void Container::RegisterInitializable(IInitializable& initializable) {
    _initializables.push_back(&initializable);
}

void Container::SetTopContainer(IContainer* container) {
    _topContainer = container;
    // An empty weak pointer counts as expired, so a null container reads as no top.
    _topLifetime = container ? container->Lifetime() : std::weak_ptr<const void>();
}

bool Container::SafeGetComponent(const TypeKey& type, std::shared_ptr<void>& component) {
    if (const Entry* entry = Find(type)) {
        component = entry->Value;
        return true;
    }
    if (IContainer* top = TopContainer())
        return top->SafeGetComponent(type, component);
    // Cleared so that the caller's earlier value is not mistaken for a result.
    component.reset();
    return false;
}

} // namespace Modules::Root::ContainerComponentModel
