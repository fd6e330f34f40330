#pragma once
// Registers the camera behaviours (Camera, VirtualCamera, CameraBrain) for data files.
namespace platform {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& types);

} // namespace platform
