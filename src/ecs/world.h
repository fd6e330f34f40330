#pragma once
// World: entities and their components.
//
// Entities. NewEntity hands out a handle (see entity.h). An entity dies when DelEntity is called or
// when its last component is removed; its handle then turns dead for good and its index is reused
// later under a new generation. An entity that never got a component stays alive until it is
// deleted (groups check, in debug builds, that systems do not leave such entities behind).
//
// Components are plain structs, value-initialised when added. Get adds the component when it is
// absent, so reading and adding are the same call; Has / TryGet only look. Handles that are null,
// dead or recycled are ignored by the queries and by Del / DelEntity, but Get on them throws.
//
// References. A reference or pointer returned by Get / TryGet stays valid for as long as that
// entity keeps that component, whatever else happens to other entities or other component types:
// components live in fixed pages by entity index and never move. It is invalidated by removing that
// component (Del, DelEntity, a one-frame step, Destroy), including the entity dying.
//
// Auto-reset. A component with `void AutoReset()` keeps its storage slot for the world's life. The
// reset runs when the slot is first created (before Get returns it) and each time the component is
// removed, so every component Get adds starts from its reset state. Other components are destroyed
// on removal and value-initialised on the next add. Resets and destructors run while the world is
// changing, so they must not call back into it.
//
// Destroy removes every component (auto-resets run, others are destroyed), kills every entity and
// empties every filter. The world is then finished: NewEntity, Get and binding a filter throw
// EcsError; queries answer "nothing" and deletions do nothing. Destroy runs again from ~World and
// does nothing the second time.
//
// A world is not thread-safe; use it from one thread at a time.
#include "ecs/entity.h"
#include "ecs/error.h"
#include "ecs/filter_cache.h"
#include "ecs/pool.h"
#include "ecs/type_info.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ecs {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Entity NewEntity();
    // Removes all its components (auto-resets run) and kills it.
    void DelEntity(Entity e);
    // False for the null handle, dead entities and handles to a recycled index.
    bool IsAlive(Entity e) const {
        return e.Index < _entities.size() && _entities[e.Index].Alive && _entities[e.Index].Gen == e.Gen;
    }

    // Adds T when absent; throws EcsError when e is not alive.
    template <class T> T& Get(Entity e);
    template <class T> bool Has(Entity e) const;
    // nullptr when absent or e is not alive.
    template <class T> T* TryGet(Entity e);
    template <class T> const T* TryGet(Entity e) const;
    // No-op when absent; removing the last component kills the entity.
    template <class T> void Del(Entity e);
    // Removes T from every entity that has it (killing those left without components).
    template <class T> void DelAll();
    // How many entities have T.
    template <class T> std::size_t CountOf() const;

    // 0 when e is not alive.
    int ComponentCount(Entity e) const { return IsAlive(e) ? _entities[e.Index].Components : 0; }
    std::size_t AliveCount() const { return _aliveCount; }
    // Shared with every WorldRef to this world; holds nullptr once the world is gone.
    const std::shared_ptr<World*>& Presence() const { return _presence; }

    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

    // For groups' debug check: between Begin and End the world remembers the entities NewEntity
    // makes; End forgets them and returns how many are still alive with no component.
    void BeginNewEntityWatch();
    std::size_t EndNewEntityWatch();

