#pragma once
// WorldRef: a pointer to a world for what may outlive it (a scene object's behaviour, a listener):
// it reads as null once the world is gone, instead of dangling. Cheap to copy; not thread-safe.
#include "ecs/world.h"

#include <memory>

namespace ecs {

class WorldRef {
public:
    WorldRef() = default;
    WorldRef(World* world) : _presence(world ? world->Presence() : nullptr) {} // NOLINT: as a pointer
    WorldRef(World& world) : _presence(world.Presence()) {}                    // NOLINT

    World* Get() const { return _presence ? *_presence : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    World* operator->() const { return Get(); }
    World& operator*() const { return *Get(); }
    bool operator==(const World* world) const { return Get() == world; }

private:
    std::shared_ptr<World*> _presence;
};

} // namespace ecs
