#pragma once
// The autoplay bot: plays the player's racer as a person would. It looks at the ground a little
// ahead of the racer and, once the form it needs differs from the current one for
// `reactionSeconds` of game time, taps that form's on-screen button through the engine's pointer
// input (down in one frame, up in the next), or presses its number key where no button shows.
#include "gameplay/components/terrain_type.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {
class Engine;
}

namespace switchback {

class AutoplayBot {
public:
    // How far ahead of the racer (world units along +z) the bot judges the ground.
    static constexpr float LOOK_AHEAD = 0.75f;
    // A press that did not take (a blocked change) is tried again after this long.
    static constexpr float RETRY_SECONDS = 0.25f;

    explicit AutoplayBot(double reactionSeconds) : _reaction(reactionSeconds) {}
    // Call right before the engine runs each frame.
    void Apply(platform::Engine& engine);

private:
    double _reaction;
    Modules::CT::TerrainType _wanted = Modules::CT::TerrainType::Null;
    double _wantedSince = 0.0;
    double _lastPress = -1.0;
    bool _releasePending = false;
    glm::vec2 _pressedAt{0.0f};
};

} // namespace switchback
