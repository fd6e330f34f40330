#pragma once
// CameraUtilsProvider: the scene's camera-switching group "CameraUtils": CamerasInitSystem with the
// scene's bindings, then CameraSwitchSystem. It registers no one-frame component.
#include "camera/camera_bindings.h"
#include "frame/ecs/systems_provider.h"
#include "platform/core/behaviour.h"

namespace Modules::CameraUtils {

class CameraUtilsProvider final : public platform::Behaviour, public Root::ECS::ISystemsProvider {
    SB_OBJECT(CameraUtilsProvider)
public:
    static constexpr const char* GROUP_NAME = "CameraUtils";

    void Fields(platform::FieldVisitor& v) override;
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems& mainSystems) override;

    platform::Ref<CameraBindings> _cameraBindings;
};

} // namespace Modules::CameraUtils
