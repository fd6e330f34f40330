/*
 * Keeps each collider in one of three entry lists and records the list and slot in the collider
 * itself, so an update or removal reaches its entry without a search. Insertion only appends to
 * the pending list and removal only clears the entry's owner; Flush later drops dead entries,
 * files the pending ones and rewrites the stored slots. Entries hold copies of the bounds, so
 * changed bounds must go through Update before a query can see them.
 */
#include "platform/physics/broad_phase.h"

#include "platform/physics/collider.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {
// NOWHERE is 0, the value a new collider's _broadList starts with, so Insert and Remove treat it
// as being in no list.
enum Where : uint8_t { NOWHERE, SORTED, WIDE, PENDING };
}

BroadPhase::Entry BroadPhase::MakeEntry(Collider& collider) {
    // NaN compares false with everything, which would break the ordering that the sort, the merge
    // and the binary search rely on.
    const float z = collider._bounds.Min.z;
    return {collider._bounds, std::isnan(z) ? std::numeric_limits<float>::infinity() : z, &collider,
            collider._id};
}

void BroadPhase::Insert(Collider& collider) {
    if (collider._broadList != NOWHERE)
        Remove(collider);
    AddPending(collider);
    ++_live;
}

void BroadPhase::AddPending(Collider& collider) {
    collider._broadList = PENDING;
    collider._broadIndex = static_cast<uint32_t>(_pending.size());
    _pending.push_back(MakeEntry(collider));
}

// The entry keeps its slot and key, so the other colliders' stored indices stay valid and the list
// stays in order.
void BroadPhase::Kill(std::vector<Entry>& list, std::size_t index, std::size_t& deadCount) {
    list[index].Owner = nullptr;
    ++deadCount;
}

void BroadPhase::Remove(Collider& collider) {
    switch (collider._broadList) {
    case SORTED:
        Kill(_sorted, collider._broadIndex, _deadSorted);
        break;
    case WIDE:
        Kill(_wide, collider._broadIndex, _deadWide);
        break;
    case PENDING:
        Kill(_pending, collider._broadIndex, _deadPending);
        break;
    default:
        return;
    }
    collider._broadList = NOWHERE;
    --_live;
}

void BroadPhase::Update(Collider& collider) {
    const Aabb& bounds = collider._bounds;
    switch (collider._broadList) {
    case SORTED:
        if (IsWide(bounds)) {
            Kill(_sorted, collider._broadIndex, _deadSorted);
            // _live is unchanged because the collider only switches lists; queries still find it
            // among the pending ones until Flush files it as wide.
            AddPending(collider);
        } else {
            _sorted[collider._broadIndex] = MakeEntry(collider);
            // Raised at once, since a query scans from its lowest z minus this. If a collider grew
            // to span z 0 to 20 and this stayed 10, a query starting at 15 would scan from 5 and
            // miss it.
            _maxLength = std::max(_maxLength, bounds.LengthZ());
            Resettle(collider._broadIndex);
        }
        break;
    case WIDE:
        if (IsWide(bounds)) {
            _wide[collider._broadIndex].Bounds = bounds;
            _wideIndexed = false;
        } else {
            Kill(_wide, collider._broadIndex, _deadWide);
            AddPending(collider);
        }
        break;
    case PENDING:
        _pending[collider._broadIndex] = MakeEntry(collider);
        break;
    default:
        break;
    }
}

// Moves one changed entry to its place; a collider that moved a little moves a few places.
void BroadPhase::Resettle(std::size_t i) {
    auto place = [&](std::size_t at) {
        if (Collider* c = _sorted[at].Owner)
            c->_broadIndex = static_cast<uint32_t>(at);
    };
    while (i > 0 && Before(_sorted[i], _sorted[i - 1])) {
        std::swap(_sorted[i], _sorted[i - 1]);
        place(i);
        place(--i);
    }
    while (i + 1 < _sorted.size() && Before(_sorted[i + 1], _sorted[i])) {
        std::swap(_sorted[i], _sorted[i + 1]);
        place(i);
        place(++i);
    }
}

void BroadPhase::IndexWide() const {
    std::vector<RangeIndex::Range> ranges;
    ranges.reserve(_wide.size());
    for (const Entry& e : _wide)
        ranges.push_back({e.Bounds.Min.z, e.Bounds.Max.z});
    _wideIndex.Build(ranges);
    _wideIndexed = true;
}

void BroadPhase::Reindex(std::vector<Entry>& list, uint8_t where) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Collider* c = list[i].Owner) {
            c->_broadList = where;
            c->_broadIndex = static_cast<uint32_t>(i);
        }
}

void BroadPhase::Flush() {
    // Dead entries cost a query only a skip; compact once they are an eighth of the order.
    const bool compactSorted = _deadSorted > 0 && (!_pending.empty() || _deadSorted * 8 > _sorted.size());
    // With 80 sorted entries and nothing pending, 10 dead ones are left alone (80 > 80 fails) and
    // 11 are compacted.
    if (_pending.empty() && !compactSorted && _deadWide == 0)
        return;
    auto dead = [](const Entry& e) {
        return e.Owner == nullptr;
    };
    if (compactSorted || !_pending.empty()) {
        std::erase_if(_sorted, dead);
        _deadSorted = 0;
    }
    std::erase_if(_wide, dead);
    _deadWide = 0;
    // The index refers to positions in _wide, which the erase above and the appends below can
    // shift.
    _wideIndexed = false;

    std::vector<Entry> narrow;
    for (Entry& e : _pending) {
        if (!e.Owner)
            continue;
        if (IsWide(e.Bounds))
            _wide.push_back(e);
        else
            narrow.push_back(e);
    }
    _pending.clear();
    _deadPending = 0;
    if (!narrow.empty()) {
        std::sort(narrow.begin(), narrow.end(), Before);
        // Both halves are already in Before order, as the merge requires: erasing kept the old
        // order and the new entries were just sorted.
        const std::size_t middle = _sorted.size();
        _sorted.insert(_sorted.end(), narrow.begin(), narrow.end());
        std::inplace_merge(_sorted.begin(), _sorted.begin() + static_cast<std::ptrdiff_t>(middle),
                           _sorted.end(), Before);
    }
    // Measured afresh, because Update only raises it; this is where it shrinks after a long
    // collider has gone.
    _maxLength = 0.0f;
    for (const Entry& e : _sorted)
        _maxLength = std::max(_maxLength, e.Bounds.LengthZ());
    // Entries have moved, so stale slots would make Update or Remove touch another collider's
    // entry.
    Reindex(_sorted, SORTED);
    Reindex(_wide, WIDE);
}

} // namespace platform
