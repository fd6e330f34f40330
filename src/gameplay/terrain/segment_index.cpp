#include "gameplay/terrain/segment_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Modules::CT {

namespace {
// A slice per segment keeps lists short on a track of segments laid end to end; long segments
// reach into several slices, so the slices are halved until the lists stay within this factor.
constexpr std::size_t MAX_ITEMS_PER_SEGMENT = 8;
} // namespace

std::size_t SegmentIndex::SliceOf(float z) const {
    const float at = std::floor((z - _from) / _sliceLength);
    if (!(at > 0.0f))
        return 0;
    return at >= static_cast<float>(_slices - 1) ? _slices - 1 : static_cast<std::size_t>(at);
}

void SegmentIndex::Build(std::vector<Segment> segments) {
    _starts.clear();
    _items.clear();
    _slices = 0;
    // A segment with an empty or unordered range holds no point.
    std::erase_if(segments, [](const Segment& s) { return !(s.Bounds->StartZ < s.Bounds->EndZ); });
    float from = std::numeric_limits<float>::infinity();
    float to = -std::numeric_limits<float>::infinity();
    // Every finite end counts, so that clamping keeps each range in order.
    for (const Segment& s : segments)
        for (float z : {s.Bounds->StartZ, s.Bounds->EndZ})
            if (std::isfinite(z)) {
                from = std::min(from, z);
                to = std::max(to, z);
            }
    if (segments.empty())
        return;
    if (!(from < to)) // endless ranges or a single point: one slice holds them all
        from = to = 0.0f;
    _from = from;
    // Points outside [from, to] fall in the end slices, which hold the segments reaching past them.
    for (std::size_t slices = from < to ? segments.size() : 1;; slices = (slices + 1) / 2) {
        _slices = slices;
        _sliceLength = to > from ? (to - from) / static_cast<float>(slices) : 1.0f;
        std::size_t items = 0;
        for (const Segment& s : segments)
            items += SliceOf(std::min(s.Bounds->EndZ, to)) - SliceOf(std::max(s.Bounds->StartZ, from)) + 1;
        if (slices == 1 || items <= MAX_ITEMS_PER_SEGMENT * segments.size())
            break;
    }
    _starts.assign(_slices + 1, 0);
    for (const Segment& s : segments)
        for (std::size_t i = SliceOf(std::max(s.Bounds->StartZ, from));
             i <= SliceOf(std::min(s.Bounds->EndZ, to)); ++i)
            ++_starts[i + 1];
    for (std::size_t i = 0; i < _slices; ++i)
        _starts[i + 1] += _starts[i];
    _items.resize(_starts.back());
    std::vector<std::uint32_t> next(_starts.begin(), _starts.end() - 1);
    for (const Segment& s : segments)
        for (std::size_t i = SliceOf(std::max(s.Bounds->StartZ, from));
             i <= SliceOf(std::min(s.Bounds->EndZ, to)); ++i)
            _items[next[i]++] = s;
}

std::span<const SegmentIndex::Segment> SegmentIndex::Near(float z) const {
    if (_slices == 0 || std::isnan(z))
        return {};
    const std::size_t slice = SliceOf(z);
    return {_items.data() + _starts[slice], _items.data() + _starts[slice + 1]};
}

} // namespace Modules::CT
