#include "ecs/filter_cache.h"

namespace ecs::detail {

Entity FilterCache::First() const {
    for (const Entity& e : _entries)
        if (!e.IsNull())
            return e;
    return Entity::Null();
}

void FilterCache::PopTail() {
    // Leaving from the end needs no hole; drop the holes that this uncovers too.
    _entries.pop_back();
    while (!_entries.empty() && _entries.back().IsNull())
        _entries.pop_back();
}

void FilterCache::MakeHole(std::uint32_t place) {
    _entries[place] = Entity::Null();
    CompactIfSparse();
}

void FilterCache::Clear() {
    // `_place` keeps its stale values (see Contains), so clearing a one-frame type every frame writes
    // nothing per entity.
    _count = 0;
    ++_changes;
    if (_walks == 0)
        _entries.clear();
    else
        for (Entity& e : _entries)
            e = Entity::Null();
}

void FilterCache::EndWalk() {
    --_walks;
    CompactIfSparse();
}

void FilterCache::CompactIfSparse() {
    if (_walks != 0 || _entries.size() - _count <= _count)
        return;
    std::size_t kept = 0;
    for (const Entity& e : _entries) {
        if (e.IsNull())
            continue;
        _entries[kept++] = e;
        _place[e.Index] = static_cast<std::uint32_t>(kept);
    }
    _entries.resize(kept);
}

} // namespace ecs::detail
