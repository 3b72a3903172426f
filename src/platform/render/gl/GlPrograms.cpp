#include "platform/render/gl/GlPrograms.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace engine::render::gl {

namespace {

// Sources in the subset GLSL 3.30 and GLSL ES 3.00 share; the version line,
// the default precision and the fog switch go in front at load.
//
// The world is lit and fogged per vertex where that is exact: the sun on a
// flat face is the same at every pixel, and the vector to the eye is linear
// across a triangle, so only its squared length (the fog's argument) is left
// per pixel. Per-pixel work is what a software rasterizer pays for. Round
// shapes keep their light per pixel (per vertex it shows their facets); they
// are small on screen.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
#ifdef ROUND
out vec3 vNormal;
out vec3 vColor;
#else
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform float uTileMetres;
out vec3 vLit;
out vec2 vUv;
flat out float vLayer;
#endif
#ifdef FOG
uniform vec3 uCameraPosition;
out vec3 vFromEye;
#endif
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // For a rotation times a scale, dividing by the squared axis lengths
    // gives the normal's direction without an inverse.
    mat3 m = mat3(iModel);
    vec3 axisLength2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 normal = m * (aNormal / max(axisLength2, vec3(1e-12)));
#ifdef ROUND
    vNormal = normal;
    vColor = iColor.rgb;
#else
    float diffuse = max(dot(normalize(normal), -uLightDirection), 0.0);
    vLit = iColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);
    // The face's texture coordinates are the world position in metres along
    // the piece's own axes: aligned with its edges however it is turned, and
    // running on from one piece to the next in line with it, at any size.
    vec3 ax = normalize(m[0]), ay = normalize(m[1]), az = normalize(m[2]);
    vec3 along = vec3(dot(world.xyz, ax), dot(world.xyz, ay), dot(world.xyz, az));
    vec3 facing = abs(aNormal);
    vec2 metres = facing.x > 0.5 ? along.zy : (facing.y > 0.5 ? along.xz : along.xy);
    vUv = metres / uTileMetres;
    vLayer = iColor.a;
#endif
#ifdef FOG
    vFromEye = world.xyz - uCameraPosition;
#endif
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kWorldFragment = R"(
#ifdef ROUND
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
#else
in vec3 vLit;
in vec2 vUv;
flat in float vLayer;  // the surface's layer plus one; 0: the colour alone
uniform sampler2DArray uSurfaces;
#endif
#ifdef FOG
in vec3 vFromEye;
uniform vec3 uFogColor;
uniform float uFogDensity2;  // the density squared: exp(-(density * distance)^2) needs no square root
#endif
uniform vec3 uTint;        // full-screen see-through panels over the world, folded in
uniform vec3 uTintOffset;
out vec4 fragColor;
void main() {
#ifdef ROUND
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColor * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);
#else
    vec3 lit = vLit;
    // One fetch, from the nearest mip: mid-grey is the colour unchanged.
    if (vLayer > 0.5) lit *= 2.0 * texture(uSurfaces, vec3(vUv, vLayer - 1.0)).rgb;
#endif
#ifdef FOG
    lit = mix(uFogColor, lit, exp(-uFogDensity2 * dot(vFromEye, vFromEye)));
#endif
    fragColor = vec4(lit * uTint + uTintOffset, 1.0);
}
)";

