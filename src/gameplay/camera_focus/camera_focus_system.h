#pragma once
// CameraFocusSystem: keeps each camera focus on the player's racer (position only, the first
// player of the filter) and, once per focus, points every registered virtual camera at it: follow
// and look-at, then enables the cameras of id 0 (the gameplay camera) and disables the others. In
// the round-failed state it does nothing, so the camera stays where the player failed.
// On a landscape screen the view is wide enough for the whole track, so there the focus takes the
// middle of the track segment nearest the racer across the track (x), the racer's place otherwise:
// the track sits in the middle of the screen rather than the racer's lane.
// Built with a CameraFraming, it also frames the shot from that data (see camera_framing.h): the
// focus ahead of and above the racer, the follow offset of the gameplay cameras per orientation,
// the whole field before the race, a wall's top and the finish.
#include "camera/camera_components.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "gameplay/camera_focus/camera_focus.h"
#include "gameplay/camera_focus/camera_framing.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "views/view_hub/scene_view.h"

namespace Modules::CT {

class CameraFocusSystem final : public ecs::ISystem {
public:
    static constexpr int GAMEPLAY_CAMERA_ID = 0;

    explicit CameraFocusSystem(const CameraFraming* framing = nullptr) : _framing(framing) {}

    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_cameraFocus);
        in(_runners);
        in(_cameras);
        in(_failed);
        in(_terrains);
        in(_racers);
        in(_playing);
        in(_completed);
    }
    void Run() override;

private:
    void PointCameras(platform::TransformRef focus);
    glm::vec3 FocusPoint(const platform::SceneObject& player);
    // The framed focus for the player's racer, and the offset the gameplay cameras take from it.
    glm::vec3 FramedFocus(ecs::Entity playerEntity, const platform::SceneObject& player, glm::vec3& offset);
    float ClimbPullBack(const glm::vec3& at) const;
    // How far the shot pulls back (1: not at all) so every racer fits across the screen.
    float FieldPullBack(const CameraShot& shot, float aspect, float& centreX);

    const CameraFraming* _framing = nullptr;

    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<CameraFocus, ViewHub::SceneView>> _cameraFocus;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView, PlayerTag>> _runners;
    ecs::Filter<ecs::Inc<CameraUtils::VirtualCamera>> _cameras;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState>> _failed;
    ecs::Filter<ecs::Inc<Terrain>> _terrains;
    ecs::Filter<ecs::Inc<Actor, ViewHub::SceneView>> _racers;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState>> _playing;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState>> _completed;
};

} // namespace Modules::CT
