#pragma once
// What a solid looks like close up: a small tileable texture the renderer
// lays over the solid's colour. Plain is the colour alone (characters,
// markers, anything that is not built of a material).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::render {

enum class Surface : std::uint8_t { Plain, Sand, Grass, Concrete, Brick, Metal, Wood };

// The textured surfaces, in the order of their layers in the renderer's texture.
inline constexpr std::array<Surface, 6> kTexturedSurfaces{Surface::Sand,  Surface::Grass, Surface::Concrete,
                                                          Surface::Brick, Surface::Metal, Surface::Wood};

// The names the level files use.
inline constexpr std::array<std::pair<std::string_view, Surface>, 7> kSurfaceNames{{
    {"plain", Surface::Plain},
    {"sand", Surface::Sand},
    {"grass", Surface::Grass},
    {"concrete", Surface::Concrete},
    {"brick", Surface::Brick},
    {"metal", Surface::Metal},
    {"wood", Surface::Wood},
}};

// The layer a textured surface takes, plus one: 0 is plain.
constexpr int surfaceLayer(Surface s) { return static_cast<int>(s); }

}  // namespace engine::render
