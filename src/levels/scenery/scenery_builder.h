#pragma once
// The props beside a track and the skyline behind it, made from a theme's data and a level's seed:
// the same theme, seed and track always give the same scenery, on every platform.
#include "levels/scenery/scenery_theme.h"
#include "platform/render/shape_set.h"

#include <cstdint>
#include <vector>

namespace Modules::LevelSpawner {

// Where the props may stand: beside the track (|x| beyond HalfWidth, where no racer rides) along
// [FromZ, ToZ], on the ground at GroundY.
struct SceneryArea {
    float FromZ = -30.0f;
    float ToZ = 200.0f;
    float HalfWidth = 4.0f;
    float GroundY = -8.0f;
};

// Every part of every prop, in the level's space.
std::vector<platform::ShapeSetItem> BuildProps(const SceneryTheme& theme, const SceneryArea& area,
                                               uint32_t seed);
// The skyline, in a space that moves with the camera along z (its z is the distance ahead).
std::vector<platform::ShapeSetItem> BuildSkyline(const SceneryTheme& theme, const SceneryArea& area,
                                                 uint32_t seed);

} // namespace Modules::LevelSpawner
