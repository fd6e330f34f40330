#pragma once
// The game's screen and layer ids.

namespace Modules::CT::UI {

enum class Layers : int { MainLayer = 0, SecondLayer = 1, PauseLayer = 2 };
enum class MainScreens : int { TTS = 0, GamePlay = 1, RoundCompleted = 2, RoundFailed = 3 };
enum class SecondLayerScreens : int { Confetti = 0 };
enum class PauseLayerScreens : int { Paused = 0 };

} // namespace Modules::CT::UI
