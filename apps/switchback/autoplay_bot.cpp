/*
 * Plays by sending pointer and key input to the engine, without touching the racer's state itself.
 * Each call to Apply finds the player, picks the terrain under a point a little ahead, and presses
 * for that terrain's form once it has been wanted for the reaction time. Between calls it
 * remembers the wanted form and since when, the last press, and whether a finger is still down.
 */
#include "switchback/autoplay_bot.h"

#include "flow/states/game_states.h"
#include "frame/ecs/ecs_startup.h"
#include "gameplay/actors/form_view.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/form_buttons/change_form_button.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "views/view_hub/scene_view.h"

#include <optional>

namespace switchback {

using Modules::CT::TerrainType;

namespace {

// Where the on-screen button for `kind` is, in pixels from the top left, if one is showing.
std::optional<glm::vec2> FormButtonAt(ecs::World& world, platform::Engine& engine, TerrainType kind) {
    for (ecs::Entity e : ecs::Filter<ecs::Inc<Modules::CT::ChangeFormButtonManagerView>>(world)) {
        Modules::CT::ChangeFormButtonManager* manager =
            world.Get<Modules::CT::ChangeFormButtonManagerView>(e).View.Get();
        if (!manager)
            continue;
        for (auto& ref : manager->Buttons()) {
            Modules::CT::ChangeFormButton* button = ref.Get();
            // An inactive button is not on screen; skipping it lets Apply fall back to the number
            // key.
            if (!button || button->TerrainType != kind || !button->Owner().ActiveInHierarchy())
                continue;
            if (auto* rect = button->Owner().GetComponent<platform::RectTransform>()) {
                const glm::vec2 centre = rect->ScreenRect().Center();
                // ScreenRect counts y upwards and the pointer counts it downwards, so y is
                // flipped: on a screen 720 high, a centre at y 100 is tapped at 620.
                return glm::vec2(centre.x, static_cast<float>(engine.GetScreen().Height()) - centre.y);
            }
        }
    }
    return std::nullopt;
}

} // namespace

void AutoplayBot::Apply(platform::Engine& engine) {
    // This comes before the early returns, so a finger put down last frame is lifted even if play
    // has just ended.
    if (_releasePending) {
        engine.GetInput().PointerUp(_pressedAt.x, _pressedAt.y);
        _releasePending = false;
    }
    auto* startup = Modules::Root::ECS::FindEcsStartup(engine);
    if (!startup)
        return;
    ecs::World& world = *startup->World();
    ecs::Filter<ecs::Inc<Modules::EventGroup::GamePlayState>> playing(world);
    ecs::Filter<ecs::Inc<Modules::CT::Actor, Modules::CT::PlayerTag, Modules::ViewHub::SceneView>> players(
        world);
    ecs::Filter<ecs::Inc<Modules::CT::Terrain>> terrains(world);
    if (playing.IsEmpty() || players.IsEmpty())
        return;
    const ecs::Entity player = players.First();
    const auto& view = world.Get<Modules::ViewHub::SceneView>(player);
    if (!view.Transform)
        return;
    const glm::vec3 at = view.Transform->Position();

    TerrainType ahead = TerrainType::Null;
    for (ecs::Entity e : terrains) {
        const auto& t = world.Get<Modules::CT::Terrain>(e);
        const float z = at.z + LOOK_AHEAD;
        // The end in z is excluded, so neighbouring stretches do not both match: with one at 0 to
        // 10 and the next at 10 to 20, a racer at 9.25 looks at 10 and gets the second.
        if (z >= t.StartZ && z < t.EndZ && at.x >= t.MinX && at.x <= t.MaxX) {
            ahead = t.TerrainType;
            break;
        }
    }
    if (ahead == TerrainType::Null)
        return;
    const double now = engine.Time().TimePrecise();
    // A new terrain ahead restarts the reaction time; with a reaction of 0.3, a change seen at
    // 10.0 is acted on from 10.3.
    if (ahead != _wanted) {
        _wanted = ahead;
        _wantedSince = now;
    }
    const auto& actor = world.Get<Modules::CT::Actor>(player);
    // A racer without a form counts as Null, which can't equal _wanted here, so it still gets a
    // press.
    const TerrainType current = actor.CurrentForm ? actor.CurrentForm->TerrainType : TerrainType::Null;
    // The tiny margin keeps rounding in the clock from delaying the press by a frame.
    if (current == _wanted || now - _wantedSince < _reaction - 1e-9)
        return;
    // A negative _lastPress means nothing was pressed yet. The pause holds for a press of another
    // form too.
    if (_lastPress >= 0.0 && now - _lastPress < RETRY_SECONDS)
        return;
    _lastPress = now;
    // A finger on the form's button, as a player does; the number key where no button shows.
    if (auto button = FormButtonAt(world, engine, _wanted)) {
        engine.GetInput().PointerDown(button->x, button->y);
        // Kept so that the release lands where the press did, even if the button moves in between.
        _pressedAt = *button;
        _releasePending = true;
        return;
    }
    const int number = static_cast<int>(_wanted) + 1; // keys 1..5 are Running..Obstacles
    // Relies on the digit keys following each other in Key: a form with value 2 gives number 3 and
    // so Alpha1 + 2.
    const auto key = static_cast<platform::Key>(static_cast<int>(platform::Key::Alpha1) + number - 1);
    engine.GetInput().PressKey(key);
    engine.GetInput().ReleaseKey(key);
}

} // namespace switchback
