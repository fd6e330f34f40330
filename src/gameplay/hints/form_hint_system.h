#pragma once
// FormHintSystem: a pointer pulses over the form button that suits the ground ahead until the
// player takes that form: on the first level always, later the first time a kind of ground comes
// up (once the player has taken a form after its hint, that kind is remembered in the preference
// store and not hinted again outside the first level). A hint belongs to one stretch of ground: it
// stays until the form is taken or the racer is past that stretch, however the ground ahead looks
// meanwhile (at the foot of a wall the top is already in sight). It points only at a press the
// rules would take now: while the racer may not change form (on a wall, in the climb-up pause)
// the pointer waits. It also shakes the button of a refused press and moves both animations on.
// It runs after ChangeFormButtonSystem has laid the buttons out.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/form_buttons/change_form_button.h"
#include "gameplay/hints/refused_press.h"
#include "platform/core/engine.h"
#include "views/view_hub/scene_view.h"

#include <functional>
#include <string>
#include <vector>

namespace Modules::CT {

class FormHintSystem final : public ecs::ISystem {
public:
    // Ground that begins within this distance ahead of the player (world units) is the ground the
    // hint is for: about a second of running, time to read the hint and press.
    static constexpr float LOOK_AHEAD = 6.0f;
    static constexpr const char* TAKEN_SAVE_KEY = "hint_taken_"; // + the kind's number

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_managers);
        in(_player);
        in(_terrains);
        in(_gameplay);
        in(_refused);
        in(_timeService);
        in(_engine);
    }
    void Run() override;

    // The nearest segment in the racer's lane that begins within LOOK_AHEAD in front of `at`, else
    // the one it is on (where two overlap, the later); nullptr in no lane. A wall is a thin
    // segment: a point a fixed distance ahead would step over it and its hint would only flash.
    static const Terrain* GroundAhead(const std::vector<Terrain>& terrains, const glm::vec3& at);

private:
    // The hint being given: for which form, and up to where along the track it still applies.
    struct Hint {
        TerrainType Kind = TerrainType::Null;
        float EndZ = 0.0f;
        bool Reported = false; // its pointer has shown (and "hint_shown" was posted)
    };

    bool Wanted(TerrainType kind) const;
    // Ends the hint being given; `taken` when the player took its form.
    void EndHint(bool taken);
    void ForEachButton(const std::function<void(ChangeFormButton&)>& visit);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<ChangeFormButtonManagerView>> _managers;
    ecs::Filter<ecs::Inc<Actor, PlayerTag, ViewHub::SceneView>> _player;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
    ecs::Filter<ecs::Inc<FormChangeRefused>> _refused;
    Root::ECS::TimeService* _timeService = nullptr;
    platform::Engine* _engine = nullptr;
    Hint _hint;
    std::vector<Terrain> _segments; // this frame's, kept to spare an allocation a frame
};

} // namespace Modules::CT
