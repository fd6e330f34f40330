#pragma once
// TerrainType: the kind of a terrain segment, and the kind a form is built for.
#include "platform/core/fields.h"

#include <cstdint>

namespace Modules::CT {

enum class TerrainType : int32_t {
    Null = -1, // no segment (an absent second segment)
    Running = 0,
    Water = 1,
    Climb = 2,
    Fly = 3,
    Obstacles = 4,
};

// "Running", "Water", "Climb", "Fly", "Obstacles"; "Null" for Null and values outside the enum.
constexpr const char* TerrainTypeName(TerrainType type) {
    switch (type) {
    case TerrainType::Running:
        return "Running";
    case TerrainType::Water:
        return "Water";
    case TerrainType::Climb:
        return "Climb";
    case TerrainType::Fly:
        return "Fly";
    case TerrainType::Obstacles:
        return "Obstacles";
    case TerrainType::Null:
        break;
    }
    return "Null";
}

} // namespace Modules::CT

template <> struct platform::EnumNames<Modules::CT::TerrainType> {
    static constexpr EnumName Names[] = {{"Null", -1}, {"Running", 0}, {"Water", 1},
                                         {"Climb", 2}, {"Fly", 3},     {"Obstacles", 4}};
};
