#pragma once
// RenderFrame: everything a backend needs to draw one frame, as plain values.
//
// FrameBuilder fills it once per frame by walking the world; a backend
// consumes it without ever seeing a node. Nothing in it points into the
// scene, so a frame can be kept, compared and tested on its own.
//
// Coordinates: world instances are in metres; UI vertices are in window
// pixels, origin bottom-left; UVs are in atlas texels (the shader divides by
// the atlas size, so growing the atlas never invalidates them).

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine::render {

struct Model;

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;      // metres
};

// The sky behind the world when fog does not hide it: a gradient from the
// horizon up to the zenith, and the sun's disc.
struct SkyView {
    glm::vec3 horizon{0.0f};
    glm::vec3 zenith{0.0f};
    glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};  // unit
    glm::vec3 sun{1.0f};                     // the disc's colour
    // The box on screen (-1..1: min x, y, max x, y) that holds the disc,
    // shaded per pixel over the rest; none when the sun is out of view.
    std::optional<glm::vec4> sunPatch;
};

struct FogView {
    bool enabled = false;
    glm::vec3 color{0.5f};
    float density = 0.01f;  // per metre, squared exponential
};

// One static unit mesh. Capsules of different proportions need meshes of
// their own (scaling would squash the round ends): `capsuleRatio` is the
// diameter over the total height, quantised; 0 for the other shapes. Round
// shapes small on screen use a coarser mesh (`coarse`).
enum class MeshShape : std::uint8_t { Box, Sphere, Capsule, Plane };
struct MeshKey {
    MeshShape shape = MeshShape::Box;
    int capsuleRatio = 0;  // in steps of 1/kCapsuleRatioSteps
    bool coarse = false;
    bool operator==(const MeshKey&) const = default;
};
inline constexpr int kCapsuleRatioSteps = 64;
// Below this height on screen, in window pixels, a round shape's facets
// cannot be told apart from the detailed mesh's.
inline constexpr float kCoarseBelowPixels = 64.0f;
// Below half the pixels along each side the view is too coarse to aim by.
inline constexpr float kLeastRenderScale = 0.5f;

// Per-instance data as the GPU reads it: 80 bytes. The world is opaque, so
// the colour's alpha is free: it holds the surface's layer (surfaceLayer, 0
// for plain colour).
struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
};
static_assert(sizeof(Instance) == 80);

// Every instance of one mesh: one instanced draw.
struct InstanceBatch {
    MeshKey mesh;
    std::vector<Instance> instances;
};

// One posed model: its skin matrices are the model's joint count of
// RenderFrame::joints from firstJoint. 96 bytes, as the GPU reads it.
struct ModelInstance {
    glm::mat4 world{1.0f};
    glm::vec4 tint{1.0f};
    std::uint32_t firstJoint = 0;
    std::uint32_t pad[3]{};
};
static_assert(sizeof(ModelInstance) == 96);

// Every instance of one model: one instanced draw. The model is shared,
// read-only asset data, never a scene object.
struct ModelBatch {
    std::shared_ptr<const Model> model;
    std::vector<ModelInstance> instances;
};

// One corner of an effect's quad (a puff, a spark, a tracer, a muzzle flash),
// in world metres, already turned to face the view. `shape` runs -1..1 across
// the quad; the shader fades it out from the middle. The colour is
// premultiplied: its alpha is how much the sprite covers what is behind
// (0: it only adds light). 24 bytes.
struct EffectVertex {
    glm::vec3 position;
    glm::vec2 shape;
    std::uint32_t rgba;  // R in the lowest byte
};
static_assert(sizeof(EffectVertex) == 24);

struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    std::uint32_t rgba;        // R in the lowest byte
    std::uint32_t offset = 0;  // RGB added to the textured colour: the tint of see-through panels over it
};
static_assert(sizeof(UiVertex) == 24);

// Window pixels, origin bottom-left.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
};

// A run of indices drawn with one call. Adjacent commands with the same clip
// are merged; order is never changed, so submission order is hierarchy order.
// The opaque quads are not in them (RenderFrame::uiOpaqueIndices).
struct UiCommand {
    std::optional<ClipRect> clip;  // none: the whole window
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
};

// Texels of the atlas to (re)upload this frame, RGBA8, rows bottom to top
// as GL wants them.
struct TextureUpdate {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct RenderFrame {
    glm::ivec2 viewport{1280, 720};  // window pixels
    glm::vec3 clearColor{0.0f};

    std::optional<CameraView> camera;  // none: no 3D pass
    // The 3D pass is drawn at this share of the viewport along each side and
    // scaled up to it; the UI always at the viewport's own pixels.
    float renderScale = 1.0f;
    FogView fog;
    std::optional<SkyView> sky;  // none: the clear colour (fog's, or no camera)
    float farClip = 1000.0f;  // metres, from the camera
    glm::vec3 ambient{0.4f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // towards which the light shines
    std::vector<InstanceBatch> world;
    // Full-screen see-through panels of one colour are not drawn over
    // everything (on a software rasterizer that is a blended pass over every
    // pixel): what they make of what is under them is folded into it. The
    // world's colours become colour * worldTint + worldTintOffset; the clear
    // colour and the UI quads under them carry the same already.
    glm::vec3 worldTint{1.0f};
    glm::vec3 worldTintOffset{0.0f};
    std::vector<ModelBatch> models;
    std::vector<glm::mat4> joints;  // skin matrices of every model instance
    // Every effect of the frame, four vertices a quad, drawn in one call
    // after the models, depth-tested against them, blended in any order.
    std::vector<EffectVertex> effects;

    // Four vertices per quad, every quad in submission order (quad n's first
    // vertex is 4n); its place in that order decides what it covers.
    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<UiCommand> uiCommands;
    // Quads of one opaque colour with no clip, the last submitted first: drawn
    // before the world with depth, they hide from the world and from the
    // quads before them whatever they cover. One draw.
    std::vector<std::uint32_t> uiOpaqueIndices;

    glm::ivec2 atlasSize{0, 0};  // the size the atlas texture must have
    bool atlasResized = false;   // recreate the texture before the updates
    std::vector<TextureUpdate> textureUpdates;

    // The pixels the 3D pass is drawn at.
    glm::ivec2 scenePixels() const {
        const glm::vec2 scaled = glm::vec2(viewport) * renderScale;
        return glm::max(glm::ivec2(glm::round(scaled)), glm::ivec2(1));
    }

    int instanceCount() const {
        int n = 0;
        for (const auto& b : world) n += static_cast<int>(b.instances.size());
        return n + modelCount();
    }
    int modelCount() const {
        int n = 0;
        for (const auto& b : models) n += static_cast<int>(b.instances.size());
        return n;
    }
};

}  // namespace engine::render
