#pragma once
// The race HUD: a bar along the top of the race screen from the start to the finish, a marker on
// it for each racer (the player's its own pin, drawn over the others; each rival's dot in the
// racer's colour) and the player's place ("2nd / 4").
// RaceProgressSystem moves the markers and writes the place every frame of a race.
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "views/view_hub/scene_view.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace Modules::CT {

class RaceProgressBar final : public UICoreECS::AUIEntity {
    SB_OBJECT(RaceProgressBar)
public:
    void Fields(platform::FieldVisitor& v) override;
    // Makes an entity of its own that stands for the bar; the screen entity is not used.
    void Init(ecs::World& world, ecs::Entity screen) override;
    struct Rival {
        float At = 0.0f;                 // the fraction of the way, 0 to 1
        std::optional<glm::vec4> Colour; // the racer's paint, for its marker's dot
    };
    // Puts the player's marker at `player` and the others at `rivals`; markers without a racer are
    // hidden. `place` 0 leaves the place empty.
    void Show(float player, const std::vector<Rival>& rivals, int place, int racers);

    platform::Ref<platform::RectTransform> PlayerMarker;
    std::vector<platform::Ref<platform::RectTransform>> Markers;
    platform::Ref<platform::Text> PlaceText;
};

struct RaceProgressView {
    platform::Ref<RaceProgressBar> View;
};

class RaceProgressSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_views);
        in(_actors);
        in(_terrains);
        in(_finishLines);
        in(_gameplay);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<RaceProgressView>> _views;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>> _actors;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<Finish, ViewHub::SceneView>> _finishLines;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _gameplay;
};

} // namespace Modules::CT
