#include "platform/render/gl/GlPrograms.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::render::gl {

namespace {

constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // For a rotation times a scale, dividing by the squared axis lengths
    // gives the normal's direction without an inverse.
    mat3 m = mat3(iModel);
    vec3 axisLength2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(axisLength2, vec3(1e-12)));
    vWorld = world.xyz;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kWorldFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + (vec3(1.0) - uAmbient) * diffuse);
    if (uFog) {
        float d = uFogDensity * length(vWorld - uCameraPosition);
        lit = mix(uFogColor, lit, exp(-d * d));
    }
    fragColor = vec4(lit, 1.0);
}
)";

constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    // UVs are in texels, so a grown atlas leaves them valid.
    fragColor = vColor * texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0)));
}
)";

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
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

GLuint link(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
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

WorldProgram buildWorldProgram(std::string& error) {
    WorldProgram p;
    p.id = link(kWorldVertex, kWorldFragment, error);
    if (!p.id) return p;
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.lightDirection = glGetUniformLocation(p.id, "uLightDirection");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.cameraPosition = glGetUniformLocation(p.id, "uCameraPosition");
    p.fog = glGetUniformLocation(p.id, "uFog");
    p.fogColor = glGetUniformLocation(p.id, "uFogColor");
    p.fogDensity = glGetUniformLocation(p.id, "uFogDensity");
    return p;
}

unsigned linkProgram(const char* vertex, const char* fragment, std::string& error) {
    return link(vertex, fragment, error);
}

UiProgram buildUiProgram(std::string& error) {
    UiProgram p;
    p.id = link(kUiVertex, kUiFragment, error);
    if (!p.id) return p;
    p.viewport = glGetUniformLocation(p.id, "uViewport");
    p.atlas = glGetUniformLocation(p.id, "uAtlas");
    return p;
}

}  // namespace engine::render::gl
