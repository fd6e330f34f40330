#pragma once
// Camera: the render camera's lens on a scene object. It looks along its object's +z, +y up, +x to
// the right; screen points are pixels from the top left, as pointer input reports them. The main
// camera is the one the game renders and aims from: the first enabled camera marked `_isMain`
// (Engine::Cameras().Main()).
#include "platform/camera/ray.h"
#include "platform/core/behaviour.h"

#include <glm/glm.hpp>

namespace platform {

class CameraRegistry;

class Camera final : public Behaviour {
    SB_OBJECT(Camera)
public:
    ~Camera() override;
    void Fields(FieldVisitor& v) override;

    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    bool IsMain() const { return _isMain; }
    void SetMain(bool main) { _isMain = main; }

    // World to camera space (scale ignored), camera space keeping +z forward.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space for a width / height ratio; depth runs -1 (near) to 1 (far).
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The ray from the near plane through a screen point, for a screen of that many pixels; points
    // off the screen give rays outside the view. Throws std::invalid_argument for an empty screen.
    Ray ScreenPointToRay(float x, float y, float screenWidth, float screenHeight) const;
    // The screen point of a world point (pixels from the top left) and, as z, its depth along the
    // camera's forward; a point behind the camera has a negative z.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    bool _isMain = false;

    CameraRegistry* _registry = nullptr;
};

} // namespace platform
