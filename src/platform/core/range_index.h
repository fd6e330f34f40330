#pragma once
// RangeIndex: items that each cover a range of one axis (track segments, long colliders along z),
// found by a point or a range without looking at the others. The covered span is cut into equal
// slices and each slice lists, ascending, the items reaching into it, so the candidates come in
// item order and the first that match among them are the first that match among all items.
//
// Answers are supersets: callers test their candidates. An item with a NaN end reaches no point and
// is left out; one with its ends the wrong way round is listed between them (a box test may still
// meet it); infinite ends reach the end slices.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class RangeIndex {
public:
    struct Range {
        float Min;
        float Max;
    };

    // Item i covers ranges[i].
    void Build(std::span<const Range> ranges);
    void Clear() { Build({}); }
    // The items whose range may hold z, ascending.
    std::span<const std::uint32_t> At(float z) const;
    // The items whose range may meet the one between a and b (either way round), ascending, each
    // once: `out` is replaced.
    void Meeting(float a, float b, std::vector<std::uint32_t>& out) const;

private:
    std::size_t SliceOf(float z) const;
    std::span<const std::uint32_t> Slice(std::size_t slice) const {
        return {_items.data() + _starts[slice], _items.data() + _starts[slice + 1]};
    }

    float _from = 0.0f;
    float _sliceLength = 1.0f;
    std::size_t _slices = 0;
    std::vector<std::uint32_t> _starts; // per slice, where its list begins in _items; one more at the end
    std::vector<std::uint32_t> _items;
};

} // namespace platform
