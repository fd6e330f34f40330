#pragma once
// What makes a level break or misbehave in the game, found before it ships: the segments' areas
// along the track, the climbs' and gaps' points, the finish, the obstacle fields against the racers'
// sensor, the racers, the forms and the names the level uses.
#include "switchback-level/track_file.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace switchback_level {

struct Problem {
    std::string Pointer; // in the track file
    std::string What;
    std::string Hint;
};

// `objects` are the level's objects as LayOutLevel makes them (or as a level file holds them).
std::vector<Problem> CheckLevel(const std::string& dataDir, const Track& track,
                                const nlohmann::ordered_json& objects);

} // namespace switchback_level
