#pragma once
// CameraBindings: the scene's list of virtual cameras and their ids, set in the editor and read once
// at start-up by CamerasInitSystem.
#include "platform/camera/virtual_camera.h"
#include "platform/core/behaviour.h"

#include <cstdint>
#include <vector>

namespace Modules::CameraUtils {

struct CameraIDEntry {
    int32_t ID = 0;
    platform::Ref<platform::VirtualCamera> Camera;
    void Fields(platform::FieldVisitor& v);
};

class CameraBindings final : public platform::Behaviour {
    SB_OBJECT(CameraBindings)
public:
    void Fields(platform::FieldVisitor& v) override;

    std::vector<CameraIDEntry> Cameras;
};

} // namespace Modules::CameraUtils
