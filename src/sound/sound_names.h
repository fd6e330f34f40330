#pragma once
// The game's sounds by the names their descriptions have in data/assets/audio/*.json.
namespace Modules::Sound {

inline constexpr const char* RACE_START = "start";
inline constexpr const char* FORM_CHANGE = "form_change"; // pitched per form
inline constexpr const char* SPLASH = "splash";
inline constexpr const char* ENGINE_BIKE = "engine_bike"; // looped, pitched by speed
inline constexpr const char* ENGINE_SCOOTER = "engine_scooter";
inline constexpr const char* GRIP = "grip";
inline constexpr const char* WIND = "wind"; // looped while gliding
inline constexpr const char* CRATE = "crate";
inline constexpr const char* FINISH = "finish";
inline constexpr const char* WIN = "win";
inline constexpr const char* LOSE = "lose";
inline constexpr const char* CLICK = "click";
inline constexpr const char* COIN = "coin";
inline constexpr const char* COIN_TICK = "coin_tick"; // a coin counted up on a display
inline constexpr const char* MUSIC = "music";

} // namespace Modules::Sound
