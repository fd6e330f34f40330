#pragma once
// Closest points and ray entries: the small exact pieces that contacts and casts are built from.
// Rays take a unit direction; an entry distance is where the ray first reaches the solid.
#include "platform/physics/world_shape.h"

#include <glm/glm.hpp>

namespace platform::geometry {

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
// The closest pair of points between segments p1-q1 and p2-q2 (either may be a single point).
void ClosestBetweenSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond);

glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& world);
glm::vec3 FromBoxLocal(const WorldShape& box, const glm::vec3& local);
// The point of the (solid) box nearest to p; p itself when p is inside.
glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p);

// Slab test against an axis-aligned box. False when the ray misses or the box lies behind it.
// `entry` is negative when the origin is inside; `axis` is the axis whose face the ray enters by
// (-1 when no face is crossed, i.e. the origin is inside).
bool RayAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& lo, const glm::vec3& hi,
             float& entry, int& axis);
// Entry into a solid sphere / capsule whose surface the origin is outside of.
bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float radius,
               float& entry);
bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b,
                float radius, float& entry);

} // namespace platform::geometry
