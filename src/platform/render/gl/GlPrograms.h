#pragma once
// The shader programs: lit world instances (with and without fog, flat or
// round shapes), and the UI. Attribute locations are fixed here and used by the vertex array setup.
// One source serves both GL dialects; the caller says which the context speaks.

#include <optional>
#include <string>

namespace engine::render::gl {

namespace attrib {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kModel = 2;  // a mat4: 2..5
inline constexpr unsigned kColor = 6;
inline constexpr unsigned kUiPosition = 0;
inline constexpr unsigned kUiUv = 1;
inline constexpr unsigned kUiColor = 2;
inline constexpr unsigned kUiOffset = 3;
}  // namespace attrib

enum class Dialect { Glsl330, Es300 };

// The dialect a context speaks, from what it is (desktop GL or ES) and its
// version (major * 10 + minor, as libepoxy gives it); none below 3.3 core or
// ES 3.0. Read from the context made, never from what was asked for: a
// driver may hand back another kind than requested.
std::optional<Dialect> dialectFor(bool desktopGl, int version);

struct WorldProgram {
    unsigned id = 0;
    int viewProjection = -1, lightDirection = -1, ambient = -1, cameraPosition = -1;
    int fogColor = -1, fogDensity2 = -1;  // -1 in the program without fog
    int tint = -1, tintOffset = -1;
    int surfaces = -1, tileMetres = -1;  // -1 in the round ones: they stay plain
};

struct SkyProgram {
    unsigned id = 0;
    int rayBasis = -1, horizon = -1, zenith = -1, towardsSun = -1, sun = -1, tint = -1, tintOffset = -1;
    int patch = -1;  // the sun's patch only
};

// The sky in two parts: a grid over the whole view, its colours worked out
// at the corners, and the sun's patch, worked out per pixel.
enum class SkyPart { Grid, SunPatch };
// Cells about 40 pixels square at 1280x720: the gradient and the glow
// between corners stay within a level of the exact colour.
inline constexpr int kSkyGridColumns = 32;
inline constexpr int kSkyGridRows = 18;
inline constexpr int kSkyGridVertices = kSkyGridColumns * kSkyGridRows * 6;

struct UiProgram {
    unsigned id = 0;
    int viewport = -1, quadCount = -1, uiDepth = -1, atlas = -1;  // no atlas in the flat one
};

// Zero id and the compiler's log in `error` when a program does not build.
// Which world program: fog on or off; round shapes (lit per pixel) or flat ones (per vertex).
struct WorldLook {
    bool fog = false;
    bool round = false;
};
WorldProgram buildWorldProgram(Dialect dialect, WorldLook look, std::string& error);
SkyProgram buildSkyProgram(Dialect dialect, std::string& error, SkyPart part = SkyPart::Grid);
// `flat`: for the opaque quads of one colour (no texture, no blending).
UiProgram buildUiProgram(Dialect dialect, bool flat, std::string& error);
// Any other program from its two sources, written without a version line (the
// dialect's preamble goes first, with FOG defined for the fogged variant): zero
// and the log in `error` when it does not build.
unsigned linkProgram(Dialect dialect, const char* vertex, const char* fragment, std::string& error, bool fog = false);

}  // namespace engine::render::gl
