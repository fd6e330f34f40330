#pragma once
#include <cstdint>

namespace ecs {

// A handle: the slot index in its world plus the generation the slot had when the entity was made.
// When an entity dies its slot's generation moves on, so old handles stop naming anything even after
// the index is reused. Generation 0 is never handed out, which makes {any, 0} the null handle.
struct Entity {
    std::uint32_t Index = 0;
    std::uint32_t Gen = 0;

    bool IsNull() const { return Gen == 0; }
    static constexpr Entity Null() { return Entity{0, 0}; }
    friend bool operator==(Entity, Entity) = default;
};

} // namespace ecs
