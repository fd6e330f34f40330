#pragma once
// CameraSwitchSystem: applies every SwitchCameraTag request, in the order they were posted, and
// removes it (with its entity, when nothing else is on it). A request enables the registered
// cameras whose id is its CameraId, sets their look-at and then their follow target (its `target`
// where the flag is on, none where it is off), and disables every other registered camera; an id
// that no camera has leaves them all disabled. So the last request of a frame decides. Priorities
// are left alone: which enabled camera shows is the camera brain's business.
#include "camera/camera_components.h"
#include "ecs/ecs.h"

namespace Modules::CameraUtils {

class CameraSwitchSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_filter);
        in(_cameras);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<SwitchCameraTag>> _filter;
    ecs::Filter<ecs::Inc<VirtualCamera>> _cameras;
};

} // namespace Modules::CameraUtils
