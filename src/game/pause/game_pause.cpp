#include "game/pause/game_pause.h"

#include "frame/ecs/ecs_startup.h"
#include "game/handlers/screen_request.h"
#include "platform/report/event_report.h"

namespace Modules::CT {

bool RequestGamePause(platform::Engine& engine) {
    auto* startup = Root::ECS::FindEcsStartup(engine);
    if (!startup || !startup->World())
        return false;
    ecs::World& world = *startup->World();
    // A second pause would save the frozen scale of 0 as PreviousTimeScale, and resuming would
    // leave the race standing still.
    if (ecs::Filter<ecs::Inc<EventGroup::GamePlayState>>(world).IsEmpty() ||
        !ecs::Filter<ecs::Inc<GamePaused>>(world).IsEmpty())
        return false;
    world.Get<GamePaused>(world.NewEntity()).PreviousTimeScale = engine.Time().TimeScale();
    engine.Time().SetTimeScale(0.0f);
    return true;
}

void GamePauseSystem::Run() {
    if (_engine->GetInput().GetKeyDown(platform::Key::Escape)) {
        if (_paused.IsEmpty() && !_gameplay.IsEmpty())
            RequestGamePause(*_engine);
        else
            _engine->RequestQuit();
    }
    for (ecs::Entity e : _paused) {
        GamePaused& paused = _world->Get<GamePaused>(e);
        if (!_resume.IsEmpty()) {
            _engine->Time().SetTimeScale(paused.PreviousTimeScale);
            EventHandlers::RequestScreen(*_world, UI::Layers::PauseLayer, UICoreECS::NO_SCREEN_ID);
            _engine->Report().Post("game_resumed");
            _world->DelEntity(e);
        } else if (!paused.OverlayShown) {
            paused.OverlayShown = true;
            EventHandlers::RequestScreen(*_world, UI::Layers::PauseLayer,
                                         static_cast<int>(UI::PauseLayerScreens::Paused));
            _engine->Report().Post("game_paused");
        }
    }
}

} // namespace Modules::CT
