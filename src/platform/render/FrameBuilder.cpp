/*
 * Turns the scene and its interface into one RenderFrame for each build call. The node tree is
 * walked first, filing primitives and models into batches and setting flashes, effects and blob
 * shadows aside; once the walk has found the camera, the batches are cut to its view and the rest
 * become quads. Interface rects follow in draw order. Translucent images that cover the window are
 * held back as veils and then folded into the colours of whatever lies under them, the world
 * included. Atlas updates are taken last, after the text layout has used the atlas.
 */
#include "platform/render/FrameBuilder.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectQuads.h"
#include "platform/render/Effects.h"
#include "platform/render/MuzzleFlash.h"
#include "platform/render/ModelView.h"
#include "platform/render/Pictures.h"
#include "platform/render/Primitive.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine::render {

namespace {

// Looks of a button's own image.
constexpr float kHeldDarken = 0.7f;
// Share of the way to the mean of the colour's channels: pure red (1, 0, 0) comes out as (0.5,
// 0.25, 0.25).
constexpr float kDisabledGreyMix = 0.75f;
constexpr float kDisabledFade = 0.5f;
// An input field's text, dark against its light background.
constexpr glm::vec4 kFieldTextColor{0.1f, 0.1f, 0.12f, 1.0f};
constexpr glm::vec4 kPlaceholderColor{0.45f, 0.45f, 0.5f, 1.0f};
constexpr float kFieldTextHeight = 0.5f;  // of the field's height
constexpr float kFieldPadding = 12.0f;    // reference pixels
constexpr float kCaretWidth = 2.0f;       // reference pixels

// Picks a shared unit mesh and sets the scale that brings it to the primitive's size. Primitives
// with equal keys share a batch, so sizes go into the scale and only a capsule's proportions into
// the key.
MeshKey meshFor(const Primitive& p, glm::vec3& unitScale) {
    switch (p.shape) {
        case PrimitiveShape::Box: unitScale = p.size; return {MeshShape::Box, 0};
        case PrimitiveShape::Sphere: unitScale = p.size; return {MeshShape::Sphere, 0};
        case PrimitiveShape::Plane:
            // Flat: its thickness must not flatten its normals.
            unitScale = {p.size.x, 1.0f, p.size.z};
            return {MeshShape::Plane, 0};
        case PrimitiveShape::Capsule: {
            // The mesh is one unit tall and `ratio` wide; the ends stay round.
            const float ratio = std::clamp(p.size.x / std::max(p.size.y, 1e-6f), 1.0f / kCapsuleRatioSteps, 1.0f);
            // Rounding to whole steps lets capsules of nearly equal proportions share a mesh. The
            // clamp above keeps this at 1 or more, so meshWidth is not zero in the divisions
            // below.
            const int steps = static_cast<int>(std::lround(ratio * kCapsuleRatioSteps));
            const float meshWidth = static_cast<float>(steps) / kCapsuleRatioSteps;
            // Takes out the mesh's own width. A capsule 0.5 wide and 2 tall has ratio 0.25; if
            // that is a whole step, x scales by 0.5 / 0.25 = 2, the same as the height, and the
            // ends stay round.
            unitScale = {p.size.x / meshWidth, p.size.y, p.size.z / meshWidth};
            return {MeshShape::Capsule, steps};
        }
    }
    // Reached only by a shape that no case names; unitScale then stays as the caller set it.
    return {};
}

// One depth-first pass over the node tree. It holds references to the frame and the builder's
// lists, so it must not outlive the call that makes it.
struct WorldWalk {
    RenderFrame& frame;
    std::vector<LitFlash>& flashes;
    std::vector<const Effects*>& effects;
    std::vector<BlobCaster>& blobs;
    double now = 0.0;
    // Scratch for bind poses, kept for the whole walk instead of made anew for each model.
    std::vector<glm::mat4> restJoints{};
    const SceneNode* cameraNode = nullptr;
    glm::mat4 cameraMatrix{1.0f};
    const Camera* camera = nullptr;

