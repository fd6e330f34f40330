/*
 * Answers closest-point questions for segments and boxes and finds where rays enter boxes, spheres
 * and capsules. The closest-point functions solve for a free position and clamp it to the shape;
 * the ray functions return false on a miss and write the entry distance only on a hit. RayCapsule
 * combines a cylinder side test with RaySphere at the ends, so both need a unit direction.
 */
#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::geometry {

namespace {
constexpr float PARALLEL_EPSILON = 1e-12f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // A segment this short counts as a point, which also avoids dividing by zero.
    if (length2 <= PARALLEL_EPSILON)
        return a;
    const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

void ClosestBetweenSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= PARALLEL_EPSILON && e <= PARALLEL_EPSILON) {
        // two points
    } else if (a <= PARALLEL_EPSILON) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= PARALLEL_EPSILON) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a line of closest pairs; the first one found will do.
            s = denom > PARALLEL_EPSILON ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s is solved again for that end. For
            // (0,0,0)-(4,0,0) and (1,1,0)-(2,2,0), s is 0 and t is -1 at first; t becomes 0 and s
            // becomes 4/16 = 0.25, the point (1,0,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& world) {
    // The transpose undoes the rotation only while the axes are unit length and perpendicular.
    return glm::transpose(box.Axes) * (world - box.Center);
}

glm::vec3 FromBoxLocal(const WorldShape& box, const glm::vec3& local) {
    return box.Center + box.Axes * local;
}

glm::vec3 ClosestOnBox(const WorldShape& box, const glm::vec3& p) {
    const glm::vec3 local = ToBoxLocal(box, p);
    // A point inside the box is not changed by the clamp and comes back as itself, at distance
    // zero.
    return FromBoxLocal(box, glm::clamp(local, -box.HalfExtents, box.HalfExtents));
}

// Narrows the ray to the stretch inside all three slabs. When the origin is already inside the
// box, the result is true with a negative entry and axis -1.
bool RayAabb(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& lo, const glm::vec3& hi,
             float& entry, int& axis) {
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, so it either lies between them
        // throughout or misses; dividing by its direction could give infinity or NaN.
        if (std::abs(dir[i]) < PARALLEL_EPSILON) {
            if (origin[i] < lo[i] || origin[i] > hi[i])
                return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t1 = (lo[i] - origin[i]) * inv, t2 = (hi[i] - origin[i]) * inv;
        // A negative direction meets the high plane first: from 10 at -1, the slab 2 to 5 gives 8
        // and 5, swapped to 5 and 8.
        if (t1 > t2)
            std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = i;
        }
        far = std::min(far, t2);
        if (near > far)
            return false;
    }
    if (far < 0.0f)
        return false;
    entry = near;
    if (near < 0.0f)
        axis = -1;
    return true;
}

bool RaySphere(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& center, float radius,
               float& entry) {
    const glm::vec3 m = origin - center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    // The origin is outside the sphere and the ray heads away from its centre.
    if (c > 0.0f && b > 0.0f)
        return false;
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    // From 5 before the centre with radius 2, b is -5, c is 21 and disc is 4, so entry is 3. An
    // origin inside has a negative first root, which becomes 0.
    entry = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayCapsule(const glm::vec3& origin, const glm::vec3& dir, const glm::vec3& a, const glm::vec3& b,
                float radius, float& entry) {
    float best = std::numeric_limits<float>::infinity();
    const glm::vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 > PARALLEL_EPSILON) {
        // The side of the cylinder, between the two end caps.
        const float length = std::sqrt(length2);
        const glm::vec3 u = ab / length;
        const glm::vec3 m = origin - a;
        const float mu = glm::dot(m, u), du = glm::dot(dir, u);
        // Removing the parts along the axis leaves a ray against a circle. The direction is no
        // longer unit length, so qa stays in the quadratic.
        const glm::vec3 mp = m - u * mu, dp = dir - u * du;
        const float qa = glm::dot(dp, dp), qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - radius * radius;
        if (qa > PARALLEL_EPSILON) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float s = mu + t * du;
                // Here s is how far along the axis the hit lies; beyond either end the cylinder is
                // not part of the capsule and the end spheres decide.
                if (t >= 0.0f && s >= 0.0f && s <= length)
                    best = t;
            }
        }
    }
    float t;
    if (RaySphere(origin, dir, a, radius, t))
        best = std::min(best, t);
    // With a segment of almost no length both spheres coincide, so the first test is enough.
    if (length2 > PARALLEL_EPSILON && RaySphere(origin, dir, b, radius, t))
        best = std::min(best, t);
    if (best == std::numeric_limits<float>::infinity())
        return false;
    entry = best;
    return true;
}

} // namespace platform::geometry
