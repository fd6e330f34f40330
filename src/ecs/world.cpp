/*
 * Keeps entity records, component pools and filter caches in agreement as entities come and go.
 * Each record mirrors pool membership in a count and a bit mask, and the filter updates test that
 * mask, so it must change before they run. Removing the last component ends in Kill, which retires
 * the handle and frees the index. CacheFor builds a cache from the current state and links it to
 * its pools, whose later changes keep it up to date.
 */
#include "ecs/world.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace ecs {

World::World() = default;

World::~World() {
    Destroy();
    *_presence = nullptr;
}

Entity World::NewEntity() {
    if (_destroyed)
        throw EcsError("NewEntity on a destroyed world; make a new World instead of reusing this one");
    std::uint32_t index;
    // A reused index already carries the generation Kill gave it: 5:1, once killed, comes back as
    // 5:2.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_entities.size());
        _entities.emplace_back();
    }
    EntityRecord& record = _entities[index];
    record.Alive = true;
    record.Components = 0;
    ++_aliveCount;
    const Entity e{index, record.Gen};
    if (_watching)
        _watched.push_back(e);
    return e;
}

void World::DelEntity(Entity e) {
    if (!IsAlive(e))
        return;
    // With no component to remove, the loop below would never reach Kill.
    if (_entities[e.Index].Components == 0) {
        Kill(e.Index);
        return;
    }
    // Without this mark, losing one component could briefly add the entity to a filter that
    // excludes it.
    _entities[e.Index].Dying = true;
    for (const std::unique_ptr<detail::PoolBase>& pool : _pools) {
        if (!pool || !Holds(*pool, e.Index))
            continue;
        RemoveComponent(e.Index, *pool);
        // Removing the last component has already killed the entity, so no later pool can hold it.
        if (!_entities[e.Index].Alive)
            break;
    }
}

void World::Destroy() {
    if (_destroyed)
        return;
    _destroyed = true;
    for (const std::unique_ptr<detail::PoolBase>& pool : _pools)
        if (pool)
            pool->Release();
    for (const std::unique_ptr<detail::FilterCache>& cache : _caches)
        cache->Clear();
    _entities.clear();
    _entities.shrink_to_fit();
    _free.clear();
    _free.shrink_to_fit();
    _aliveCount = 0;
    _watched.clear();
    _watching = false;
}

void World::BeginNewEntityWatch() {
    _watched.clear();
    _watching = true;
}

std::size_t World::EndNewEntityWatch() {
    std::size_t empty = 0;
    // IsAlive compares generations, so an entity made, deleted and remade on the same index is
    // listed twice but counted at most once.
    for (Entity e : _watched)
        if (IsAlive(e) && _entities[e.Index].Components == 0)
            ++empty;
    _watched.clear();
    _watching = false;
    return empty;
}

detail::PoolBase& World::AddPool(std::unique_ptr<detail::PoolBase> pool) {
    const std::size_t id = pool->TypeId();
    pool->SetBit(_nextBit);
    // After 64 pools the shift leaves 0, so later pools have no bit and are asked through Has
    // instead.
    _nextBit <<= 1;
    // Type numbers are shared by all worlds, so this one may leave empty slots for types it has
    // not used.
    if (id >= _pools.size())
        _pools.resize(id + 1);
    _pools[id] = std::move(pool);
    return *_pools[id];
}

void World::UpdateFiltersAfterRemove(std::uint32_t index, detail::PoolBase& pool) {
    // Losing an included type rules out a match, so no test is needed; a dying entity must leave
    // these filters too.
    for (detail::FilterCache* cache : pool.IncludedBy())
        cache->Remove(index);
    if (_entities[index].Dying)
        return;
    const Entity e{index, _entities[index].Gen};
    // The pool and the bit are already updated, so the test sees the entity without the component.
    for (detail::FilterCache* cache : pool.ExcludedBy())
        if (Matches(*cache, index))
            cache->Add(e);
}

