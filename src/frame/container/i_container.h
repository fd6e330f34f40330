#pragma once
// IContainer: a registry of services keyed by exact type, with a top container that lookups fall
// back to. The typed operations are templates over a few virtual, type-erased ones; derived classes
// that override those bring the templates back with `using IContainer::Component;` and so on.
//
// Services are held as std::shared_ptr<void> aliasing the typed pointer: Bind(std::shared_ptr<T>)
// shares ownership, Bind(T*) binds without owning (the caller keeps the object alive for as long as
// the container may hand it out). Null is a valid value.
#include "frame/container/inject_target.h"
#include "frame/container/type_key.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Modules::Root::ContainerComponentModel {

class IInitializable;

class IContainer {
public:
    IContainer() = default;
    IContainer(const IContainer&) = delete;
    IContainer& operator=(const IContainer&) = delete;
    virtual ~IContainer() = default;

    virtual void Install() = 0;
    virtual void Init() = 0;

    // The service bound under exactly T here or up the chain; throws InjectorException when none is.
    template <class T> T* Component() { return static_cast<T*>(Component(TypeKey::Of<T>()).get()); }
    virtual std::shared_ptr<void> Component(const TypeKey& type) = 0;

    // The key is T when named (Bind<IWallets>(wallets)), else the pointer's static type; never the
    // object's run-time type. Binding a key again replaces its value.
    template <class T = void, class U> void Bind(std::shared_ptr<U> component) {
        using Key = std::conditional_t<std::is_void_v<T>, U, T>;
        static_assert(std::is_convertible_v<U*, Key*>, "the service must convert to its key type");
        std::shared_ptr<Key> typed = std::move(component);
        Bind(TypeKey::Of<Key>(), std::shared_ptr<void>(std::move(typed)), TargetOf<Key, U>());
    }
    template <class T = void, class U> void Bind(U* component) {
        using Key = std::conditional_t<std::is_void_v<T>, U, T>;
        static_assert(std::is_convertible_v<U*, Key*>, "the service must convert to its key type");
        Key* typed = component;
        Bind(TypeKey::Of<Key>(), std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(typed)),
             TargetOf<Key, U>());
    }
    template <class T> void Bind(std::nullptr_t) { Bind(TypeKey::Of<T>(), nullptr, nullptr); }
    // The untyped form: `targetOf` (may be null) lets Init() inject the value.
    virtual void Bind(const TypeKey& type, std::shared_ptr<void> component, InjectTargetOf targetOf) = 0;

    // Fills obj's marked fields; see inject_target.h for which type's fields are used.
    virtual void Inject(InjectTarget target) = 0;
    // Fills the marked fields of T (named by the caller), even when obj's run-time type has more.
    template <class T> void Inject(std::type_identity_t<T>& obj) { Inject(InjectTarget::Exactly<T>(obj)); }

    // Not owned: the object must outlive this container's Init().
    virtual void RegisterInitializable(IInitializable& initializable) = 0;
    // Not owned; null for none. A top that is destroyed later reads as no top.
    virtual void SetTopContainer(IContainer* container) = 0;

    // Like Component<T>, but absence is `false` with a null result instead of an exception.
    template <class T> bool SafeGetComponent(T*& component) {
        std::shared_ptr<void> value;
        const bool found = SafeGetComponent(TypeKey::Of<T>(), value);
        component = static_cast<T*>(value.get());
        return found;
    }
    template <class T> bool SafeGetComponent(std::shared_ptr<T>& component) {
        std::shared_ptr<void> value;
        const bool found = SafeGetComponent(TypeKey::Of<T>(), value);
        component = std::static_pointer_cast<T>(std::move(value));
        return found;
    }
    virtual bool SafeGetComponent(const TypeKey& type, std::shared_ptr<void>& component) = 0;

    // Held weakly by the containers below this one, so a top that is gone is never dangling.
    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

private:
    template <class Key, class U> static InjectTargetOf TargetOf() {
        if constexpr (std::is_class_v<U>) {
            // Binding makes the service's own type known, so Init() injects it by that type even
            // when the key is a base.
            if constexpr (std::is_polymorphic_v<U>)
                Reflector::Register<U>();
            return [](void* component) {
                return InjectTarget(*static_cast<Key*>(component));
            };
        } else {
            return nullptr;
        }
    }

    std::shared_ptr<const void> _lifetime = std::make_shared<char>(0);
};

} // namespace Modules::Root::ContainerComponentModel
