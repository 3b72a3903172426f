#pragma once
// The two shader programs: lit, fogged world instances, and the UI.
// Attribute locations are fixed here and used by the vertex array setup.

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
}  // namespace attrib

struct WorldProgram {
    unsigned id = 0;
    int viewProjection = -1, lightDirection = -1, ambient = -1, cameraPosition = -1;
    int fog = -1, fogColor = -1, fogDensity = -1;
};

struct UiProgram {
    unsigned id = 0;
    int viewport = -1, atlas = -1;
};

// Zero id and the compiler's log in `error` when a program does not build.
WorldProgram buildWorldProgram(std::string& error);
UiProgram buildUiProgram(std::string& error);
// Any other program from its two sources: zero and the log in `error` when it does not build.
unsigned linkProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace engine::render::gl