bool World::MatchesWithoutBits(const detail::FilterCache::MatchTest& test, std::uint32_t index) const {
    for (std::size_t id : test.IncludeRest)
        if (!_pools[id]->Has(index))
            return false;
    for (std::size_t id : test.ExcludeRest)
        if (_pools[id]->Has(index))
            return false;
    return true;
}

void World::Kill(std::uint32_t index) {
    EntityRecord& record = _entities[index];
    record.Alive = false;
    record.Dying = false;
    record.Components = 0;
    record.Bits = 0;
    // Generation 0 is skipped on wrap-around: 4294967295 is followed by 1.
    record.Gen = record.Gen + 1 == 0 ? 1 : record.Gen + 1;
    _free.push_back(index);
    --_aliveCount;
}

void World::ThrowNotAlive(Entity e, const char* what) const {
    char message[200];
    if (_destroyed)
        std::snprintf(message, sizeof message,
                      "%s on a destroyed world (entity %u:%u); make a new World instead of reusing this one",
                      what, e.Index, e.Gen);
    else
        std::snprintf(message, sizeof message,
                      "%s on entity %u:%u, which is %s; check IsAlive before using a stored handle", what,
                      e.Index, e.Gen, e.IsNull() ? "the null entity" : "not alive");
    throw EcsError(message);
}

detail::FilterCache& World::CacheFor(std::vector<std::size_t> include, std::vector<std::size_t> exclude) {
    // Sorting and removing duplicates lets equal requests share a cache: {3, 1, 3} and {1, 3} both
    // become {1, 3}. The include list must not be empty, and every listed pool must exist.
    std::sort(include.begin(), include.end());
    include.erase(std::unique(include.begin(), include.end()), include.end());
    std::sort(exclude.begin(), exclude.end());
    exclude.erase(std::unique(exclude.begin(), exclude.end()), exclude.end());
    for (const std::unique_ptr<detail::FilterCache>& cache : _caches)
        if (cache->Include() == include && cache->Exclude() == exclude)
            return *cache;

    auto cache = std::make_unique<detail::FilterCache>(include, exclude);
    detail::FilterCache::MatchTest test;
    // Types with a bit merge into one mask: bits 1 and 4 give 5, and an entity with bits 7 passes
    // because 7 & 5 is 5. The rest are checked pool by pool.
    for (std::size_t id : include)
        if (_pools[id]->Bit() != 0)
            test.IncludeBits |= _pools[id]->Bit();
        else
            test.IncludeRest.push_back(id);
    for (std::size_t id : exclude)
        if (_pools[id]->Bit() != 0)
            test.ExcludeBits |= _pools[id]->Bit();
        else
            test.ExcludeRest.push_back(id);
    test.BitsAlone = test.IncludeRest.empty() && test.ExcludeRest.empty();
    cache->SetTest(std::move(test));
    // The pools keep plain pointers, which stay valid when the unique_ptr moves into _caches.
    for (std::size_t id : include)
        _pools[id]->IncludedBy().push_back(cache.get());
    for (std::size_t id : exclude)
        _pools[id]->ExcludedBy().push_back(cache.get());

    // Entities that match already join by index, so the result depends only on the world's state.
    const detail::PoolBase* smallest = _pools[include.front()].get();
    // A match must hold every included type, so scanning the holders of the smallest pool finds
    // them all.
    for (std::size_t id : include)
        if (_pools[id]->Size() < smallest->Size())
            smallest = _pools[id].get();
    std::vector<std::uint32_t> matching;
    for (std::uint32_t index : smallest->Holders())
        if (Matches(*cache, index))
            matching.push_back(index);
    std::sort(matching.begin(), matching.end());
    for (std::uint32_t index : matching)
        cache->Add(Entity{index, _entities[index].Gen});

    _caches.push_back(std::move(cache));
    return *_caches.back();
}

} // namespace ecs
