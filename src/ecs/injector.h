#pragma once
// Injector: what a system receives in ISystem::Inject while its group initialises. Each call fills
// one field: the group's world, a filter (bound to that world) or a service, found by its exact type
// among the services registered on the group and its parent groups (the nearest group wins).
//
//   void Inject(ecs::Injector& in) override { in(_world); in(_filter); in(_time); in.Optional(_log); }
#include "ecs/filter.h"
#include "ecs/world.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace ecs {

class ISystem;

namespace detail {
using ServiceMap = std::unordered_map<std::type_index, void*>;
}

class Injector {
public:
    Injector(World& world, const detail::ServiceMap& services, const ISystem& system)
        : _world(&world), _services(&services), _system(&system) {}

    void operator()(World*& world) { world = _world; }
    template <class I, class E> void operator()(Filter<I, E>& filter) { filter.Bind(*_world); }
    // Throws EcsError, naming the system and the type, when no group registered a T.
    template <class T> void operator()(T*& service) {
        service = static_cast<T*>(Find(typeid(T)));
        if (!service)
            ThrowMissing(typeid(T));
    }
    // Leaves nullptr when no group registered a T.
    template <class T> void Optional(T*& service) { service = static_cast<T*>(Find(typeid(T))); }

private:
    void* Find(const std::type_info& type) const;
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;

    World* _world;
    const detail::ServiceMap* _services;
    const ISystem* _system;
};

} // namespace ecs
