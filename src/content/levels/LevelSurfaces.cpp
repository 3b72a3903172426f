#include "content/levels/LevelSurfaces.h"

namespace content {

using engine::render::Surface;

namespace {

// Red over blue by more than this reads as earth, timber or fired clay;
// less as grey stone, steel or paint.
constexpr float kWarmth = 0.12f;

bool warm(const glm::vec3& c) { return c.r - c.b > kWarmth; }
bool green(const glm::vec3& c) { return c.g > c.r && c.g > c.b; }

}  // namespace

Surface surfaceOf(const Piece& piece) {
    if (piece.surface) return *piece.surface;
    const glm::vec3& c = piece.color;
    switch (piece.kind) {
        // Containers, crates, cars and machinery: painted steel, whatever the paint.
        case PieceKind::Box:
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
    const glm::vec3& c = level.groundColor;
    if (green(c)) return Surface::Grass;
    return warm(c) ? Surface::Sand : Surface::Concrete;
}

}  // namespace content
