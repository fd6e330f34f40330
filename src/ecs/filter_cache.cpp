#include "ecs/filter_cache.h"

namespace ecs::detail {

Entity FilterCache::First() const {
    for (const Entity& e : _entries)
        if (!e.IsNull())
            return e;
    return Entity::Null();
}

void FilterCache::Add(Entity e) {
    if (e.Index >= _place.size())
        _place.resize(static_cast<std::size_t>(e.Index) + 1, 0);
    _entries.push_back(e);
    _place[e.Index] = static_cast<std::uint32_t>(_entries.size());
    ++_count;
}

void FilterCache::Remove(std::uint32_t index) {
    if (!Contains(index))
        return;
    const std::uint32_t place = _place[index] - 1;
    _place[index] = 0;
    --_count;
    if (_walks == 0 && place + 1 == _entries.size()) {
        // Leaving from the end needs no hole; drop holes that the pop uncovers too.
        _entries.pop_back();
        while (!_entries.empty() && _entries.back().IsNull())
            _entries.pop_back();
        return;
    }
    _entries[place] = Entity::Null();
    CompactIfSparse();
}

void FilterCache::Clear() {
    _place.clear();
    _count = 0;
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
