/*
 * Turns app events and focus changes into pausing the world, saving the store and dropping render
 * caches. Focus changes go through handle too, so background_ filters repeats from either source.
 */
#include "app/AppLifecycle.h"

#include "app/PersonInput.h"
#include "app/Recorder.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"

namespace app {

std::string_view appEventName(AppEvent event) {
    switch (event) {
        case AppEvent::Background: return "background";
        case AppEvent::Foreground: return "foreground";
        case AppEvent::LowMemory: return "lowmemory";
    }
    return "background";
}

void AppLifecycle::handle(AppEvent event, engine::render::Renderer* renderer) {
    switch (event) {
        case AppEvent::Background:
            if (background_) return;  // SDL says it twice: "will" and "did"
            background_ = true;
            person_.cancelAll();
            engine_.world().sentToBackground(true);
            // Flushing after the world is told means that anything it writes to the store in
            // response is saved too.
            engine_.flushStore();
            break;
        case AppEvent::Foreground:
            if (!background_) return;
            background_ = false;
            engine_.world().sentToBackground(false);
            break;
        case AppEvent::LowMemory: {
            // Without a renderer both counts are logged as zero.
            const engine::render::DroppedCaches dropped = renderer ? renderer->dropCaches() : engine::render::DroppedCaches{};
            engine_.log().info("low memory: dropped {} glyphs and {} meshes, made again when next drawn", dropped.glyphs,
                               dropped.meshes);
            break;
        }
    }
    // Repeated events return earlier, so the recorder gets only real changes of state and each
    // low-memory event.
    if (recorder_) recorder_->appEvent(appEventName(event));
}

void AppLifecycle::focusGained() {
    hadFocus_ = true;
    handle(AppEvent::Foreground, nullptr);
}

void AppLifecycle::focusLost() {
    // A loss before any focus was gained is ignored.
    if (hadFocus_) handle(AppEvent::Background, nullptr);
}

}  // namespace app
