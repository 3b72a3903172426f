#include "platform/physics/RayShapes.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

enum class Ray { Misses, StartsInside, Enters };

using Vec = glm::dvec3;
constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr double kParallel = 1e-12;  // direction component treated as zero

// Everything below works in the shape's own frame, direction of unit length,
// in double: grazing hits take the root of a small difference of large squares.

Ray enterBox(const Vec& o, const Vec& d, const Vec& half, double& t, int& axis) {
    double near = -kNone;
    double far = kNone;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < kParallel) {
            if (std::abs(o[i]) > half[i]) return Ray::Misses;
            continue;
        }
        double t1 = (-half[i] - o[i]) / d[i];
        double t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = i;
        }
        far = std::min(far, t2);
        if (near > far) return Ray::Misses;
    }
    if (far < 0.0) return Ray::Misses;
    if (near <= 0.0) return Ray::StartsInside;
    t = near;
    return Ray::Enters;
}

Vec faceNormal(const Vec& d, int axis) {
    Vec n(0.0);
    n[axis] = d[axis] > 0.0 ? -1.0 : 1.0;
    return n;
}

// o relative to the centre.
Ray enterSphere(const Vec& o, const Vec& d, double radius, double& t) {
    if (glm::dot(o, o) <= radius * radius) return Ray::StartsInside;
    const double b = glm::dot(o, d);
    if (b >= 0.0) return Ray::Misses;  // outside and heading away
    const Vec passing = o - d * b;     // nearest approach to the centre
    const double disc = radius * radius - glm::dot(passing, passing);
    if (disc < 0.0) return Ray::Misses;
    t = -b - std::sqrt(disc);
    return Ray::Enters;
}

// The side of a cylinder around `axis`, from -halfLength to +halfLength along
// it, entered from outside.
bool enterCylinderSide(const Vec& o, const Vec& d, double radius, double halfLength, int axis, double& t,
                       Vec& normal) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const double a = d[u] * d[u] + d[v] * d[v];
    if (a <= kParallel) return false;
    const double b = o[u] * d[u] + o[v] * d[v];
    const double pu = o[u] - d[u] * b / a;  // nearest approach to the axis
    const double pv = o[v] - d[v] * b / a;
    const double disc = a * (radius * radius - pu * pu - pv * pv);
    if (disc < 0.0) return false;
    const double side = (-b - std::sqrt(disc)) / a;
    const Vec p = o + d * side;
    if (side < 0.0 || std::abs(p[axis]) > halfLength) return false;
    t = side;
    normal = p;
    normal[axis] = 0.0;
    normal /= radius;
    return true;
}

// Keeps the nearer of the best so far and a sphere at `centre`.
void nearerSphere(const Vec& o, const Vec& d, const Vec& centre, double radius, double& best, Vec& normal) {
    double t = 0.0;
    if (enterSphere(o - centre, d, radius, t) == Ray::Enters && t < best) {
        best = t;
        normal = (o + d * t - centre) / radius;
    }
}

// A capsule whose segment runs from -halfLength to +halfLength along `axis`.
Ray enterCapsule(const Vec& o, const Vec& d, double radius, double halfLength, int axis, double& t,
                 Vec& normal) {
    Vec nearest(0.0);
    nearest[axis] = std::clamp(o[axis], -halfLength, halfLength);
    if (glm::dot(o - nearest, o - nearest) <= radius * radius) return Ray::StartsInside;

    double best = kNone;
    double side = 0.0;
    if (enterCylinderSide(o, d, radius, halfLength, axis, side, normal)) best = side;
    for (const double end : {-halfLength, halfLength}) {
        Vec centre(0.0);
        centre[axis] = end;
        nearerSphere(o, d, centre, radius, best, normal);
    }
    if (best == kNone) return Ray::Misses;
    t = best;
    return Ray::Enters;
}

// A box whose edges and corners are rounded by `margin`: the points within
// `margin` of the inner box. Faces are the plain box's.
Ray enterRoundedBox(const Vec& o, const Vec& d, const Vec& half, double margin, double& t,
                    Vec& normal) {
    const Vec inner = half - Vec(margin);
    int axis = -1;
    const Ray outer = enterBox(o, d, half, t, axis);
    if (outer == Ray::Misses) return Ray::Misses;
    if (outer == Ray::Enters) {
        const Vec p = o + d * t;
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        if (std::abs(p[u]) <= inner[u] && std::abs(p[v]) <= inner[v]) {
            normal = faceNormal(d, axis);
            return Ray::Enters;
        }
    }
    // Near an edge or corner, or starting inside the plain box.
    Vec outside(0.0);
    for (int i = 0; i < 3; ++i) outside[i] = std::max(std::abs(o[i]) - inner[i], 0.0);
    if (glm::dot(outside, outside) <= margin * margin) return Ray::StartsInside;

    // The union of three slabs (the inner box grown along one axis), twelve
    // edge cylinders and eight corner spheres: the nearest entry of any.
    double best = kNone;
    for (int i = 0; i < 3; ++i) {
        Vec slab = inner;
        slab[i] = half[i];
        double face = 0.0;
        int faceAxis = -1;
        if (enterBox(o, d, slab, face, faceAxis) == Ray::Enters && face < best) {
            best = face;
            normal = faceNormal(d, faceAxis);
        }
        const int u = (i + 1) % 3;
        const int v = (i + 2) % 3;
        for (const double su : {-1.0, 1.0})
            for (const double sv : {-1.0, 1.0}) {
                Vec edge(0.0);
                edge[u] = su * inner[u];
                edge[v] = sv * inner[v];
                double along = 0.0;
                Vec n;
                if (enterCylinderSide(o - edge, d, margin, inner[i], i, along, n) && along < best) {
                    best = along;
                    normal = n;
                }
            }
    }
    for (int corner = 0; corner < 8; ++corner)
        nearerSphere(o, d,
                     Vec((corner & 1) ? inner.x : -inner.x, (corner & 2) ? inner.y : -inner.y,
                         (corner & 4) ? inner.z : -inner.z),
                     margin, best, normal);
    if (best == kNone) return Ray::Misses;
    t = best;
    return Ray::Enters;
}

}  // namespace

bool rayEntersShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                    const btVector3& direction, btScalar maxDistance, ShapeHit& hit) {
    const btVector3 localOrigin = pose.invXform(origin);
    const btVector3 localDirection = direction * pose.getBasis();  // into the shape's frame
    const Vec o(localOrigin.x(), localOrigin.y(), localOrigin.z());
    const Vec d = glm::normalize(Vec(localDirection.x(), localDirection.y(), localDirection.z()));
    double t = 0.0;
    Vec normal(0.0);
    Ray ray = Ray::Misses;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3& half = box.getHalfExtentsWithMargin();
            ray = enterRoundedBox(o, d, Vec(half.x(), half.y(), half.z()), box.getMargin(), t, normal);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const double radius = static_cast<const btSphereShape&>(shape).getRadius();
            ray = enterSphere(o, d, radius, t);
            normal = (o + d * t) / radius;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            ray = enterCapsule(o, d, capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis(), t, normal);
            break;
        }
        default:
            return false;
    }
    if (ray != Ray::Enters || t > maxDistance) return false;
    hit.distance = static_cast<btScalar>(t);
    normal = glm::normalize(normal);
    hit.normal = pose.getBasis() * btVector3(btScalar(normal.x), btScalar(normal.y), btScalar(normal.z));
    return true;
}

}  // namespace engine
