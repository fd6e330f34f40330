#pragma once
// The list of entities that match one set of include / exclude types in one world. Every Filter of
// the same types in that world shares it; the world keeps it up to date as components come and go.
//
// Entries stay in the order in which entities came to match. An entity that stops matching leaves a
// hole, so positions never shift while someone walks the list; holes are squeezed out (keeping the
// order) once no walk is running and there are more holes than entries.
#include "ecs/entity.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ecs::detail {

class FilterCache {
public:
    FilterCache(std::vector<std::size_t> include, std::vector<std::size_t> exclude)
        : _include(std::move(include)), _exclude(std::move(exclude)) {}
    FilterCache(const FilterCache&) = delete;
    FilterCache& operator=(const FilterCache&) = delete;

    const std::vector<std::size_t>& Include() const { return _include; }
    const std::vector<std::size_t>& Exclude() const { return _exclude; }

    // The same test in the form the world checks it: the types' bits in its per-entity masks, and
    // the types without a bit, checked through their pools.
    struct MatchTest {
        std::uint64_t IncludeBits = 0;
        std::uint64_t ExcludeBits = 0;
        std::vector<std::size_t> IncludeRest;
        std::vector<std::size_t> ExcludeRest;
        bool BitsAlone = true; // both lists empty
    };
    const MatchTest& Test() const { return _test; }
    void SetTest(MatchTest test) { _test = std::move(test); }

    // Entries including holes (null entities); read with Size() as the bound, it may grow.
    const Entity* Entries() const { return _entries.data(); }
    std::size_t Size() const { return _entries.size(); }
    std::size_t Count() const { return _count; }
    Entity First() const;
    std::uint64_t Changes() const { return _changes; }

    // A place counts only when the entry there is the index, so clearing leaves `_place` as it is.
    bool Contains(std::uint32_t index) const {
        if (index >= _place.size())
            return false;
        const std::uint32_t place = _place[index];
        return place != 0 && place <= _entries.size() && _entries[place - 1].Index == index &&
               !_entries[place - 1].IsNull();
    }
    [[gnu::always_inline]] void Add(Entity e) {
        if (e.Index >= _place.size())
            _place.resize(static_cast<std::size_t>(e.Index) + 1, 0);
        _entries.push_back(e);
        _place[e.Index] = static_cast<std::uint32_t>(_entries.size());
        ++_count;
        ++_changes;
    }
    void Remove(std::uint32_t index) {
        if (!Contains(index))
            return;
        const std::uint32_t place = _place[index] - 1;
        _place[index] = 0;
        --_count;
        ++_changes;
        if (_walks == 0 && place + 1 == _entries.size())
            PopTail();
        else
            MakeHole(place);
    }
    void Clear();

    void BeginWalk() { ++_walks; }
    void EndWalk();

private:
    void PopTail();
    void MakeHole(std::uint32_t place);
    void CompactIfSparse();

    std::vector<std::size_t> _include; // pool type ids, sorted
    std::vector<std::size_t> _exclude;
    MatchTest _test;
    std::vector<Entity> _entries;
    std::vector<std::uint32_t> _place; // entity index -> place in _entries + 1 (checked by Contains)
    std::size_t _count = 0;
    std::uint64_t _changes = 0;
    int _walks = 0;
};

} // namespace ecs::detail
