#pragma once
// RaceLevelCheck: a level can be raced when it has racers, one of them the player's, a track, and a
// speed above 0 on every kind of ground its track has (a form that stands still never reaches the
// finish); and it is no bigger than a level may be.
#include "gameplay/movement/move_config.h"
#include "levels/spawning/level_check.h"

namespace Modules::CT {

class RaceLevelCheck final : public LevelSpawner::ILevelCheck {
public:
    // The most racers and segments a level may have; the level tool builds within them.
    static constexpr std::size_t MAX_RACERS = 8;
    static constexpr std::size_t MAX_SEGMENTS = 200;

    // Without a move config only the racers and the track are checked.
    explicit RaceLevelCheck(const MoveConfig* speeds) : _speeds(speeds) {}
    std::string Problem(const platform::Template& level) const override;

private:
    const MoveConfig* _speeds;
};

} // namespace Modules::CT
