#pragma once
// RacerSoundSystem: during the race, the sounds each racer makes: a whoosh on every form change
// (pitched per form), a splash on entering water, the engine hum of the bike and the scooter and the
// glider's wind (loops that follow the speed), the climber's grips, and crates breaking under the
// bulldozer. The player is heard in full and in the middle; an opponent only near the player (whom
// the camera follows), quieter with distance and panned by its lane. Loops end when the race does,
// and a racer that goes (the level is cleared) takes its loop with it.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "platform/core/engine.h"
#include "sound/systems/sound_components.h"
#include "views/view_hub/scene_view.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Modules::Sound {

class RacerSoundSystem final : public ecs::ISystem {
public:
    static constexpr float HEARING_DISTANCE = 30.0f; // along the track, world units
    static constexpr float OPPONENT_VOLUME = 0.3f;   // an opponent next to the player: behind the own racer
    static constexpr float LANE_PAN_WIDTH = 6.0f;    // across the track: this far aside is fully panned
    static constexpr float MAX_PAN = 0.8f;
    static constexpr float LOOP_VOLUME = 0.35f; // hums and wind under the one-off sounds
    static constexpr float GRIP_SECONDS = 0.45f;

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_gameplay);
        in(_racers);
        in(_players);
        in(_timeService);
        in(_engine);
    }
    void Run() override;
    void Destroy() override { StopLoops(); }

private:
    struct Hearing {
        float Volume = 1.0f, Pan = 0.0f;
        std::string Racer;
    };
    struct Loop {
        ecs::Entity Racer;
        const char* Name;
        platform::VoiceHandle Voice;
        bool Wanted; // this frame
    };
    void Voice(ecs::Entity e, const Hearing& hearing);
    // Keeps the racer's loop `name` playing (nullptr: none) at this volume, pitch and pan.
    void KeepLoop(ecs::Entity e, const char* name, float volume, float pitch, float pan,
                  const std::string& racer);
    void StopLoops();

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<CT::Actor, ViewHub::SceneView>> _racers;
    ecs::Filter<ecs::Inc<CT::Actor, CT::PlayerTag, ViewHub::SceneView>> _players;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    std::vector<Loop> _loops;
};

// The whoosh's pitch for the form taken: each form its own.
float FormChangePitch(CT::TerrainType form);

} // namespace Modules::Sound
