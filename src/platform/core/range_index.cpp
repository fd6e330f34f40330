#include "platform/core/range_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// A slice per item keeps lists short for items laid end to end; long items reach into several
// slices, so the slices are halved until the lists stay within this factor of the item count.
constexpr std::size_t MAX_ENTRIES_PER_ITEM = 8;

bool Reaches(const RangeIndex::Range& r) {
    return !std::isnan(r.Min) && !std::isnan(r.Max);
}
float Low(const RangeIndex::Range& r) {
    return std::min(r.Min, r.Max);
}
float High(const RangeIndex::Range& r) {
    return std::max(r.Min, r.Max);
}
} // namespace

std::size_t RangeIndex::SliceOf(float z) const {
    const float at = std::floor((z - _from) / _sliceLength);
    if (!(at > 0.0f))
        return 0;
    return at >= static_cast<float>(_slices - 1) ? _slices - 1 : static_cast<std::size_t>(at);
}

void RangeIndex::Build(std::span<const Range> ranges) {
    _starts.clear();
    _items.clear();
    _slices = 0;
    // Every finite end counts, so that clamping to the covered span keeps each range in order.
    float from = std::numeric_limits<float>::infinity();
    float to = -std::numeric_limits<float>::infinity();
    std::size_t reaching = 0;
    for (const Range& r : ranges) {
        if (!Reaches(r))
            continue;
        ++reaching;
        for (float z : {r.Min, r.Max})
            if (std::isfinite(z)) {
                from = std::min(from, z);
                to = std::max(to, z);
            }
    }
    if (reaching == 0)
        return;
    if (!(from < to)) // endless ranges or a single point: one slice holds them all
        from = to = 0.0f;
    _from = from;
    // SliceOf is monotonic and puts points beyond [from, to] in the end slices, so an item listed
    // from the slice of its clamped start to that of its clamped end is listed wherever it reaches.
    auto first = [&](const Range& r) {
        return SliceOf(std::max(Low(r), from));
    };
    auto last = [&](const Range& r) {
        return SliceOf(std::min(High(r), to));
    };
    for (std::size_t slices = from < to ? reaching : 1;; slices = (slices + 1) / 2) {
        _slices = slices;
        _sliceLength = from < to ? (to - from) / static_cast<float>(slices) : 1.0f;
        std::size_t entries = 0;
        for (const Range& r : ranges)
            if (Reaches(r))
                entries += last(r) - first(r) + 1;
        if (slices == 1 || entries <= MAX_ENTRIES_PER_ITEM * reaching)
            break;
    }
    _starts.assign(_slices + 1, 0);
    for (const Range& r : ranges)
        if (Reaches(r))
            for (std::size_t i = first(r); i <= last(r); ++i)
                ++_starts[i + 1];
    for (std::size_t i = 0; i < _slices; ++i)
        _starts[i + 1] += _starts[i];
    _items.resize(_starts.back());
    std::vector<std::uint32_t> next(_starts.begin(), _starts.end() - 1);
    for (std::size_t item = 0; item < ranges.size(); ++item)
        if (Reaches(ranges[item]))
            for (std::size_t i = first(ranges[item]); i <= last(ranges[item]); ++i)
                _items[next[i]++] = static_cast<std::uint32_t>(item);
}

std::span<const std::uint32_t> RangeIndex::At(float z) const {
    if (_slices == 0 || std::isnan(z))
        return {};
    return Slice(SliceOf(z));
}

void RangeIndex::Meeting(float a, float b, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (_slices == 0 || std::isnan(a) || std::isnan(b))
        return;
    const std::size_t low = SliceOf(std::min(a, b));
    const std::size_t high = SliceOf(std::max(a, b));
    if (low == high) {
        const auto items = Slice(low);
        out.assign(items.begin(), items.end());
        return;
    }
    for (std::size_t i = low; i <= high; ++i) {
        const auto items = Slice(i);
        out.insert(out.end(), items.begin(), items.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace platform
