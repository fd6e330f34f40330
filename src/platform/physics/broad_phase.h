#pragma once
// The broad phase: colliders sorted on where their world bounds start along z (the track runs
// along +z), so a query scans only the colliders whose z-range can meet its own.
//
// A query starts its scan at its own lowest z minus the longest z-extent of any sorted collider.
// Colliders longer than WIDE_Z_EXTENT (long ground pieces) are kept in a short list of their own
// that every query checks, so one of them does not widen every scan; when there are many (a long
// track of ground pieces) a query finds the ones it may meet through an index along z, in the same
// order as checking them all. Moved colliders are walked
// to their new place in the order; new ones wait in a pending list and removed ones are marked
// dead, and Flush() merges and compacts in one pass, so loading or unloading a level is n log n.
#include "platform/core/range_index.h"
#include "platform/physics/aabb.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Collider;

class BroadPhase {
public:
    static constexpr float WIDE_Z_EXTENT = 32.0f;

    // These read the collider's current bounds.
    void Insert(Collider& collider);
    void Update(Collider& collider);
    void Remove(Collider& collider);
    // Merges new colliders into the order and drops removed ones.
    void Flush();
    std::size_t Size() const { return _live; }

    // Calls visit(Collider&) for every collider whose bounds overlap `bounds`, in z order (then the
    // wide and pending ones). `bounds` is read again after each visit, so a visitor may shrink it
    // (a cast that has found a hit). A visitor must not change the broad phase.
    template <class F> void Query(const Aabb& bounds, F&& visit) const;

private:
    struct Entry {
        Aabb Bounds;
        float Key; // Bounds.Min.z, with NaN sorted last
        Collider* Owner;
        uint32_t Id;
    };
    static Entry MakeEntry(Collider& collider);
    static bool Before(const Entry& a, const Entry& b) {
        return a.Key < b.Key || (a.Key == b.Key && a.Id < b.Id);
    }
    static bool IsWide(const Aabb& bounds) { return !(bounds.LengthZ() <= WIDE_Z_EXTENT); }
    void Kill(std::vector<Entry>& list, std::size_t index, std::size_t& deadCount);
    void AddPending(Collider& collider);
    void Reindex(std::vector<Entry>& list, uint8_t where);
    void Resettle(std::size_t index);
    void IndexWide() const;
    template <class F> void VisitWide(const Aabb& bounds, F& visit) const;

    std::vector<Entry> _sorted;
    std::vector<Entry> _wide;
    std::vector<Entry> _pending;
    std::size_t _deadSorted = 0, _deadWide = 0, _deadPending = 0;
    std::size_t _live = 0;
    float _maxLength = 0.0f; // at least the z-extent of every live sorted entry
    // Made when a query needs it after the wide list changed.
    mutable RangeIndex _wideIndex;
    mutable bool _wideIndexed = false;
    mutable std::vector<uint32_t> _wideFound;
};

// Below this many wide colliders checking each is cheaper than the index.
inline constexpr std::size_t INDEXED_WIDE_COLLIDERS = 16;

template <class F> void BroadPhase::VisitWide(const Aabb& bounds, F& visit) const {
    if (_wide.size() < INDEXED_WIDE_COLLIDERS) {
        for (const Entry& e : _wide)
            if (e.Owner && e.Bounds.Overlaps(bounds))
                visit(*e.Owner);
        return;
    }
    if (!_wideIndexed)
        IndexWide();
    std::vector<uint32_t> found = std::move(_wideFound); // a query inside a visit gets its own
    _wideIndex.Meeting(bounds.Min.z, bounds.Max.z, found);
    for (uint32_t i : found)
        if (const Entry& e = _wide[i]; e.Owner && e.Bounds.Overlaps(bounds))
            visit(*e.Owner);
    _wideFound = std::move(found);
}

template <class F> void BroadPhase::Query(const Aabb& bounds, F&& visit) const {
    const float from = bounds.Min.z - _maxLength;
    auto first = std::lower_bound(_sorted.begin(), _sorted.end(), from,
                                  [](const Entry& e, float z) { return e.Key < z; });
    for (std::size_t i = static_cast<std::size_t>(first - _sorted.begin());
         i < _sorted.size() && _sorted[i].Key <= bounds.Max.z; ++i) {
        const Entry& e = _sorted[i];
        if (e.Owner && e.Bounds.Overlaps(bounds))
            visit(*e.Owner);
    }
    VisitWide(bounds, visit);
    for (const Entry& e : _pending)
        if (e.Owner && e.Bounds.Overlaps(bounds))
            visit(*e.Owner);
}

} // namespace platform
