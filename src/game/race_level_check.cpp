#include "game/race_level_check.h"

#include "gameplay/actors/actor_template.h"
#include "gameplay/terrain/terrain_template.h"
#include "platform/data/template.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Modules::CT {

namespace {

// The speed of the form that suits the ground, and the ground's name for messages.
std::pair<float, const char*> SpeedOn(TerrainType ground, const MoveConfig& speeds) {
    switch (ground) {
    case TerrainType::Running:
        return {speeds.Runner, "Runner (running ground)"};
    case TerrainType::Water:
        return {speeds.Swimmer, "Swimmer (water)"};
    case TerrainType::Climb:
        return {speeds.Climber, "Climber (walls)"};
    case TerrainType::Fly:
        return {speeds.Wingsuit, "Wingsuit (gaps)"};
    case TerrainType::Obstacles:
        return {speeds.Bulldozer, "Bulldozer (obstacle fields)"};
    // Ground without a form speed of its own gets 1, which passes the check below, so the empty
    // name never reaches a message.
    default:
        return {1.0f, ""};
    }
}

} // namespace

std::string RaceLevelCheck::Problem(const platform::Template& level) const {
    const platform::SceneObject& root = level.Root();
    const std::vector<ActorTemplate*> racers = root.GetComponentsInChildren<ActorTemplate>(true);
    if (racers.empty())
        return "it has no racers (no object with an ActorTemplate)";
    if (racers.size() > MAX_RACERS)
        return "it has " + std::to_string(racers.size()) + " racers, more than the " +
               std::to_string(MAX_RACERS) + " a level may have";
    const std::vector<TerrainTemplate*> track = root.GetComponentsInChildren<TerrainTemplate>(true);
    if (track.empty())
        return "it has no track (no terrain segment)";
    if (track.size() > MAX_SEGMENTS)
        return "its track has " + std::to_string(track.size()) + " segments, more than the " +
               std::to_string(MAX_SEGMENTS) + " a level may have";
    const auto players = std::count_if(racers.begin(), racers.end(),
                                       [](const ActorTemplate* racer) { return racer->IsPlayer; });
    // Without the player's racer the round is never won; with two, which one the buttons steer is
    // anyone's guess.
    if (players != 1)
        return players == 0 ? "it has no player's racer (no ActorTemplate with IsPlayer true)"
                            : "it has " + std::to_string(players) + " player's racers; a level has one";
    if (!_speeds)
        return "";
    for (const TerrainTemplate* segment : track) {
        const auto [speed, name] = SpeedOn(segment->TerrainType, *_speeds);
        if (!(speed > 0.0f) || !std::isfinite(speed))
            return "its track has " + std::string(name) + " ground, and the speed there in " +
                   (_speeds->AssetPath().empty() ? std::string("the move config")
                                                 : "assets/" + _speeds->AssetPath()) +
                   " is " + std::to_string(speed) + ", so no race would end";
    }
    return "";
}

} // namespace Modules::CT
