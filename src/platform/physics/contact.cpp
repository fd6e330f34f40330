#include "platform/physics/contact.h"

#include "platform/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
using namespace geometry;

constexpr float DEGENERATE = 1e-12f;
// Edge axes win over face axes only by more than this, so resting faces keep a steady normal.
constexpr float FACE_AXIS_PREFERENCE = 1e-4f;
// Box corners this close to the other box count towards the contact point.
constexpr float CORNER_TOLERANCE = 1e-3f;
constexpr int SEGMENT_SEARCH_STEPS = 40;

bool IsRound(const WorldShape& s) {
    return s.Kind != ShapeKind::Box;
}

// Two swept spheres (sphere or capsule), given by their core segments.
Contact RoundRound(const WorldShape& a, const WorldShape& b) {
    glm::vec3 pa, pb;
    ClosestBetweenSegments(a.SegmentA, a.SegmentB, b.SegmentA, b.SegmentB, pa, pb);
    Contact c;
    const glm::vec3 between = pa - pb;
    const float distance = glm::length(between);
    if (distance > DEGENERATE) {
        c.Normal = between / distance;
    } else {
        // The cores cross: part them across both, or straight up when they are parallel or points.
        const glm::vec3 cross = glm::cross(a.SegmentB - a.SegmentA, b.SegmentB - b.SegmentA);
        c.Normal = glm::dot(cross, cross) > DEGENERATE ? glm::normalize(cross) : glm::vec3(0, 1, 0);
    }
    c.Separation = distance - a.Radius - b.Radius;
    c.Point = 0.5f * ((pa - c.Normal * a.Radius) + (pb + c.Normal * b.Radius));
    return c;
}

float BoxProjectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.HalfExtents.x * std::abs(glm::dot(box.Axes[0], axis)) +
           box.HalfExtents.y * std::abs(glm::dot(box.Axes[1], axis)) +
           box.HalfExtents.z * std::abs(glm::dot(box.Axes[2], axis));
}

// The point of a round shape's core that is nearest the box. The distance along the segment is
// convex, so a golden-section search finds it.
glm::vec3 CoreNearestBox(const WorldShape& round, const WorldShape& box) {
    if (round.Kind == ShapeKind::Sphere)
        return round.Center;
    const glm::vec3 a = round.SegmentA, ab = round.SegmentB - round.SegmentA;
    auto distance2 = [&](float t) {
        const glm::vec3 p = a + ab * t;
        const glm::vec3 d = p - ClosestOnBox(box, p);
        return glm::dot(d, d);
    };
    constexpr float INV_PHI = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float m1 = hi - (hi - lo) * INV_PHI, m2 = lo + (hi - lo) * INV_PHI;
    float f1 = distance2(m1), f2 = distance2(m2);
    for (int i = 0; i < SEGMENT_SEARCH_STEPS; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - (hi - lo) * INV_PHI;
            f1 = distance2(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + (hi - lo) * INV_PHI;
            f2 = distance2(m2);
        }
    }
    float t = 0.5f * (lo + hi);
    // The ends are where a convex minimum most often sits; the search only approaches them.
    if (distance2(0.0f) <= distance2(t))
        t = 0.0f;
    if (distance2(1.0f) < distance2(t))
        t = 1.0f;
    return a + ab * t;
}