    // Returning before the children are reached means an inactive or dying node hides its whole
    // subtree.
    void visit(const SceneNode& node) {
        if (!node.activeSelf() || node.destroyRequested()) return;
        const glm::mat4 m = node.localToWorld();  // cached by the node while nothing above it moves
        for (const auto& c : node.components()) {
            if (!c->isActiveAndEnabled()) continue;
            // A component is gathered as one kind at most, but a node with several components adds
            // something for each. A flash keeps its node's origin and local -Z, the way its jet
            // will point.
            if (const auto* p = componentCast<Primitive>(c.get())) add(*p, m);
            else if (const auto* v = componentCast<ModelView>(c.get()); v && v->model) addModel(node, *v, m);
            else if (const auto* f = componentCast<MuzzleFlash>(c.get()); f && f->litAt(now))
                flashes.push_back({glm::vec3(m[3]), -glm::vec3(m[2]), f});
            else if (const auto* fx = componentCast<Effects>(c.get())) effects.push_back(fx);
            else if (const auto* b = componentCast<BlobShadow>(c.get())) blobs.push_back({m, b});
            else if (const auto* cam = componentCast<Camera>(c.get()); cam && !camera) {
                // The first active camera met, parents before children, wins: the test above needs
                // the pointer to be still null.
                camera = cam;
                cameraMatrix = m;
            }
        }
        for (const SceneNode* child : node.children()) visit(*child);
    }

    void addModel(const SceneNode& node, const ModelView& view, const glm::mat4& m) {
        const Model& model = *view.model;
        // The offset is applied in the node's own space, before the node turns and scales it. The
        // joint list's size is read here, before the code below appends to it, so it marks where
        // this instance's joints start.
        ModelInstance inst{m * glm::translate(glm::mat4(1.0f), view.offset), view.tint,
                           static_cast<std::uint32_t>(frame.joints.size())};
        const Animator* animator = node.getComponent<Animator>();
        // The animated pose is used only if it belongs to this same rig and has a matrix for every
        // joint. A shorter skin would leave the instance reading joints of the next one.
        if (animator && animator->rig == model.rig && animator->skin().size() == model.rig->joints.size()) {
            frame.joints.insert(frame.joints.end(), animator->skin().begin(), animator->skin().end());
        } else {
            // The bind pose.
            const Rig& rig = *model.rig;
            modelSpace(rig, rig.restPose(), restJoints);
            // Takes a vertex out of the bind pose and places it by the rest pose, giving one
            // matrix per joint just as the animated branch does.
            for (std::size_t j = 0; j < rig.joints.size(); ++j)
                frame.joints.push_back(restJoints[j] * rig.joints[j].inverseBind);
        }
        auto it = std::find_if(frame.models.begin(), frame.models.end(),
                               [&](const ModelBatch& b) { return b.model == view.model; });
        // Inserting may move the vector's storage, so the iterator is taken afresh from insert's
        // result.
        if (it == frame.models.end()) it = frame.models.insert(frame.models.end(), ModelBatch{view.model, {}});
        it->instances.push_back(inst);
    }

