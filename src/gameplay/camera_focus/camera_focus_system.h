#pragma once
// CameraFocusSystem: keeps each camera focus on the player's racer (position only, the first
// player of the filter) and, once per focus, points every registered virtual camera at it: follow
// and look-at, then enables the cameras of id 0 (the gameplay camera) and disables the others. In
// the round-failed state it does nothing, so the camera stays where the player failed.
#include "camera/camera_components.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/camera_focus/camera_focus.h"
#include "gameplay/components/actor.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class CameraFocusSystem final : public ecs::ISystem {
public:
    static constexpr int GAMEPLAY_CAMERA_ID = 0;

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_cameraFocus);
        in(_runners);
        in(_cameras);
        in(_failed);
    }
    void Run() override;

private:
    void PointCameras(platform::TransformRef focus);

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<CameraFocus, ViewHub::SceneView>> _cameraFocus;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView, PlayerTag>> _runners;
    ecs::Filter<ecs::Inc<CameraUtils::VirtualCamera>> _cameras;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState>> _failed;
};

} // namespace Modules::CT