private:
    template <class, class> friend class Filter;

    struct EntityRecord {
        std::uint32_t Gen = 1;
        std::uint16_t Components = 0; // at most one per component type
        bool Alive = false;
        bool Dying = false; // inside DelEntity: it must not join filters while losing components
        // One bit per pool that has one (see PoolBase::Bit): the record is read anyway to check the
        // handle, so asking whether an entity has a component costs no look into the pool's index.
        std::uint64_t Bits = 0;
    };

    template <class T> detail::Pool<T>& PoolOf() {
        const std::size_t id = detail::TypeIdOf<T>();
        if (id < _pools.size() && _pools[id]) [[likely]]
            return static_cast<detail::Pool<T>&>(*_pools[id]);
        return NewPool<T>(id);
    }
    template <class T> [[gnu::noinline]] detail::Pool<T>& NewPool(std::size_t id) {
        return static_cast<detail::Pool<T>&>(AddPool(std::make_unique<detail::Pool<T>>(id)));
    }
    template <class T> detail::Pool<T>* FindPool() const {
        const std::size_t id = detail::TypeIdOf<T>();
        return id < _pools.size() ? static_cast<detail::Pool<T>*>(_pools[id].get()) : nullptr;
    }
    detail::PoolBase& AddPool(std::unique_ptr<detail::PoolBase> pool);
    // The index must be alive.
    bool Holds(const detail::PoolBase& pool, std::uint32_t index) const {
        return pool.Bit() != 0 ? (_entities[index].Bits & pool.Bit()) != 0 : pool.Has(index);
    }
    // Get's slow path, kept out of line so that reading an existing component stays small.
    template <class T> [[gnu::noinline]] T& Add(std::uint32_t index, detail::Pool<T>& pool);

    // Pool `P` is Pool<T> on typed paths (devirtualised, the class is final) or PoolBase otherwise.
    template <class P> void RemoveComponent(std::uint32_t index, P& pool) {
        pool.Remove(index);
        _entities[index].Bits &= ~pool.Bit();
        if (pool.HasFilters())
            UpdateFiltersAfterRemove(index, pool);
        if (--_entities[index].Components == 0)
            Kill(index);
    }
    // Inlined into Add: adding a component is the hot path of one-frame tags.
    [[gnu::always_inline]] void UpdateFiltersAfterAdd(std::uint32_t index, detail::PoolBase& pool) {
        const Entity e{index, _entities[index].Gen};
        for (detail::FilterCache* cache : pool.IncludedBy())
            if (Matches(*cache, index))
                cache->Add(e);
        for (detail::FilterCache* cache : pool.ExcludedBy())
            cache->Remove(index);
    }
    void UpdateFiltersAfterRemove(std::uint32_t index, detail::PoolBase& pool);
    bool Matches(const detail::FilterCache& cache, std::uint32_t index) const {
        const EntityRecord& record = _entities[index];
        const detail::FilterCache::MatchTest& test = cache.Test();
        if (record.Dying || (record.Bits & test.IncludeBits) != test.IncludeBits ||
            (record.Bits & test.ExcludeBits) != 0)
            return false;
        return test.BitsAlone || MatchesWithoutBits(test, index);
    }
    bool MatchesWithoutBits(const detail::FilterCache::MatchTest& test, std::uint32_t index) const;
    void Kill(std::uint32_t index);
    [[noreturn]] void ThrowNotAlive(Entity e, const char* what) const;
    detail::FilterCache& CacheFor(std::vector<std::size_t> include, std::vector<std::size_t> exclude);

    std::shared_ptr<World*> _presence = std::make_shared<World*>(this);
    std::vector<EntityRecord> _entities;
    std::vector<std::uint32_t> _free; // dead indices, reused last-in first-out
    std::size_t _aliveCount = 0;
    std::vector<std::unique_ptr<detail::PoolBase>> _pools; // by component type id
    std::vector<std::unique_ptr<detail::FilterCache>> _caches;
    std::uint64_t _nextBit = 1; // 0 once every bit is given
    std::vector<Entity> _watched;
    bool _watching = false;
    bool _destroyed = false;
};

template <class T> inline T& World::Get(Entity e) {
    if (!IsAlive(e)) [[unlikely]]
        ThrowNotAlive(e, "Get");
    detail::Pool<T>& pool = PoolOf<T>();
    if (Holds(pool, e.Index)) [[likely]]
        return pool.Get(e.Index);
    return Add(e.Index, pool);
}

template <class T> T& World::Add(std::uint32_t index, detail::Pool<T>& pool) {
    T& component = pool.Add(index);
    EntityRecord& record = _entities[index];
    ++record.Components;
    record.Bits |= pool.Bit();
    if (pool.HasFilters())
        UpdateFiltersAfterAdd(index, pool);
    return component;
}

template <class T> bool World::Has(Entity e) const {
    const detail::Pool<T>* pool = FindPool<T>();
    return pool && IsAlive(e) && Holds(*pool, e.Index);
}

template <class T> T* World::TryGet(Entity e) {
    detail::Pool<T>* pool = FindPool<T>();
    return pool && IsAlive(e) && Holds(*pool, e.Index) ? &pool->Get(e.Index) : nullptr;
}

template <class T> const T* World::TryGet(Entity e) const {
    return const_cast<World*>(this)->TryGet<T>(e);
}

template <class T> void World::Del(Entity e) {
    detail::Pool<T>* pool = FindPool<T>();
    if (pool && IsAlive(e) && Holds(*pool, e.Index))
        RemoveComponent(e.Index, *pool);
}

template <class T> void World::DelAll() {
    detail::Pool<T>* pool = FindPool<T>();
    if (!pool || pool->Size() == 0)
        return;
    // The same as removing T from the last holder to the first, with the filters that include T
    // emptied at once instead of entity by entity.
    for (detail::FilterCache* cache : pool->IncludedBy())
        cache->Clear();
    // Read once: the records written below could alias them as far as the compiler knows.
    const std::uint64_t bit = pool->Bit();
    const std::vector<detail::FilterCache*>& excludedBy = pool->ExcludedBy();
    pool->RemoveAll([&](std::uint32_t index) {
        EntityRecord& record = _entities[index];
        record.Bits &= ~bit;
        for (detail::FilterCache* cache : excludedBy)
            if (Matches(*cache, index))
                cache->Add(Entity{index, record.Gen});
        if (--record.Components == 0)
            Kill(index);
    });
}

template <class T> std::size_t World::CountOf() const {
    const detail::Pool<T>* pool = FindPool<T>();
    return pool ? pool->Size() : 0;
}

} // namespace ecs
