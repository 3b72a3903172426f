#pragma once
// FrameBuilder: walks the world once per frame and fills a RenderFrame.
//
// 3D: every active, enabled Primitive as an instance of its shape's unit
// mesh, grouped per mesh, less those wholly outside the view, round shapes
// small on screen on a coarse mesh of their own; every active, enabled
// ModelView with its skin matrices (its node's Animator's pose, or the bind
// pose), less those wholly outside the view; the first active, enabled Camera in the tree (by
// pre-order) is the view, with its field of view and clip planes; fog and
// ambient light come from the scene settings; the render scale and whether
// shadows are drawn, from the world's RenderQuality. Effects: the blob
// shadows (every active, enabled BlobShadow near the eye), then every lit MuzzleFlash
// and the sprites of every Effects pool, as view-facing quads (RenderFrame::effects). UI: the active UiRects in
// UiSystem::drawOrder (canvases by sortOrder, each in hierarchy order), each
// node drawing its Image, then its InputField's text and caret, then its
// Text. A button's own Image darkens while it is held and greys out when it
// is not interactable; the texts under a non-interactable button fade.
// What is inactive, disabled or under a disabled Canvas is not drawn.
//
// A full-screen see-through Image of one colour (a dim behind a panel) is not
// drawn as a quad: it is folded into the colours of all drawn before it (see
// RenderFrame::worldTint), which is the same picture.
//
// Both backends own one; it owns the atlas and the glyphs in it.

#include "platform/render/Atlas.h"
#include "platform/render/BlobShadows.h"
#include "platform/render/Glyphs.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/ScreenSpace.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
class UiSystem;
class Log;
class SceneNode;
class UiRect;
class Effects;
class MuzzleFlash;
}  // namespace engine

namespace engine::render {

// The light the world is lit by: from above, a little from the side and behind.
inline constexpr glm::vec3 kSunDirection{-0.35f, -0.85f, -0.4f};
// The sky behind the world when fog does not colour it: this at the
// horizon (and the clear colour), deepening to kSkyZenithColor overhead.
inline constexpr glm::vec3 kSkyColor{0.55f, 0.7f, 0.88f};
inline constexpr glm::vec3 kSkyZenithColor{0.22f, 0.42f, 0.78f};
inline constexpr glm::vec3 kSunColor{1.0f, 0.97f, 0.86f};
// The sun's disc is about 2.5 degrees across its radius; the patch shaded
// per pixel over it reaches a little further, to hold its whole soft edge.
inline constexpr float kSunPatchDegrees = 3.0f;
// Where the sun's disc is on screen (window coordinates, -1..1: min x, y,
// max x, y), none when it is out of view.
std::optional<glm::vec4> sunPatch(const CameraView& view, glm::vec3 towardsSun);
// Behind the UI of a scene with no camera.
inline constexpr glm::vec3 kNoCameraColor{0.05f, 0.05f, 0.07f};

// A muzzle flash lit this frame, where its node is.
struct LitFlash {
    glm::vec3 at;
    glm::vec3 forward;
    const MuzzleFlash* flash;
};

class FrameBuilder {
public:
    explicit FrameBuilder(Log& log);

    // `frame` is reused from the last call so its buffers keep their capacity.
    void build(World& world, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame);
    RenderFrame build(World& world, const UiSystem& ui, const ScreenSpace& screen) {
        RenderFrame f;
        build(world, ui, screen, f);
        return f;
    }

    // Forgets the glyphs and starts the atlas again with the pictures alone
    // (the whole texture goes up with the next frame); the glyphs forgotten.
    std::size_t dropGlyphs();

    Atlas& atlas() { return atlas_; }
    Glyphs& glyphs() { return glyphs_; }
    // The picture's texels, or none for a name that is not one of them.
    std::optional<AtlasRegion> picture(const std::string& name) const;

private:
    void addPictures();
    void collectWorld(World& world, const ScreenSpace& screen, RenderFrame& frame);
    void collectUi(World& world, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame);
    void drawRect(UiRect& rect, const UiSystem& ui, const ScreenSpace& screen, RenderFrame& frame);
    // Folds the full-screen see-through panels into what was drawn before each.
    void applyVeils(RenderFrame& frame) const;

    Log& log_;
    Atlas atlas_;
    Glyphs glyphs_;
    std::map<std::string, AtlasRegion, std::less<>> pictures_;
    std::set<std::string, std::less<>> unknownPictures_;  // warned about once
    // A full-screen see-through panel of one colour, by the quads before it (this frame's).
    struct Veil {
        std::size_t firstVertexAfter;
        glm::vec4 color;
    };
    std::vector<Veil> veils_;
    // This frame's lit muzzle flashes and effect pools, found by the walk.
    std::vector<LitFlash> flashes_;
    std::vector<const Effects*> effects_;
    std::vector<BlobCaster> blobs_;
};

}  // namespace engine::render
