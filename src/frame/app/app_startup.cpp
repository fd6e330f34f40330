/*
 * Schedules the game scene through a delayed callback, with a flag that stops a second scheduling.
 */
#include "frame/app/app_startup.h"

#include "platform/core/engine.h"

namespace Modules::App {

void AppStartup::Start() {
    // Cleared so that each Start schedules again, while repeated InitCallback calls do not.
    _loadStarted = false;
    InitCallback();
}

void AppStartup::InitCallback() {
    if (_loadStarted)
        return;
    Invoke([this] { LoadGame(); }, LOAD_DELAY_SECONDS);
    _loadStarted = true;
}

void AppStartup::LoadGame() {
    GetEngine().LoadScene(GAME_SCENE_BUILD_INDEX);
}

} // namespace Modules::App
