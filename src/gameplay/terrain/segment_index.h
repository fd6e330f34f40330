#pragma once
// SegmentIndex: the track's segments by where they lie along z, so finding the segments under a
// point looks at a few of them instead of all. The covered z-range is cut into equal slices; each
// slice lists, in the order the segments were given, every segment whose z-range reaches into it.
// So the candidates for a point keep that order, and the first matches among them are the first
// matches among all segments.
#include "ecs/entity.h"
#include "gameplay/components/terrain.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Modules::CT {

class SegmentIndex {
public:
    struct Segment {
        ecs::Entity Entity;
        const Terrain* Bounds;
    };

    // Segments in their order; the terrains must stay where they are until the next Build.
    void Build(std::vector<Segment> segments);
    // A superset of the segments whose z-range (open at both ends) holds z, in their order.
    std::span<const Segment> Near(float z) const;

private:
    std::size_t SliceOf(float z) const;

    float _from = 0.0f;
    float _sliceLength = 1.0f;
    std::size_t _slices = 0;
    std::vector<std::uint32_t> _starts; // per slice, where its list begins in _items; one more at the end
    std::vector<Segment> _items;
};

} // namespace Modules::CT
