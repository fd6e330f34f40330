#pragma once
// The finish line and what crossing it leaves on an actor.
#include "views/view_hub/view_element.h"

namespace Modules::CT {

// On a finish-line entity; of several lines, the one nearest the start counts.
struct Finish {};

// On an actor that has crossed the finish; it stays until the level's entities go.
struct Finished {
    bool FinishedFirst = false; // the round's first crosser
    float Time = 0.0f;          // TimeService.Time in the frame it crossed
};

// A request to play the confetti effect, on an entity of its own. Not one-frame: it waits until
// the confetti screen exists.
struct CallConfetti {};

class FinishTemplate final : public ViewHub::ViewElement {
    SB_OBJECT(FinishTemplate)
protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::CT
