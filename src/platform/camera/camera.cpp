/*
 * Converts between world space and screen pixels for the lens on a scene object, and keeps that
 * lens listed in the engine's registry while it is enabled. The object's transform is read afresh
 * on each call, so no derived matrix is stored that could go stale. ScreenPointToRay and
 * WorldToScreenPoint run the same half-extent arithmetic in opposite directions, so a change to
 * one must be mirrored in the other.
 */
#include "platform/camera/camera.h"

#include "platform/camera/camera_registry.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

void CheckScreen(const Camera& camera, float width, float height) {
    // The negated comparisons also reject NaN, which a plain test for 0 or less would let through.
    if (!(width > 0.0f) || !(height > 0.0f))
        throw std::invalid_argument("camera '" + camera.Owner().Name() + "': the screen is " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels; pass the screen's size in pixels, both above 0");
}

} // namespace

Camera::~Camera() {
    // OnDisable clears the pointer, so this only acts on a camera deleted while still listed.
    if (_registry)
        _registry->Remove(*this);
}

void Camera::Fields(FieldVisitor& v) {
    v("_fieldOfView", _fieldOfView);
    v("_nearClipPlane", _nearClipPlane);
    v("_farClipPlane", _farClipPlane);
    v("_isMain", _isMain);
}

void Camera::OnEnable() {
    _registry = &GetEngine().Cameras();
    _registry->Add(*this);
}

void Camera::OnDisable() {
    if (_registry)
        _registry->Remove(*this);
    _registry = nullptr;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _nearClipPlane, _farClipPlane);
}

Ray Camera::ScreenPointToRay(float x, float y, float screenWidth, float screenHeight) const {
    CheckScreen(*this, screenWidth, screenHeight);
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // Half extents at distance 1: 60 degrees on 1920 x 1080 gives a half height of about 0.577 and
    // a half width of about 1.026.
    const float halfWidth = halfHeight * screenWidth / screenHeight;
    const float ndcX = 2.0f * x / screenWidth - 1.0f;
    const float ndcY = 1.0f - 2.0f * y / screenHeight; // screen y grows downward
    // In camera space the point lies on the plane z = 1; scaling it by the near distance puts the
    // origin on the near plane.
    const glm::vec3 local(ndcX * halfWidth, ndcY * halfHeight, 1.0f);
    Ray ray;
    ray.Origin = t.Position() + rotation * (local * _nearClipPlane);
    ray.Direction = glm::normalize(rotation * local);
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const {
    CheckScreen(*this, screenWidth, screenHeight);
    const Transform& t = GetTransform();
    const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float halfHeight = std::tan(glm::radians(_fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * screenWidth / screenHeight;
    if (std::abs(local.z) < 1e-12f)
        return {0.0f, 0.0f, local.z}; // on the camera's own plane: no screen point
    const float ndcX = local.x / (local.z * halfWidth);
    const float ndcY = local.y / (local.z * halfHeight);
    // Behind the camera the division by a negative z mirrors x and y, so check the sign of z
    // before using them.
    return {(ndcX + 1.0f) * 0.5f * screenWidth, (1.0f - ndcY) * 0.5f * screenHeight, local.z};
}

} // namespace platform
