/*
 * Compares the z of each unfinished actor with the finish z, worked out anew on each Run, and
 * stamps those that have reached it. CompetitionTracker later times the end of the round from that
 * stamp. DoConfetti makes two separate request entities, one for the overlay and one for the
 * effect.
 */
#include "gameplay/finish/finish_system.h"

#include "gameplay/finish/finish_z.h"
#include "ui/screens/screen_components.h"

#include <algorithm>
#include <limits>

namespace Modules::CT {

float FinishSystem::GetFinishZ() {
    return FinishZOf(_finishLines, _terrains);
}

void FinishSystem::DoConfetti() {
    auto& request = _world->Get<UICoreECS::ShowScreenTag>(_world->NewEntity());
    request.Layer = CONFETTI_SCREEN_LAYER;
    request.ID = CONFETTI_SCREEN_ID;
    _world->Get<CallConfetti>(_world->NewEntity());
}

void FinishSystem::Run() {
    if (_gameplay.IsEmpty() || _actors.IsEmpty())
        return;
    const float finishZ = GetFinishZ();
    // Cleared after the first crosser below, so when two actors cross in one frame only the one
    // walked first gets FinishedFirst.
    bool first = _finishedActors.IsEmpty();
    _actors.Each([&](ecs::Entity e, const ViewHub::SceneView& view) {
        const platform::Transform* transform = view.Transform.Get();
        // A z equal to finishZ already counts as crossed.
        if (!transform || transform->Position().z < finishZ)
            return;
        // Adding Finished takes the actor out of _actors; the walk skips it safely.
        Finished& finished = _world->Get<Finished>(e);
        finished.Time = _timeService->Time;
        const bool player = _world->Has<PlayerTag>(e);
        if (first) {
            finished.FinishedFirst = true;
            if (player)
                DoConfetti();
        }
        const platform::SceneObject* object = view.SceneObject.Get();
        _engine->Report().Post(
            "racer_finished",
            {{"racer", object ? object->Name() : std::string()}, {"first", first}, {"player", player}});
        first = false;
    });
}

} // namespace Modules::CT
