#include "sound/systems/music_system.h"

#include "sound/sound_names.h"

namespace Modules::Sound {

using namespace EventGroup;

void MusicSystem::Run() {
    _entered.Each([&](ecs::Entity e) {
        if (_world->Has<NextLevelState>(e) || _world->Has<GamePlayState>(e))
            _engine->Audio().PlayMusic(MUSIC, MUSIC_VOLUME);
        else if (_world->Has<RoundCompletedState>(e) || _world->Has<RoundFailedState>(e))
            _engine->Audio().StopMusic(); // the screen's own sting is heard alone
    });
}

} // namespace Modules::Sound
