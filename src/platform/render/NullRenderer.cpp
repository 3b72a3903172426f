// The headless backend: builds the frame like the GL one and counts it.

#include "platform/core/Log.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Renderer.h"

namespace engine::render {

namespace {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(Log& log) : builder_(log) {}

    // Rebuilds the reused frame_ and counts from zero, so stats() describes the latest draw alone.
    // Two filled world batches, opaque UI and a sky with a sun patch, seen by a camera, give 2 + 1
    // + 2 = 5 calls.
    void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) override {
        builder_.build(world, ui, screen, frame_);
        stats_ = {};
        for (const auto& batch : frame_.world)
            if (!batch.instances.empty()) ++stats_.drawCalls;
        if (!frame_.uiOpaqueIndices.empty()) ++stats_.drawCalls;
        if (frame_.camera && frame_.sky) stats_.drawCalls += frame_.sky->sunPatch ? 2 : 1;
        if (frame_.camera && !frame_.effects.empty()) ++stats_.drawCalls;  // every effect in one
        // Without a camera the scene size stays at the defaults set by the reset above.
        if (frame_.camera) {
            stats_.sceneWidth = frame_.scenePixels().x;
            stats_.sceneHeight = frame_.scenePixels().y;
        }
        // A UI command counts only if it has indices and its clip, when present, has a positive
        // area; a clip 0 wide hides it whatever its height.
        for (const auto& cmd : frame_.uiCommands)
            if (cmd.indexCount > 0 && !(cmd.clip && (cmd.clip->width <= 0 || cmd.clip->height <= 0)))
                ++stats_.drawCalls;
        stats_.instances = frame_.instanceCount();
        stats_.models = frame_.modelCount();
        for (const auto& batch : frame_.models)
            if (!batch.instances.empty()) ++stats_.drawCalls;
        stats_.uiVertices = static_cast<int>(frame_.uiVertices.size());
        // Texture requests are acknowledged and dropped.
        stats_.textureUploads = static_cast<int>(frame_.textureUpdates.size());
    }
    FrameStats stats() const override { return stats_; }
    Screenshot lastFrame() const override { return {}; }
    // Only the builder's glyphs are held here, so the second count is 0.
    DroppedCaches dropCaches() override { return {builder_.dropGlyphs(), 0}; }

private:
    FrameBuilder builder_;
    RenderFrame frame_;
    FrameStats stats_;
};

// Lets the renderer run for a caller that has no log, by owning one and forwarding to an inner
// renderer.
class NullRendererWithOwnLog final : public Renderer {
public:
    NullRendererWithOwnLog() : inner_(log_) {}
    void draw(World& world, const UiSystem& ui, const ScreenSpace& screen) override { inner_.draw(world, ui, screen); }
    FrameStats stats() const override { return inner_.stats(); }
    Screenshot lastFrame() const override { return {}; }
    DroppedCaches dropCaches() override { return inner_.dropCaches(); }

private:
    Log log_;  // before the renderer, which keeps a reference to it
    NullRenderer inner_;
};

}  // namespace

// A log passed in stays the caller's and has to outlive the renderer; null picks the variant that
// owns its log.
std::unique_ptr<Renderer> makeNullRenderer(Log* log) {
    if (log) return std::make_unique<NullRenderer>(*log);
    return std::make_unique<NullRendererWithOwnLog>();
}

}  // namespace engine::render
