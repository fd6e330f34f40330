#pragma once
#include "gameplay/components/terrain_type.h"

namespace Modules::CT {

// One-frame: a press of a form button, on an entity of its own; PlayerControls turns the frame's
// last press into the player's ChangeFormCall.
struct ChangeFormButtonDown {
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
};

} // namespace Modules::CT
