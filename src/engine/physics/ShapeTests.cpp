/*
 * Tests world shapes against each other by reducing spheres and capsules to a segment with a
 * radius. Two round shapes compare the closest points of their segments; a round shape and a box
 * are compared in the box's own frame, where the box is axis-aligned at the origin; two boxes go
 * through a separating-axis test. Overlap and CapsulePenetration share these helpers, which keep
 * no state between calls.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

// Also compared with squared lengths, where it stands for a length of 0.001.
constexpr float kEpsilon = 1e-6f;

bool IsRound(const WorldShape& s) {
    return s.kind != ShapeKind::Box;
}

// Sphere shapes are capsules whose segment is a single point.
glm::vec3 SegmentEnd(const WorldShape& s) {
    return s.kind == ShapeKind::Sphere ? s.a : s.b;
}

// `p` is in the box's frame. Each axis counts only the part beyond the face, so a point inside
// gives 0.
float PointBoxDistanceSquared(const glm::vec3& p, const glm::vec3& half) {
    const glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// The parameter t in 0..1 of the segment point nearest to an axis-aligned box at the origin.
// The distance along a line to a convex set is convex, so a golden-section search finds it.
float NearestSegmentParameterToBox(const glm::vec3& p, const glm::vec3& q, const glm::vec3& half) {
    const glm::vec3 d = q - p;
    // A sphere arrives here as a segment of no length, for which any parameter names the same
    // point.
    if (glm::dot(d, d) < kEpsilon * kEpsilon) return 0.0f;
    constexpr float kGolden = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // The first probes sit at about 0.382 and 0.618. The golden ratio makes the probe that
    // survives a cut land where the next round needs one, so a round costs a single new distance.
    float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
    float f1 = PointBoxDistanceSquared(p + d * x1, half), f2 = PointBoxDistanceSquared(p + d * x2, half);
    // Each round keeps 0.618 of the interval, so 40 leave about 4e-9 of it, finer than float
    // precision near 1.
    for (int i = 0; i < 40; ++i) {
        // By convexity the minimum can't lie beyond the worse probe, so that end is cut off.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kGolden * (hi - lo);
            f1 = PointBoxDistanceSquared(p + d * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kGolden * (hi - lo);
            f2 = PointBoxDistanceSquared(p + d * x2, half);
        }
    }
    const float t = 0.5f * (lo + hi);
    // The ends may be nearer than an interior point when the minimum sits on a flat stretch.
    const float ft = PointBoxDistanceSquared(p + d * t, half);
    const float f0 = PointBoxDistanceSquared(p, half);
    const float fq = PointBoxDistanceSquared(q, half);
    if (f0 <= ft && f0 <= fq) return 0.0f;
    if (fq <= ft) return 1.0f;
    return t;
}

// Boxes are apart exactly when some axis separates their projections. The candidates are the three
// face axes of each box and the nine cross products of their edges; the first gap found ends the
// test.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation);
    const glm::mat3 rb = glm::mat3_cast(b.rotation);
    const glm::vec3 t0 = b.a - a.a;
    // The centre offset in a's frame, so that r, which holds b's axes in that frame, serves all
    // the projections below.
    const glm::vec3 t(glm::dot(t0, ra[0]), glm::dot(t0, ra[1]), glm::dot(t0, ra[2]));
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            // Nearly parallel edges have a cross product close to zero, where rounding alone could
            // look like a gap. The padding tips such cases towards overlap.
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    }
    const glm::vec3& ha = a.halfExtents;
    const glm::vec3& hb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb2 = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (std::abs(t[i]) > ha[i] + rb2) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra2 = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(dist) > ra2 + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so only the
        // other two half extents of each box count. It isn't normalised, as both sides of the
        // comparison scale with its length.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra2 = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const float rb2 = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(dist) > ra2 + rb2) return false;
        }
    }
    return true;
}

}  // namespace

void ShapeTests::Bounds(const WorldShape& s, glm::vec3& min, glm::vec3& max) {
    if (s.kind == ShapeKind::Box) {
        const glm::mat3 rot = glm::mat3_cast(s.rotation);
        // Sums how far each rotated half axis reaches along the world axes. A box with half
        // extents of 1, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x.
        glm::vec3 extent(0.0f);
        for (int axis = 0; axis < 3; ++axis)
            extent += glm::abs(rot[axis]) * s.halfExtents[axis];
        min = s.a - extent;
        max = s.a + extent;
        return;
    }
    const glm::vec3 end = SegmentEnd(s);
    min = glm::min(s.a, end) - glm::vec3(s.radius);
    max = glm::max(s.a, end) + glm::vec3(s.radius);
}

// Minimises the distance over both segment parameters, s on the first and t on the second, each
// held to 0..1. Segments shorter than about 0.001 are treated as points, which also keeps the
// divisions by a and e away from zero.
void ShapeTests::ClosestSegmentPoints(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                      const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0.0f;
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many s are equally good, so the
            // start is taken and t follows from it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point to an end of its segment, so s is solved again for
            // that end.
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

bool ShapeTests::Overlap(const WorldShape& first, const WorldShape& second) {
    if (IsRound(first) && IsRound(second)) {
        glm::vec3 p, q;
        ClosestSegmentPoints(first.a, SegmentEnd(first), second.a, SegmentEnd(second), p, q);
        const float reach = first.radius + second.radius;
        // Comparing squares saves a root, and the equality lets touching shapes count.
        return glm::dot(p - q, p - q) <= reach * reach;
    }
    if (!IsRound(first) && !IsRound(second)) return BoxesOverlap(first, second);
    const WorldShape& round = IsRound(first) ? first : second;
    const WorldShape& box = IsRound(first) ? second : first;
    // Turning the segment into the box's frame preserves lengths, so the radius can be used
    // unchanged.
    const glm::quat toLocal = glm::inverse(box.rotation);
    const glm::vec3 p = toLocal * (round.a - box.a);
    const glm::vec3 q = toLocal * (SegmentEnd(round) - box.a);
    const float t = NearestSegmentParameterToBox(p, q, box.halfExtents);
    return PointBoxDistanceSquared(p + (q - p) * t, box.halfExtents) <= round.radius * round.radius;
}

float ShapeTests::CapsulePenetration(const glm::vec3& a, const glm::vec3& b, float radius,
                                     const WorldShape& other, glm::vec3& pushOut) {
    if (IsRound(other)) {
        glm::vec3 p, q;
        ClosestSegmentPoints(a, b, other.a, SegmentEnd(other), p, q);
        const glm::vec3 gap = p - q;
        const float distance = glm::length(gap);
        const float depth = radius + other.radius - distance;
        // `pushOut` is written only when the depth is positive; callers must check the result
        // before reading it.
        if (depth <= 0.0f) return 0.0f;
        if (distance > kEpsilon) {
            pushOut = gap / distance;
        } else {
            // Axes cross: push sideways, away from the other's centre if that is defined.
            glm::vec3 side = 0.5f * (a + b) - 0.5f * (other.a + SegmentEnd(other));
            side.y = 0.0f;
            pushOut = glm::dot(side, side) > kEpsilon ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
        }
        return depth;
    }
    const glm::quat toLocal = glm::inverse(other.rotation);
    const glm::vec3 p = toLocal * (a - other.a);
    const glm::vec3 q = toLocal * (b - other.a);
    const glm::vec3& half = other.halfExtents;
    const glm::vec3 nearest = p + (q - p) * NearestSegmentParameterToBox(p, q, half);
    const glm::vec3 onBox = glm::clamp(nearest, -half, half);
    const glm::vec3 gap = nearest - onBox;
    const float distance = glm::length(gap);
    if (distance > kEpsilon) {
        // Mere touching gives 0 here, though Overlap counts it.
        if (distance >= radius) return 0.0f;
        pushOut = other.rotation * (gap / distance);
        return radius - distance;
    }
    // The axis runs through the box: leave by the nearest face.
    int axis = 0;
    // The room left to the face on each axis; the smallest gives the shortest way out. With half
    // extents of 1 and a point at (0.9, 0.2, 0), x wins with 0.1.
    float least = half[0] - std::abs(nearest[0]);
    for (int i = 1; i < 3; ++i) {
        const float room = half[i] - std::abs(nearest[i]);
        if (room < least) {
            least = room;
            axis = i;
        }
    }
    glm::vec3 normal(0.0f);
    // A point exactly in the middle leaves on the positive side, so the normal is never zero.
    normal[axis] = nearest[axis] >= 0.0f ? 1.0f : -1.0f;
    pushOut = other.rotation * normal;
    // The axis must first reach the face and then clear it by the radius: 0.1 of room and a radius
    // of 0.5 give 0.6.
    return radius + least;
}

}  // namespace engine