// The sky at the far plane, drawn after the world so that only the pixels
// nothing covers are shaded. The eye's ray through a pixel is linear across
// the screen, so it comes from the vertices (uRayBasis: the camera's turn
// times the view's half extents). The gradient and the glow change slowly
// across the view: a grid of cells over the screen has them worked out at
// its corners (SKY_GRID), and its pixels only take the colour between. The
// sun's disc has a sharp edge: a small patch over it is worked out per pixel.
constexpr const char* kSkyColour = R"(
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uTowardsSun;
uniform vec3 uSun;
uniform vec3 uTint;
uniform vec3 uTintOffset;
// The disc: the cosine of its angular radius (about 2.5 degrees), its edge
// softened over kDiscEdge; the glow round it fades out at kGlowCos (about
// 25 degrees). No pow, no smoothstep: the patch is shaded per pixel.
const float kDiscCos = 0.99905;
const float kDiscEdge = 1.0 / 0.00025;
const float kGlowCos = 0.906;
const float kGlowShare = 0.45;
vec3 skyColour(vec3 ray) {
    float toEye = inversesqrt(dot(ray, ray));
    float up = clamp(ray.y * toEye, 0.0, 1.0);
    float s = dot(ray, uTowardsSun) * toEye;
    vec3 sky = mix(uHorizon, uZenith, up * (2.0 - up));  // deepens fast above the horizon, slowly overhead
    float glow = max(s - kGlowCos, 0.0) / (1.0 - kGlowCos);
    float sun = kGlowShare * glow * glow * glow;
#ifndef SKY_GRID
    sun += clamp((s - kDiscCos) * kDiscEdge, 0.0, 1.0);
#endif
    sky = mix(sky, uSun, min(sun, 1.0));
    return sky * uTint + uTintOffset;
}
)";

// SKY_GRID: SKY_COLUMNS x SKY_ROWS cells of two triangles each, from the
// vertex ids alone. Otherwise the sun's patch: a strip of four corners
// between uPatch.xy and uPatch.zw (window coordinates, -1..1).
constexpr const char* kSkyVertex = R"(
uniform mat3 uRayBasis;
#ifdef SKY_GRID
out vec3 vColour;
const int kCorner[6] = int[6](0, 1, 2, 2, 1, 3);
#else
uniform vec4 uPatch;
out vec3 vRay;
#endif
void main() {
#ifdef SKY_GRID
    int cell = gl_VertexID / 6, corner = kCorner[gl_VertexID % 6];
    ivec2 at = ivec2(cell % SKY_COLUMNS + (corner & 1), cell / SKY_COLUMNS + (corner >> 1));
    vec2 corner2 = vec2(at) / vec2(SKY_COLUMNS, SKY_ROWS) * 2.0 - 1.0;
    vColour = skyColour(uRayBasis * vec3(corner2, 1.0));
#else
    vec2 corner2 = mix(uPatch.xy, uPatch.zw, vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)));
    vRay = uRayBasis * vec3(corner2, 1.0);
#endif
    gl_Position = vec4(corner2, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
#ifdef SKY_GRID
in vec3 vColour;
#else
in vec3 vRay;
#endif
out vec4 fragColor;
void main() {
#ifdef SKY_GRID
    fragColor = vec4(vColour, 1.0);
#else
    fragColor = vec4(skyColour(vRay), 1.0);
#endif
}
)";

// A UI quad's depth is its place in the submission order, the last nearest,
// all of them in front of the world (which the backend draws behind
// uUiDepth): depth-tested, a quad hides what was submitted before it.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aOffset;
uniform vec2 uViewport;
uniform float uQuadCount;
uniform float uUiDepth;  // the window depth where the world begins
out vec4 vColor;
out vec3 vOffset;
#ifndef FLAT
uniform sampler2D uAtlas;
out vec2 vUv;
#endif
void main() {
#ifndef FLAT
    // UVs are in texels, so a grown atlas leaves them valid.
    vUv = aUv / vec2(textureSize(uAtlas, 0));
#endif
    vColor = aColor;
    vOffset = aOffset;
    float order = float(gl_VertexID / 4) + 1.0;  // four vertices a quad
    float depth = uUiDepth * (1.0 - order / (uQuadCount + 1.0));
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
}
)";

// FLAT: the opaque quads of one colour, no texel to fetch and nothing to blend.
constexpr const char* kUiFragment = R"(
in vec4 vColor;
in vec3 vOffset;
out vec4 fragColor;
#ifdef FLAT
void main() {
    fragColor = vec4(vColor.rgb + vOffset, vColor.a);
}
#else
in vec2 vUv;
uniform sampler2D uAtlas;
void main() {
    vec4 c = vColor * texture(uAtlas, vUv);
    fragColor = vec4(c.rgb + vOffset, c.a);
}
#endif
)";

