/*
 * Builds an inner container on installation, fills it from four data-set lists and hands the
 * container operations on to it. Init installs first when that has not happened yet, then
 * initialises the inner container. Install runs the installers of both lists before it registers
 * the listed components, and installs the inner container last. The forwarders reach it through
 * Inner(), which throws until CreateContainer has run.
 */
#include "frame/container/mono_container.h"

#include "frame/container/container.h"
#include "frame/container/listed_components.h"
#include "frame/container/scene_container.h"
#include "platform/core/scene_object.h"

#include <stdexcept>

namespace Modules::Root::ContainerComponentModel {

void MonoContainer::Fields(platform::FieldVisitor& v) {
    v("_monoInstallers", _monoInstallers);
    v("_monoComponents", _monoComponents);
    v("_soInstallers", _soInstallers);
    v("_soComponents", _soComponents);
    v("_useCustomTopContainer", _useCustomTopContainer);
    v("_topContainer", _topContainer);
}

void MonoContainer::Init() {
    if (!_installed)
        Install();
    Inner().Init();
}

void MonoContainer::Install() {
    if (_installed)
        return;
    // Comes first because the binding below and every forwarder need _container. The call is
    // virtual, so SceneContainer chooses its own top here.
    CreateContainer();
    _container->Bind<platform::SceneObject>(&Owner());
    const std::string owner = Describe();
    // Installers get this container, so what they bind goes through the forwarders.
    for (std::size_t i = 0; i < _monoInstallers.size(); ++i)
        ListedEntry(_monoInstallers, i, owner, "_monoInstallers").Install(*this);
    // The size is read again on each pass, so an installer appended to this list by an earlier one
    // runs too.
    for (std::size_t i = 0; i < _soInstallers.size(); ++i)
        ListedEntry(_soInstallers, i, owner, "_soInstallers").Install(*this);
    RegisterListedComponents(_monoComponents, owner, "_monoComponents", *this);
    RegisterListedComponents(_soComponents, owner, "_soComponents", *this);
    _container->Install();
    // Set last: when an entry throws, the flag stays false and a later call starts over with a new
    // inner container.
    _installed = true;
}

void MonoContainer::CreateContainer() {
    // With the flag set and _topContainer empty the top is null; there is no fallback to the scene
    // container.
    IContainer* top = _useCustomTopContainer ? _topContainer.Get() : SceneContainer::Instance();
    _container = std::make_unique<Container>(top);
}

std::string MonoContainer::Describe() const {
    return std::string(TypeName()) + " on '" + Owner().Name() + "'";
}

IContainer& MonoContainer::Inner() const {
    if (!_container)
        throw std::logic_error(
            "the " + Describe() +
            " has no services yet: they exist once it has installed (when its object is created)");
    return *_container;
}

std::shared_ptr<void> MonoContainer::Component(const TypeKey& type) {
    return Inner().Component(type);
}

void MonoContainer::Bind(const TypeKey& type, std::shared_ptr<void> component, InjectTargetOf targetOf) {
    Inner().Bind(type, std::move(component), targetOf);
}

void MonoContainer::Inject(InjectTarget target) {
    Inner().Inject(target);
}

void MonoContainer::RegisterInitializable(IInitializable& initializable) {
    Inner().RegisterInitializable(initializable);
}

void MonoContainer::SetTopContainer(IContainer* container) {
    Inner().SetTopContainer(container);
}

bool MonoContainer::SafeGetComponent(const TypeKey& type, std::shared_ptr<void>& component) {
    return Inner().SafeGetComponent(type, component);
}

} // namespace Modules::Root::ContainerComponentModel
