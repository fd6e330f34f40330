#pragma once
// What the sound systems remember between frames, on the entities they voice.
#include "gameplay/components/terrain_type.h"
#include "gameplay/obstacles/bulldozer_trigger.h"
#include "platform/core/object.h"

#include <cstdint>

namespace Modules::Sound {

// On a racer: what it was last heard doing, so a change is heard once.
struct RacerSound {
    bool Known = false; // false until its first frame was seen, which makes no sound
    CT::TerrainType Form = CT::TerrainType::Null;
    CT::TerrainType Ground = CT::TerrainType::Null;
    float GripTimer = 0.0f; // seconds until the next climbing grip
    platform::Ref<CT::BulldozerTrigger> Crusher;
    int32_t Crates = 0; // of Crusher's count, those heard
};

// On a coin display: the whole coins it showed when last heard, so each coin counted ticks once.
struct CoinTickHeard {
    int64_t Shown = 0;
};

// On a racer whose finish was heard.
struct FinishHeardTag {};

// One-frame, on an entity of its own: a screen's button was pressed, and clicks.
struct ClickSignal {};

} // namespace Modules::Sound
