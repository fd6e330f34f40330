#pragma once
// Form change requests and the one-frame tags that restrict them.
#include "gameplay/components/terrain_type.h"

namespace Modules::CT {

// A request to take the form built for `TerrainType`. Writers take the frame's component or add
// one and overwrite the field, so the last writer of a frame wins.
struct ChangeFormCall {
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
};

// Form change requests of this frame are refused.
struct BlockFormChanging {};

// An obstacle lies ahead within the sensor's reach in this frame.
struct BlockedByObstaclesTag {};

} // namespace Modules::CT
