#pragma once
// CamerasInitSystem: at start-up, one entity with a VirtualCamera per entry of the bindings, in list
// order. It only registers: nothing is enabled, disabled or targeted, and entries without a camera
// are registered all the same. Without bindings it registers nothing.
#include "camera/camera_bindings.h"
#include "ecs/ecs.h"

namespace Modules::CameraUtils {

class CamerasInitSystem final : public ecs::ISystem {
public:
    explicit CamerasInitSystem(platform::Ref<CameraBindings> cameraBindings)
        : _cameraBindings(std::move(cameraBindings)) {}

    void Inject(ecs::Injector& in) override { in(_world); }
    void Init() override;

private:
    ecs::World* _world = nullptr;
    platform::Ref<CameraBindings> _cameraBindings;
};

} // namespace Modules::CameraUtils
