/*
 * While the gameplay state exists, each swimming actor's z grows by its tag's Speed times the
 * frame time.
 */
#include "gameplay/movement/swimming_system.h"

#include "gameplay/movement/track_step.h"

namespace Modules::CT {

void SwimmingSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    _actors.Each([&](const SwimmingTag& tag, const ViewHub::SceneView& view) {
        if (platform::Transform* transform = view.Transform.Get())
            StepAlongTrack(*transform, tag.Speed, _timeService->DeltaTime);
    });
}

} // namespace Modules::CT
