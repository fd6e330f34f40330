#pragma once
// Systems and groups.
//
// A system derives from ISystem and overrides the phases it needs. A group (Systems) is itself a
// system: it holds systems and nested groups in the order they were added, and that order is the
// order of every phase but Destroy.
//
// Init (once; a second call does nothing): first injection reaches every system of the group and of
// its nested groups (see injector.h); a group passes its services down, and a nested group's own
// registration of a type wins inside it. Then the Init phases run in order, nested groups running
// theirs where they stand. A group must be given all its systems and services before Init.
//
// Run runs, in order, the systems of an enabled group, skipping disabled nested groups. Running a
// group that did not finish Init, or was destroyed, throws EcsError. With the empty-entity check on
// (the default in debug builds) Run throws EcsError naming the system right after a system that
// created entities and left some of them without any component. Nested groups follow their parent's
// setting unless given their own.
//
// Destroy runs the Destroy phases in reverse order, like destructors, through nested groups too, and
// only for systems whose Init ran; once every phase is done it releases every system, the last added
// first. The group cannot run again. The destructor releases the systems but runs no Destroy phase.
#include "ecs/injector.h"
#include "ecs/type_info.h"
#include "ecs/world.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Init() {}
    virtual void Run() {}
    virtual void Destroy() {}
    // Lists the fields that injection fills: `in(_world); in(_filter); in(_service);`
    virtual void Inject(Injector& /*in*/) {}
    // For messages; the demangled type name unless overridden.
    virtual const char* Name() const;

private:
    mutable std::string _typeName;
};

class Systems : public ISystem {
public:
    explicit Systems(World& world, std::string name = "");
    ~Systems() override;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Systems and nested groups alike.
    Systems& Add(std::unique_ptr<ISystem> system);
    template <class T, class... A> T& Add(A&&... args);
    // A step, at this position, that removes T from every entity that has it.
    template <class T> Systems& OneFrame();
    // Registers a service under exactly T (a derived class is not found as its base); registering
    // the same T again on this group replaces it.
    template <class T> Systems& Inject(T* service);
    using ISystem::Inject;

    void Init() override;
    void Run() override;
    void Destroy() override;
    // The group name, or "Systems" when it has none.
    const char* Name() const override;

    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }
    void SetEmptyEntityCheck(bool on);
    bool EmptyEntityCheck() const { return _checkEmpty; }
    // On when the library is built without NDEBUG, or with SB_ECS_CHECKS (every test build).
    static bool DefaultEmptyEntityCheck();

    const std::string& GroupName() const { return _name; }
    World& GetWorld() { return _world; }
    // In order, one-frame steps and nested groups included, for debugging and tests.
    const std::vector<ISystem*>& AllSystems() const { return _all; }

private:
    Systems& Register(const std::type_info& type, void* service, std::string typeName);
    void InjectAll(const detail::ServiceMap& inherited);
    void RunChecked(ISystem& system);
    std::exception_ptr DestroyPhases();
    void ReleaseAll();

    World& _world;
    std::string _name;
    std::vector<std::unique_ptr<ISystem>> _owned;
    std::vector<ISystem*> _all;
    std::vector<Systems*> _groups; // per entry: the nested group, or nullptr for a system
    detail::ServiceMap _services;
    std::size_t _initCount = 0;
    bool _enabled = true;
    bool _checkEmpty;
    bool _checkSet = false;
    bool _injected = false;
    bool _initStarted = false;
    bool _initialised = false;
    bool _destroyed = false;
};

namespace detail {

template <class T> class OneFrameStep final : public ISystem {
public:
    explicit OneFrameStep(World& world) : _world(world), _name("OneFrame<" + TypeName<T>() + ">") {}
    void Run() override { _world.DelAll<T>(); }
    const char* Name() const override { return _name.c_str(); }

private:
    World& _world;
    std::string _name;
};

} // namespace detail

template <class T, class... A> T& Systems::Add(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *system;
    Add(std::unique_ptr<ISystem>(std::move(system)));
    return added;
}

template <class T> Systems& Systems::OneFrame() {
    return Add(std::make_unique<detail::OneFrameStep<T>>(_world));
}

template <class T> Systems& Systems::Inject(T* service) {
    return Register(typeid(T), const_cast<void*>(static_cast<const void*>(service)), detail::TypeName<T>());
}

} // namespace ecs