    void add(const Primitive& p, const glm::mat4& m) {
        glm::vec3 unitScale{1.0f};
        const MeshKey key = meshFor(p, unitScale);
        // Keys made by meshFor leave the coarse flag at its default; fitToView sets it later, when
        // distances are known.
        auto it = std::find_if(frame.world.begin(), frame.world.end(), [&](const auto& b) { return b.mesh == key; });
        if (it == frame.world.end()) it = frame.world.insert(frame.world.end(), InstanceBatch{key, {}});
        // The world is opaque: its alpha carries the surface instead.
        const glm::vec4 color(glm::vec3(p.color), static_cast<float>(surfaceLayer(p.surface)));
        // The unit scale stands on the right, so the shape is sized along its own axes before the
        // node's matrix turns and places it.
        it->instances.push_back({m * glm::scale(glm::mat4(1.0f), unitScale), color});
    }
};

// Drops the instances wholly outside the view (on a software renderer every
// vertex costs, and most of a level is behind or beside the player), and
// moves round shapes small on screen to their coarse mesh.
void fitToView(std::vector<InstanceBatch>& batches, const CameraView& view, float viewportHeight) {
    // The frustum's six planes from the matrix's rows, normals pointing in.
    const glm::mat4 t = glm::transpose(view.projection * view.view);
    // A point's clip x is t[0] dotted with it and its clip w is t[3] dotted with it. Being inside
    // the left edge means x >= -w, hence t[3] + t[0] >= 0; the other planes follow in the same
    // way.
    glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With unit normals a plane's value at a point is a distance in metres, which the tests below
    // compare with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    // Window pixels per metre at one metre away.
    const float pixelsPerMetre = 0.5f * viewportHeight / std::tan(glm::radians(view.fieldOfView) * 0.5f);

    // Held aside until the loop ends, since adding to batches during it could invalidate the
    // reference being worked on.
    std::vector<InstanceBatch> coarse;
    for (InstanceBatch& batch : batches) {
        const bool round = batch.mesh.shape == MeshShape::Sphere || batch.mesh.shape == MeshShape::Capsule;
        InstanceBatch far{{batch.mesh.shape, batch.mesh.capsuleRatio, true}, {}};
        // Returning true takes the instance out of this batch, either because it is out of view or
        // because it has just been copied to the coarse one.
        std::erase_if(batch.instances, [&](const Instance& inst) {
            // Every unit mesh fits in the unit cube: its half axes bound it.
            const glm::vec3 centre(inst.model[3]);
            const glm::vec3 axes{glm::length(glm::vec3(inst.model[0])), glm::length(glm::vec3(inst.model[1])),
                                 glm::length(glm::vec3(inst.model[2]))};
            // The sum of the half axes is never less than the distance to a corner, even when
            // parents' scales have sheared the box. For a unit cube it is 1.5 against a true 0.87,
            // so the test errs towards keeping.
            const float radius = 0.5f * (axes.x + axes.y + axes.z);
            // Outside one plane by more than the radius is enough to drop it. Something near the
            // frustum's edges may pass all six and still be unseen, which costs vertices but does
            // not change the picture.
            for (const glm::vec4& p : planes)
                if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
            if (!round) return false;
            const float distance = glm::length(centre - view.position);
            const float extent = std::max(axes.x, std::max(axes.y, axes.z));
            // Size on screen is extent * pixelsPerMetre / distance, multiplied out so that a
            // centre at the eye divides by nothing. In a window 600 pixels high at 60 degrees,
            // pixelsPerMetre is about 520, so a 1 m ball 10 m away spans about 52 pixels.
            if (extent * pixelsPerMetre >= kCoarseBelowPixels * distance) return false;
            far.instances.push_back(inst);
            return true;
        });
        if (!far.instances.empty()) coarse.push_back(std::move(far));
    }
    std::move(coarse.begin(), coarse.end(), std::back_inserter(batches));
    std::erase_if(batches, [](const InstanceBatch& b) { return b.instances.empty(); });
}

// Drops the models wholly outside the view, by a sphere round their bind-pose
// bounds (grown for poses that reach past them). Their joints stay in the
// list, unread.
void fitModelsToView(std::vector<ModelBatch>& batches, const CameraView& view) {
    constexpr float kPoseReach = 1.5f;
    const glm::mat4 t = glm::transpose(view.projection * view.view);
    glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    for (ModelBatch& batch : batches) {
        const Model& model = *batch.model;
        const glm::vec4 middle((model.boundsMin + model.boundsMax) * 0.5f, 1.0f);
        // Half the diagonal reaches the corners of the bounds: a 2 m diagonal gives 1 m, grown to
        // 1.5 m.
        const float reach = 0.5f * glm::distance(model.boundsMin, model.boundsMax) * kPoseReach;
        // Only the instance is removed. Taking out its joints would shift the start indexes that
        // the remaining instances hold.
        std::erase_if(batch.instances, [&](const ModelInstance& d) {
            const glm::vec3 centre(d.world * middle);
            // The largest axis scale is used, so the sphere still holds a model that is scaled
            // unevenly.
            const float scale = std::max({glm::length(glm::vec3(d.world[0])), glm::length(glm::vec3(d.world[1])),
                                          glm::length(glm::vec3(d.world[2]))});
            for (const glm::vec4& p : planes)
                if (glm::dot(glm::vec3(p), centre) + p.w < -reach * scale) return true;
            return false;
        });
    }
    std::erase_if(batches, [](const ModelBatch& b) { return b.instances.empty(); });
}

// Only the topmost ancestor is asked for a canvas; a tree without one there counts as drawn.
bool canvasDrawn(const UiRect& rect) {
    const SceneNode* root = &rect.node();
    while (root->parent()) root = root->parent();
    const Canvas* canvas = root->getComponent<Canvas>();
    return !canvas || canvas->isActiveAndEnabled();
}

// The nearest button at or above the node, so a label on a child node follows its button's state;
// null if there is none.
Button* owningButton(SceneNode* node) {
    for (; node; node = node->parent())
        if (auto* b = node->getComponent<Button>()) return b;
    return nullptr;
}

// Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 gives start 10 and size
// 11. A reversed box gets size 0, not a negative one.
ClipRect clipOf(glm::vec2 min, glm::vec2 max) {
    const int x0 = static_cast<int>(std::floor(min.x)), y0 = static_cast<int>(std::floor(min.y));
    const int x1 = static_cast<int>(std::ceil(max.x)), y1 = static_cast<int>(std::ceil(max.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// At least one pixel, however small the window makes the scale.
int pixelSize(float referencePixels, const ScreenSpace& screen) {
    return std::max(1, static_cast<int>(std::lround(referencePixels * screen.scale())));
}

}  // namespace

FrameBuilder::FrameBuilder(Log& log) : log_(log), glyphs_(log) { addPictures(); }

void FrameBuilder::addPictures() {
    pictures_.clear();
    for (const Picture& pic : generatePictures()) {
        // A picture that gets no region is left out of the map; drawRect then warns about its name
        // and draws a plain coloured quad.
        if (auto r = atlas_.add(pic.width, pic.height, pic.rgba.data(), pic.width * 4)) pictures_.emplace(pic.name, *r);
    }
}

std::size_t FrameBuilder::dropGlyphs() {
    const std::size_t dropped = glyphs_.drop();
    // Glyphs and pictures share the atlas, so a new one loses both. The glyph cache is emptied
    // before this, and the pictures are packed again at once because their old regions no longer
    // hold.
    atlas_ = Atlas();
    addPictures();
    return dropped;
}

std::optional<AtlasRegion> FrameBuilder::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}

// Where the sun's disc is in window coordinates (-1..1): the box round the
// corners of a square about the sun's direction that holds the disc; none
// when the sun is out of view. Central projection keeps the disc inside the
// corners' outline, so their box holds it wherever it is on screen.
std::optional<glm::vec4> sunPatch(const CameraView& cam, glm::vec3 towardsSun) {
    // Rotation only: the sun is a direction, so where the eye stands does not matter.
    const glm::mat3 turn(cam.view);
    // A cross product with a nearly parallel vector shrinks to nothing, so another axis takes over
    // when the sun is within about 26 degrees of the vertical.
    const glm::vec3 across = glm::normalize(glm::cross(towardsSun, std::abs(towardsSun.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 up = glm::cross(across, towardsSun);
    const float reach = std::tan(glm::radians(kSunPatchDegrees));
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
        const glm::vec3 v = turn * (towardsSun + reach * (corner.x * across + corner.y * up));
        if (v.z > -1e-3f) return std::nullopt;  // beside or behind the eye: the disc is out of view
        // The two diagonal terms are enough because glm::perspective makes a symmetric frustum.
        // The view looks down -Z, so -v.z is the depth to divide by.
        const glm::vec2 at(cam.projection[0][0] * v.x / -v.z, cam.projection[1][1] * v.y / -v.z);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    lo = glm::max(lo, glm::vec2(-1.0f));
    hi = glm::min(hi, glm::vec2(1.0f));
    // A box wholly off one side turns inside out when clamped: x from 1.2 to 1.4 becomes 1.2 to
    // 1.0.
    if (lo.x >= hi.x || lo.y >= hi.y) return std::nullopt;
    return glm::vec4(lo, hi);
}

// Refills a frame that may hold the last one's contents. The order of steps matters: collectWorld
// sets the clear colour and collectUi records the veils, and applyVeils needs both.
void FrameBuilder::build(World& world, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame) {
    frame.viewport = glm::ivec2(glm::round(screen.window));
    frame.world.clear();
    frame.models.clear();
    frame.joints.clear();
    frame.uiVertices.clear();
    frame.uiIndices.clear();
    frame.uiCommands.clear();
    frame.uiOpaqueIndices.clear();
    veils_.clear();
    collectWorld(world, screen, frame);
    collectUi(world, ui, screen, frame);
    applyVeils(frame);
    // Front to back: the last submitted (on top) first.
    auto& opaque = frame.uiOpaqueIndices;
    constexpr std::ptrdiff_t kQuad = 6;  // indices
    // Swaps whole quads from both ends, keeping the six indices of each in order so its triangles
    // stay intact: A B C becomes C B A. With no quads, back starts at -6 and the loop does not
    // run.
    for (std::ptrdiff_t front = 0, back = std::ssize(opaque) - kQuad; front < back; front += kQuad, back -= kQuad)
        std::swap_ranges(opaque.begin() + front, opaque.begin() + front + kQuad, opaque.begin() + back);
    atlas_.takeUpdates(frame);
}

void FrameBuilder::applyVeils(RenderFrame& frame) const {
    // A veil of colour c and alpha a turns what is under it, x, into
    // x (1 - a) + c a. Walking back from the last, the veils over a quad
    // compose into one x * scale + offset, applied to its colour (offset
    // after the texel, so pictures' grey texels come out as blended).
    glm::vec3 scale{1.0f}, offset{0.0f};
    std::size_t end = frame.uiVertices.size();
    // Recolours the vertices from `from` up to `end`, then moves `end` down so that none is tinted
    // twice. Alpha is kept, so coverage does not change.
    const auto tint = [&](std::size_t from) {
        for (std::size_t v = from; v < end; ++v) {
            UiVertex& vertex = frame.uiVertices[v];
            const glm::vec4 c = unpackColor(vertex.rgba);
            vertex.rgba = packColor(glm::vec4(glm::vec3(c) * scale, c.a));
            vertex.offset = packColor(glm::vec4(offset, 0.0f));
        }
        end = from;
    };
    for (auto veil = veils_.rbegin(); veil != veils_.rend(); ++veil) {
        // Vertices from this index on were submitted after this veil, so they take only the veils
        // composed so far; this one is folded in afterwards. Those above the last veil are left as
        // they are.
        if (offset != glm::vec3(0.0f) || scale != glm::vec3(1.0f)) tint(veil->firstVertexAfter);
        end = veil->firstVertexAfter;
        // The offset needs the scale from before this veil, so it goes first. Half black over half
        // white: black gives scale 0.5 and offset 0, then white gives offset 0.25 and scale 0.25.
        // White underneath ends at 0.5, as blending would give.
        offset += scale * glm::vec3(veil->color) * veil->color.a;
        scale *= 1.0f - veil->color.a;
    }
    if (!veils_.empty()) tint(0);
    // The world lies under the whole interface and takes every veil; with none, scale 1 and offset
    // 0 change nothing.
    frame.worldTint = scale;
    frame.worldTintOffset = offset;
    frame.clearColor = frame.clearColor * scale + offset;
}

void FrameBuilder::collectWorld(World& world, const ScreenSpace& screen, RenderFrame& frame) {
    flashes_.clear();
    effects_.clear();
    blobs_.clear();
    frame.effects.clear();
    WorldWalk walk{frame, flashes_, effects_, blobs_, world.time().time};
    for (const SceneNode* root : world.roots()) walk.visit(*root);

    const SceneSettings& settings = world.sceneSettings();
    frame.fog = {settings.fog, settings.fogColor, settings.fogDensity};
    frame.ambient = settings.ambientLight;
    frame.lightDirection = glm::normalize(kSunDirection);
    // Fog, ambient and light are already set, while farClip and renderScale keep their earlier
    // values. The sky is reset because the frame is reused and would still show the last one.
    if (!walk.camera) {
        frame.camera.reset();
        frame.world.clear();  // nothing sees them
        frame.models.clear();
        frame.joints.clear();
        frame.clearColor = kNoCameraColor;
        frame.sky.reset();
        return;
    }
    const Camera& cam = *walk.camera;
    // The view ignores the camera node's scale.
    glm::mat4 pose = walk.cameraMatrix;
    // A scaled node would otherwise scale the view matrix, and also the right and up axes that the
    // effects' quads are built from below.
    for (int axis = 0; axis < 3; ++axis) pose[axis] = glm::vec4(glm::normalize(glm::vec3(pose[axis])), 0.0f);
    const float aspect = screen.window.y > 0.0f ? screen.window.x / screen.window.y : 1.0f;
    CameraView view;
    view.view = glm::inverse(pose);
    view.projection =
        glm::perspective(glm::radians(cam.fieldOfView), aspect, cam.nearClipPlane, cam.farClipPlane);
    view.position = glm::vec3(pose[3]);
    view.fieldOfView = cam.fieldOfView;
    view.nearClip = cam.nearClipPlane;
    frame.camera = view;
    frame.farClip = cam.farClipPlane;
    // Culling has to wait until now, since the camera may be the last node the walk reaches.
    fitToView(frame.world, view, screen.window.y);
    fitModelsToView(frame.models, view);
    const RenderQuality& quality = world.renderQuality();
    frame.renderScale = std::clamp(quality.renderScale, kLeastRenderScale, 1.0f);
    // First in the effects' draw: the puffs and flashes blend over them.
    if (quality.shadows) addBlobShadows(frame.effects, blobs_, frame.lightDirection, view.position, frame.fog);
    const EffectEye eye{view.position, glm::vec3(pose[0]), glm::vec3(pose[1])};
    // The shot count serves as `turn`, so successive shots step through the flash's looks.
    for (const LitFlash& f : flashes_)
        addMuzzleFlash(frame.effects, eye, f.at, f.forward, f.flash->size, f.flash->color, f.flash->shots());
    for (const Effects* fx : effects_) {
        addParticles(frame.effects, eye, fx->particles().live());
        addArc(frame.effects, eye, fx->arc());
    }
    // Under fog the background takes the fog's colour, so distant things fade into it without an
    // edge, and no sky is set.
    frame.clearColor = settings.fog ? settings.fogColor : kSkyColor;
    frame.sky.reset();
    if (!settings.fog) {
        const glm::vec3 towardsSun = -frame.lightDirection;
        frame.sky = SkyView{kSkyColor, kSkyZenithColor, towardsSun, kSunColor, sunPatch(view, towardsSun)};
    }
}

void FrameBuilder::collectUi(World& world, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame) {
    // Later rects lie over earlier ones, and the veils' vertex indexes rely on quads being
    // submitted in this order.
    for (UiRect* rect : ui.drawOrder(world)) {
        if (!rect->isActiveAndEnabled() || !canvasDrawn(*rect)) continue;
        drawRect(*rect, ui, screen, frame);
    }
}

void FrameBuilder::drawRect(UiRect& rect, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame) {
    SceneNode& node = rect.node();
    const glm::vec2 half = rect.worldSize() * 0.5f;
    const glm::vec2 min = screen.toWindow(rect.centre() - half);
    const glm::vec2 max = screen.toWindow(rect.centre() + half);
    const glm::vec2 white = atlas_.whiteUv();
    UiBatch batch(frame, white);

    const Button* button = owningButton(&node);
    const bool disabled = button && !button->interactable;

    if (auto* image = node.getComponent<Image>(); image && image->isActiveAndEnabled()) {
        glm::vec4 color = image->color;
        // Only the image on the button's own node is greyed or darkened; images on nodes below it
        // keep their colour.
        if (button && &button->node() == &node) {
            if (disabled) {
                const float grey = (color.r + color.g + color.b) / 3.0f;
                color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(grey), kDisabledGreyMix), color.a);
            } else if (ui.isHeld(*button)) {
                color = glm::vec4(glm::vec3(color) * kHeldDarken, color.a);
            }
        }
        // Without a picture both corners sit on the atlas's white texel, so the quad shows the
        // plain colour.
        glm::vec2 uvMin = white, uvMax = white;
        if (!image->picture.empty()) {
            if (auto r = picture(image->picture)) {
                uvMin = {static_cast<float>(r->x), static_cast<float>(r->y)};
                uvMax = uvMin + glm::vec2(static_cast<float>(r->width), static_cast<float>(r->height));
            } else if (unknownPictures_.insert(image->picture).second) {
                // insert reports true only the first time a name is met, so a missing picture is
                // logged once and not on every frame.
                log_.warning("{}: no picture named \"{}\"", node.path(), image->picture);
            }
        }
        // Fill shows the left part: the quad and its texels shrink together.
        const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        // With fill 0.25, a rect from x 100 to 300 ends at 150, and its texels stop at a quarter
        // of the picture.
        const glm::vec2 fillMax{min.x + (max.x - min.x) * fill, max.y};
        const glm::vec2 uvFillMax{uvMin.x + (uvMax.x - uvMin.x) * fill, uvMax.y};
        const bool turned = image->rotation != 0.0f;
        // A veil must be one even colour over the whole window: pictures vary across it and a
        // turned quad could leave corners bare. An opaque image hides what is under it, so it is
        // drawn as a quad. The filled part, not the full rect, has to cover the window.
        const bool veil = !turned && uvMin == white && uvMax == white && color.a > 0.0f && color.a < 1.0f &&
                          min.x <= 0.0f && min.y <= 0.0f && fillMax.x >= screen.window.x && fillMax.y >= screen.window.y;
        // Recorded instead of drawn; the index parts the vertices it tints from those submitted
        // after it.
        if (veil) veils_.push_back({frame.uiVertices.size(), glm::clamp(color, 0.0f, 1.0f)});
        else if (turned) batch.turnedQuad(min, fillMax, glm::radians(image->rotation), uvMin, uvFillMax, packColor(color));
        else batch.quad(min, fillMax, uvMin, uvFillMax, packColor(color));
    }

    if (auto* field = node.getComponent<InputField>(); field && field->isActiveAndEnabled()) {
        const float height = rect.worldSize().y;
        const int size = pixelSize(height * kFieldTextHeight, screen);
        const float pad = kFieldPadding * screen.scale();
        const bool empty = field->text().empty();
        // Text longer than the field is cut at the field's edges. The clip is lifted again after
        // the caret, because a Text on this node draws through the same batch.
        batch.setClip(clipOf(min, max));
        const glm::vec2 textMin{min.x + pad, min.y}, textMax{max.x - pad, max.y};
        const TextPlacement placed = layoutText(batch, glyphs_, atlas_, empty ? field->placeholder : field->text(),
                                                size, packColor(empty ? kPlaceholderColor : kFieldTextColor),
                                                textMin, textMax, TextAlignment::Left);
        // Just past the last glyph, or at the text's left edge while the placeholder shows;
        // rounded to whole pixels so the caret stays sharp.
        const float caretX = std::round(empty ? textMin.x : placed.endX + 1.0f);
        const float caretW = std::max(1.0f, std::round(kCaretWidth * screen.scale()));
        batch.quad({caretX, placed.baseline + static_cast<float>(placed.metrics.descent)},
                   {caretX + caretW, placed.baseline + static_cast<float>(placed.metrics.ascent)}, white, white,
                   packColor(kFieldTextColor));
        batch.setClip(std::nullopt);
    }

    if (auto* text = node.getComponent<Text>(); text && text->isActiveAndEnabled() && !text->text.empty()) {
        // A copy, so that fading it for a disabled button leaves the component's own colour alone.
        glm::vec4 color = text->color;
        if (disabled) color.a *= kDisabledFade;
        layoutText(batch, glyphs_, atlas_, text->text, pixelSize(static_cast<float>(text->fontSize), screen),
                   packColor(color), min, max, text->alignment);
    }
}

}  // namespace engine::render
