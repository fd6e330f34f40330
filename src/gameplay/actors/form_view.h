#pragma once
// AFormView: one body of an actor (bike, scooter, climber, glider, bulldozer), a behaviour on the
// form's scene object. ActorSystem tells the current form every frame what the actor is doing, so
// every reaction must be safe to repeat. Leaving the form is the behaviour's OnDisable: the form
// change calls it, and the engine calls it again whenever the form's object is deactivated.
#include "gameplay/components/terrain_type.h"
#include "platform/core/behaviour.h"

namespace Modules::CT {

class AFormView : public platform::Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "AFormView"; }
    void Fields(platform::FieldVisitor& v) override { v("TerrainType", TerrainType); }

    // The actor moves on the ground this frame.
    virtual void OnMove() {}
    // The actor has no phase tag this frame, or its climb-up pause has just ended.
    virtual void OnStop() {}
    // The actor climbs this frame and is still below the top.
    virtual void OnClimb() {}
    // The actor has just reached the top of a wall.
    virtual void OnClimbEnd() {}
    virtual void OnSwim() {}
    virtual void OnFly() {}

    // The terrain kind this form is built for.
    Modules::CT::TerrainType TerrainType = Modules::CT::TerrainType::Null;
};

} // namespace Modules::CT
