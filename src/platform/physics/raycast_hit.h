#pragma once
// What a ray or sphere cast found, and whether casts see trigger colliders.
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace platform {

class Collider;
class SceneObject;

// Casts hit triggers unless told to Ignore them.
enum class QueryTriggers { Collide, Ignore };
template <> struct EnumNames<QueryTriggers> {
    static constexpr EnumName Names[] = {{"Collide", 0}, {"Ignore", 1}};
};

struct RaycastHit {
    Collider* HitCollider = nullptr;
    glm::vec3 Point{0.0f};  // on the collider's surface
    glm::vec3 Normal{0.0f}; // the surface normal there, facing the cast
    float Distance = 0.0f;  // how far the ray (or the sphere's centre) travelled

    SceneObject& HitObject() const;
};

} // namespace platform