std::string preamble(Dialect dialect, bool fog = false, bool round = false, bool flat = false) {
    std::string s = dialect == Dialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2DArray;\n"
                                              : "#version 330 core\n";
    if (fog) s += "#define FOG 1\n";
    if (round) s += "#define ROUND 1\n";
    if (flat) s += "#define FLAT 1\n";
    return s;
}

GLuint compile(GLenum type, const std::string& preamble, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* parts[] = {preamble.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const std::string& preamble, const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, preamble, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, preamble, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = log.data();
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

std::optional<Dialect> dialectFor(bool desktopGl, int version) {
    constexpr int kDesktopLeast = 33, kEsLeast = 30;
    if (desktopGl) return version >= kDesktopLeast ? std::optional(Dialect::Glsl330) : std::nullopt;
    return version >= kEsLeast ? std::optional(Dialect::Es300) : std::nullopt;
}

WorldProgram buildWorldProgram(Dialect dialect, WorldLook look, std::string& error) {
    WorldProgram p;
    p.id = link(preamble(dialect, look.fog, look.round), kWorldVertex, kWorldFragment, error);
    if (!p.id) return p;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogDensity2 = glGetUniformLocation(p.id, "uFogDensity2");
    p.tint = glGetUniformLocation(p.id, "uTint");
    p.tintOffset = glGetUniformLocation(p.id, "uTintOffset");
    p.surfaces = glGetUniformLocation(p.id, "uSurfaces");
    p.tileMetres = glGetUniformLocation(p.id, "uTileMetres");
    return p;
}

SkyProgram buildSkyProgram(Dialect dialect, std::string& error, SkyPart part) {
    SkyProgram p;
    std::string defines = preamble(dialect);
    if (part == SkyPart::Grid)
        defines += "#define SKY_GRID 1\n#define SKY_COLUMNS " + std::to_string(kSkyGridColumns) + "\n#define SKY_ROWS " +
                   std::to_string(kSkyGridRows) + "\n";
    const std::string vertex = std::string(kSkyColour) + kSkyVertex;
    // The grid's fragments only take their colour; the patch's work it out.
    const std::string fragment = part == SkyPart::Grid ? std::string(kSkyFragment) : std::string(kSkyColour) + kSkyFragment;
    p.id = link(defines, vertex.c_str(), fragment.c_str(), error);
    if (!p.id) return p;
    p.rayBasis = glGetUniformLocation(p.id, "uRayBasis");
    p.horizon = glGetUniformLocation(p.id, "uHorizon");
    p.zenith = glGetUniformLocation(p.id, "uZenith");
    p.towardsSun = glGetUniformLocation(p.id, "uTowardsSun");
    p.sun = glGetUniformLocation(p.id, "uSun");
    p.tint = glGetUniformLocation(p.id, "uTint");
    p.tintOffset = glGetUniformLocation(p.id, "uTintOffset");
    p.patch = glGetUniformLocation(p.id, "uPatch");
    return p;
}

unsigned linkProgram(Dialect dialect, const char* vertex, const char* fragment, std::string& error, bool fog) {
    return link(preamble(dialect, fog), vertex, fragment, error);
}

UiProgram buildUiProgram(Dialect dialect, bool flat, std::string& error) {
    UiProgram p;
    p.id = link(preamble(dialect, false, false, flat), kUiVertex, kUiFragment, error);
    if (!p.id) return p;
    p.viewport = glGetUniformLocation(p.id, "uViewport");
    p.quadCount = glGetUniformLocation(p.id, "uQuadCount");
    p.uiDepth = glGetUniformLocation(p.id, "uUiDepth");
    p.atlas = glGetUniformLocation(p.id, "uAtlas");
    return p;
}

}  // namespace engine::render::gl
