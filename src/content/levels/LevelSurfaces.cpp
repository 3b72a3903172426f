#include "content/levels/LevelSurfaces.h"

namespace content {

using engine::render::Surface;

namespace {

// Red over blue by more than this reads as earth, timber or fired clay;
// less as grey stone, steel or paint.
constexpr float kWarmth = 0.12f;

bool warm(const glm::vec3& c) { return c.r - c.b > kWarmth; }
bool green(const glm::vec3& c) { return c.g > c.r && c.g > c.b; }

// A box at most this tall is laid on the ground (a road, a field, a quay, a
// pond), not stood on it.
constexpr float kFloorHeight = 0.3f;  // metres

Surface groundLike(const glm::vec3& c) {
    if (green(c)) return Surface::Grass;
    return warm(c) ? Surface::Sand : Surface::Concrete;
}

}  // namespace

Surface surfaceOf(const Piece& piece) {
    if (piece.surface) return *piece.surface;
    const glm::vec3& c = piece.color;
    switch (piece.kind) {
        case PieceKind::Box:
            if (piece.size.y <= kFloorHeight) return groundLike(c);
            return warm(c) ? Surface::Wood : Surface::Metal;  // crates; containers, cars and machinery
        case PieceKind::Fan:
        case PieceKind::Truck: return Surface::Metal;
        case PieceKind::Cover: return warm(c) ? Surface::Wood : Surface::Concrete;
        case PieceKind::Wall:
        case PieceKind::Building:
        case PieceKind::House: return warm(c) ? Surface::Brick : Surface::Concrete;
        case PieceKind::Ramp:
        case PieceKind::Ledge: return Surface::Concrete;
    }
    return Surface::Concrete;
}

Surface groundSurfaceOf(const LevelData& level) {
    if (level.groundSurface) return *level.groundSurface;
    return groundLike(level.groundColor);
}

}  // namespace content
