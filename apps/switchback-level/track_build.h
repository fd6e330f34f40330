#pragma once
// Lays a track out: each segment by its kind's layout rules (the strip, pool, wall or gap from its
// size, the results written into the terrain template's fields), one after another along +z, the
// look pieces taken from the shared templates in templates/track. The level is the same list of
// objects twice: the template's root children and the additive scene's root objects.
#include "switchback-level/track_file.h"

#include <nlohmann/json.hpp>
#include <string>

namespace switchback_level {

// Where the valley floor lies; the track stands on it and the gaps drop down to it.
constexpr double VALLEY_Y = -8;
constexpr double TRACK_WIDTH = 8;
// Running ground laid on past the end of the last segment, for the racers to slow down and stop on
// after the finish, with the track still ahead of the camera.
constexpr double RUN_OUT = 30;

// The level's objects, in order.
nlohmann::ordered_json LayOutLevel(const Track& track, const Theme& theme);

// The files' texts: templates/levels/NAME.json and scenes/NAME.scene.json.
std::string LevelTemplateText(const Track& track, const nlohmann::ordered_json& objects);
std::string LevelSceneText(const nlohmann::ordered_json& objects);

} // namespace switchback_level
