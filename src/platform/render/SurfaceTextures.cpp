#include "platform/render/SurfaceTextures.h"

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <numbers>

namespace engine::render {

namespace {

constexpr int N = kSurfaceTextureSize;

// A well-mixed 32-bit hash, so the noise is the same on every machine.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float random01(int x, int y, std::uint32_t seed) {
    return static_cast<float>(hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) >> 8) /
           static_cast<float>(1u << 24);
}

int wrap(int v, int period) { return ((v % period) + period) % period; }

// Smooth value noise on a lattice of cellsX by cellsY cells a tile, wrapping
// at the tile's edge (the lattice repeats exactly there). Unequal counts
// stretch it: brushed metal, wood fibre.
float valueNoise(float x, float y, int cellsX, int cellsY, std::uint32_t seed) {
    const float fx = x * static_cast<float>(cellsX) / N, fy = y * static_cast<float>(cellsY) / N;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    auto at = [&](int dx, int dy) { return random01(wrap(ix + dx, cellsX), wrap(iy + dy, cellsY), seed); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), sx), glm::mix(at(0, 1), at(1, 1), sx), sy);
}
float valueNoise(float x, float y, int cells, std::uint32_t seed) { return valueNoise(x, y, cells, cells, seed); }

// Octaves of value noise from `cells` up, each twice as fine and half as strong; 0..1.
float fractalNoise(float x, float y, int cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.0f, amplitude = 1.0f;
    for (int o = 0; o < octaves && cells <= N; ++o, cells *= 2, amplitude *= 0.5f) {
        sum += amplitude * valueNoise(x, y, cells, seed + static_cast<std::uint32_t>(o));
        weight += amplitude;
    }
    return sum / weight;
}

// A wave that repeats `times` across the tile.
float wave(float v, int times) {
    return std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(times) * v / N);
}

// Each maker gives a texel's brightness about 1 (the solid's own colour) and
// a slight tint; the texture stores half of it, so mid-grey means unchanged.
glm::vec3 sand(int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float grain = random01(x, y, 11) - 0.5f;
    const float dunes = fractalNoise(fx, fy, 4, 3, 12) - 0.5f;
    const float ripples = wave(fx + 6.0f * (fractalNoise(fx, fy, 4, 1, 13) - 0.5f) * 8.0f, 8);
    return glm::vec3(1.0f + 0.12f * grain + 0.25f * dunes + 0.05f * ripples) * glm::vec3(1.03f, 1.0f, 0.96f);
}

glm::vec3 grass(int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float blades = fractalNoise(fx, fy, 32, 2, 21) - 0.5f;
    const float patches = fractalNoise(fx, fy, 4, 3, 22) - 0.5f;
    const float speck = random01(x, y, 23) - 0.5f;
    const float b = 1.0f + 0.35f * blades + 0.3f * patches + 0.12f * speck;
    // Dry patches go a little yellow.
    return glm::vec3(b) * glm::vec3(1.0f + 0.15f * patches, 1.0f, 1.0f - 0.1f * patches);
}

glm::vec3 concrete(int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float stains = fractalNoise(fx, fy, 2, 4, 31) - 0.5f;
    const float speck = random01(x, y, 32) - 0.5f;
    // A pour joint across the tile every metre.
    const bool joint = x % (N / 2) == 0 || y % (N / 2) == 0;
    return glm::vec3((1.0f + 0.22f * stains + 0.1f * speck) * (joint ? 0.72f : 1.0f));
}

glm::vec3 brick(int x, int y) {
    constexpr int kRow = N / 8, kLength = N / 4;  // a quarter metre high, half a metre long
    const int row = y / kRow;
    const int shifted = x + (row % 2) * (kLength / 2);
    const int column = shifted / kLength;
    const bool mortar = y % kRow == 0 || wrap(shifted, kLength) == 0;
    if (mortar) return glm::vec3(1.25f, 1.22f, 1.15f) * (0.95f + 0.1f * random01(x, y, 41));
    const float own = random01(wrap(column, N / kLength), row, 42) - 0.5f;  // each brick its own firing
    const float rough = fractalNoise(static_cast<float>(x), static_cast<float>(y), 16, 2, 43) - 0.5f;
    return glm::vec3(0.92f + 0.25f * own + 0.18f * rough);
}

glm::vec3 metal(int x, int y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Brushed: noise stretched along x.
    const float brushed = valueNoise(fx, fy, 8, 64, 51) - 0.5f;
    const float dents = fractalNoise(fx, fy, 4, 2, 52) - 0.5f;
    constexpr int kPanel = N / 2;
    const int px = x % kPanel, py = y % kPanel;
    const bool seam = px == 0 || py == 0;
    const bool rivet = (px == 3 || px == kPanel - 3) && (py == 3 || py == kPanel - 3);
    float b = 1.0f + 0.12f * brushed + 0.12f * dents;
    if (seam) b *= 0.6f;
    if (rivet) b *= 1.3f;
    return glm::vec3(b);
}

glm::vec3 wood(int x, int y) {
    constexpr int kPlank = N / 4;  // planks half a metre wide, running along y
    const int plank = x / kPlank;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float own = random01(plank, 0, 61) - 0.5f;
    const float grain = wave(fx * 3.0f + 10.0f * valueNoise(fx, fy, 4, 62 + static_cast<std::uint32_t>(plank)), 4);
    const float fibre = valueNoise(fx, fy, 64, 8, 63) - 0.5f;
    float b = 1.0f + 0.2f * own + 0.08f * grain + 0.14f * fibre;
    if (x % kPlank == 0) b *= 0.55f;  // the gap between planks
    return glm::vec3(b) * glm::vec3(1.04f, 1.0f, 0.95f);
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<std::uint8_t> surfaceTexture(Surface surface) {
    glm::vec3 (*make)(int, int) = nullptr;
    switch (surface) {
        case Surface::Plain: return {};
        case Surface::Sand: make = sand; break;
        case Surface::Grass: make = grass; break;
        case Surface::Concrete: make = concrete; break;
        case Surface::Brick: make = brick; break;
        case Surface::Metal: make = metal; break;
        case Surface::Wood: make = wood; break;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(N * N * 4));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const glm::vec3 c = make(x, y) * 0.5f;
            std::uint8_t* t = &rgba[static_cast<std::size_t>((y * N + x) * 4)];
            t[0] = toByte(c.r);
            t[1] = toByte(c.g);
            t[2] = toByte(c.b);
            t[3] = 255;
        }
    return rgba;
}

}  // namespace engine::render