Contact RoundBox(const WorldShape& round, const WorldShape& box) {
    const glm::vec3 core = CoreNearestBox(round, box);
    const glm::vec3 onBox = ClosestOnBox(box, core);
    const glm::vec3 between = core - onBox;
    const float distance2 = glm::dot(between, between);
    Contact c;
    if (distance2 > DEGENERATE) {
        const float distance = std::sqrt(distance2);
        c.Normal = between / distance;
        c.Separation = distance - round.Radius;
        c.Point = onBox;
        return c;
    }
    // The core reaches inside the box: take the axis along which the least movement parts them.
    glm::vec3 axes[6];
    int count = 0;
    for (int i = 0; i < 3; ++i)
        axes[count++] = box.Axes[i];
    const glm::vec3 along = round.SegmentB - round.SegmentA;
    if (glm::dot(along, along) > DEGENERATE)
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 cross = glm::cross(along, box.Axes[i]);
            if (glm::dot(cross, cross) > 1e-6f * glm::dot(along, along))
                axes[count++] = glm::normalize(cross);
        }
    float bestOverlap = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const glm::vec3 axis = axes[i];
        const float boxCenter = glm::dot(box.Center, axis), boxRadius = BoxProjectedRadius(box, axis);
        const float pa = glm::dot(round.SegmentA, axis), pb = glm::dot(round.SegmentB, axis);
        const float roundMin = std::min(pa, pb) - round.Radius, roundMax = std::max(pa, pb) + round.Radius;
        const float pushUp = boxCenter + boxRadius - roundMin;     // move the round shape along +axis
        const float pushDown = roundMax - (boxCenter - boxRadius); // or along -axis
        const float overlap = std::min(pushUp, pushDown);
        const float bias = i < 3 ? 0.0f : FACE_AXIS_PREFERENCE;
        if (overlap + bias < bestOverlap) {
            bestOverlap = overlap + bias;
            c.Separation = -overlap;
            c.Normal = pushUp <= pushDown ? axis : -axis;
        }
    }
    c.Point = core;
    return c;
}

glm::vec3 BoxCorner(const WorldShape& box, int index) {
    const glm::vec3 local((index & 1) ? box.HalfExtents.x : -box.HalfExtents.x,
                          (index & 2) ? box.HalfExtents.y : -box.HalfExtents.y,
                          (index & 4) ? box.HalfExtents.z : -box.HalfExtents.z);
    return FromBoxLocal(box, local);
}

// Where two boxes touch: the mean of the corners of either that lie on or in the other.
glm::vec3 BoxBoxPoint(const WorldShape& a, const WorldShape& b, float separation) {
    const float tolerance = CORNER_TOLERANCE + std::max(0.0f, separation);
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int side = 0; side < 2; ++side) {
        const WorldShape& from = side == 0 ? a : b;
        const WorldShape& into = side == 0 ? b : a;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner = BoxCorner(from, i);
            if (glm::length(corner - ClosestOnBox(into, corner)) <= tolerance) {
                sum += corner;
                ++count;
            }
        }
    }
    if (count > 0)
        return sum / static_cast<float>(count);
    // Edge across edge: between the points of each box nearest the other's centre.
    return 0.5f * (ClosestOnBox(a, b.Center) + ClosestOnBox(b, a.Center));
}

Contact BoxBox(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 offset = a.Center - b.Center;
    Contact c;
    float best = -std::numeric_limits<float>::infinity();
    auto tryAxis = [&](glm::vec3 axis, bool isFace) {
        const float length2 = glm::dot(axis, axis);
        if (length2 < 1e-6f)
            return;
        axis /= std::sqrt(length2);
        const float distance = glm::dot(offset, axis);
        const float gap = std::abs(distance) - BoxProjectedRadius(a, axis) - BoxProjectedRadius(b, axis);
        const float score = isFace ? gap : gap - FACE_AXIS_PREFERENCE;
        if (score > best) {
            best = score;
            c.Separation = gap;
            c.Normal = distance >= 0.0f ? axis : -axis;
        }
    };
    for (int i = 0; i < 3; ++i)
        tryAxis(a.Axes[i], true);
    for (int i = 0; i < 3; ++i)
        tryAxis(b.Axes[i], true);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            tryAxis(glm::cross(a.Axes[i], b.Axes[j]), false);
    c.Point = BoxBoxPoint(a, b, c.Separation);
    return c;
}

Contact Flipped(Contact c) {
    c.Normal = -c.Normal;
    return c;
}

} // namespace

Contact FindContact(const WorldShape& a, const WorldShape& b) {
    if (IsRound(a) && IsRound(b))
        return RoundRound(a, b);
    if (IsRound(a))
        return RoundBox(a, b);
    if (IsRound(b))
        return Flipped(RoundBox(b, a));
    return BoxBox(a, b);
}

} // namespace platform
