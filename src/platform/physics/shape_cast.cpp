/*
 * Sweeps a sphere along a unit ray by growing the shape by the sphere's radius and casting the
 * centre against it. CastSphere sends boxes to CastBox, which works in the box's own axes, and
 * other shapes to CastRound. Both refuse a start that already touches the shape, then find the
 * entry distance and derive point and normal from where the centre stops. The result is written
 * only on a hit.
 */
#include "platform/physics/shape_cast.h"

#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
using namespace geometry;

// Points within 1e-6 of each other give no dependable direction, so the fallback is used; callers
// pass the reverse of the cast.
glm::vec3 NormalFrom(const glm::vec3& center, const glm::vec3& surface, const glm::vec3& fallback) {
    const glm::vec3 d = center - surface;
    const float length2 = glm::dot(d, d);
    return length2 > 1e-12f ? d / std::sqrt(length2) : fallback;
}

bool CastRound(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float radius,
               float maxDistance, CastResult& out) {
    // For a sphere of radius 1 at x = 5 and a cast of radius 0.5 from the origin along +x, grown
    // is 1.5, t is 3.5, the normal is -x and the point lies at x = 4.
    const float grown = shape.Radius + radius;
    const glm::vec3 start = ClosestOnSegment(origin, shape.SegmentA, shape.SegmentB);
    if (glm::dot(origin - start, origin - start) <= grown * grown)
        return false;
    float t;
    const bool hit = shape.Kind == ShapeKind::Sphere
                         ? RaySphere(origin, dir, shape.Center, grown, t)
                         : RayCapsule(origin, dir, shape.SegmentA, shape.SegmentB, grown, t);
    if (!hit || t > maxDistance)
        return false;
    const glm::vec3 center = origin + dir * t;
    const glm::vec3 core = ClosestOnSegment(center, shape.SegmentA, shape.SegmentB);
    out.Distance = t;
    out.Normal = NormalFrom(center, core, -dir);
    out.Point = core + out.Normal * shape.Radius;
    return true;
}

// The box grown by `radius` is the union of three slabs (the box pushed out along one axis each)
// and twelve capsules along its edges; the first entry into the union is the first entry into any.
bool EnterGrownBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& h, float radius, float& entry) {
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        glm::vec3 lo = -h, hi = h;
        lo[i] -= radius;
        hi[i] += radius;
        float t;
        int axis;
        if (RayAabb(o, d, lo, hi, t, axis) && t >= 0.0f)
            best = std::min(best, t);
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            glm::vec3 a(0.0f);
            // The two bits of corner pick the signs on the other two axes, giving the four edges
            // parallel to axis i.
            a[j] = (corner & 1) ? h[j] : -h[j];
            a[k] = (corner & 2) ? h[k] : -h[k];
            glm::vec3 b = a;
            a[i] = -h[i];
            b[i] = h[i];
            float t;
            if (RayCapsule(o, d, a, b, radius, t))
                best = std::min(best, t);
        }
    }
    if (best == std::numeric_limits<float>::infinity())
        return false;
    entry = best;
    return true;
}

bool CastBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& dir, float radius,
             float maxDistance, CastResult& out) {
    const glm::vec3 o = ToBoxLocal(box, origin);
    // Axes must be orthonormal: its transpose then undoes the rotation, d stays a unit vector and
    // t is the same distance in both spaces.
    const glm::vec3 d = glm::transpose(box.Axes) * dir;
    const glm::vec3 h = box.HalfExtents;
    const glm::vec3 nearest = glm::clamp(o, -h, h);
    if (glm::dot(o - nearest, o - nearest) <= radius * radius)
        return false;
    // The box grown square by the radius holds the rounded one: a miss there is a miss, and an
    // entry through the middle of a face (outside the box along that axis only) is exact.
    float t;
    int axis;
    if (!RayAabb(o, d, -h - glm::vec3(radius), h + glm::vec3(radius), t, axis) || t > maxDistance)
        return false;
    bool exact = false;
    glm::vec3 faceNormal(0.0f);
    // A negative t means the start is inside the square box but outside the rounded one, near an
    // edge or corner, so EnterGrownBox has to decide.
    if (t >= 0.0f && axis >= 0) {
        const glm::vec3 p = o + d * t;
        int outside = 0;
        for (int i = 0; i < 3; ++i)
            outside += std::abs(p[i]) > h[i];
        // With half extents 1 and radius 0.5, entry at (1.5, 0.2, 0) is outside on one axis and
        // exact; (1.5, 1.2, 0) is outside on two and needs the rounded test.
        exact = radius <= 0.0f || outside <= 1;
        faceNormal[axis] = p[axis] >= 0.0f ? 1.0f : -1.0f;
    }
    if (!exact) {
        if (radius <= 0.0f || !EnterGrownBox(o, d, h, radius, t) || t > maxDistance)
            return false;
    }
    const glm::vec3 centerLocal = o + d * t;
    const glm::vec3 surfaceLocal = glm::clamp(centerLocal, -h, h);
    const glm::vec3 normalLocal = exact ? faceNormal : NormalFrom(centerLocal, surfaceLocal, -d);
    out.Distance = t;
    out.Normal = box.Axes * normalLocal;
    out.Point = FromBoxLocal(box, exact ? centerLocal - normalLocal * radius : surfaceLocal);
    return true;
}

} // namespace

bool CastSphere(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& dir, float radius,
                float maxDistance, CastResult& out) {
    if (shape.Kind == ShapeKind::Box)
        return CastBox(shape, origin, dir, radius, maxDistance, out);
    return CastRound(shape, origin, dir, radius, maxDistance, out);
}

} // namespace platform
