#pragma once
// The game's pause: while its window is put away (or its page hidden) the game does not run, and
// when the player comes back mid-race the race waits, frozen, under a "tap to continue" overlay,
// so nobody is thrown back into a race mid-switch. The program asks for it with RequestGamePause
// when the window comes back, the race screen's PauseButton when it is pressed; the overlay's
// ContinueButton posts a ResumeRequest. Escape pauses a race too; on the pause card, or with no
// race on, it asks the program to quit.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "platform/core/engine.h"

namespace Modules::CT {

// On an entity of its own while the game is paused.
struct GamePaused {
    float PreviousTimeScale = 1.0f;
    bool OverlayShown = false;
};

// One-frame, on an entity of its own: the player tapped to continue.
struct ResumeRequest {};

// Freezes game time at once (this very frame moves nobody) and asks for the overlay, when a race
// is on and the game is not paused already. False when there was nothing to pause.
bool RequestGamePause(platform::Engine& engine);

class GamePauseSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_paused);
        in(_resume);
        in(_gameplay);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<GamePaused>> _paused;
    ecs::Filter<ecs::Inc<ResumeRequest>> _resume;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::CT
