/*
 * Copies the stored shadows flag and render scale into the world's render quality at frame end,
 * replacing whatever was set there during the frame.
 */
#include "frontend/GraphicsSettings.h"

#include "platform/core/World.h"
#include "progress/PlayerSettings.h"
#include "progress/StoreKeys.h"

void GraphicsSettings::frameEnd(engine::World& world) {
    engine::RenderQuality& quality = world.renderQuality();
    quality.shadows = readFlagSetting(world.store(), keys::shadows);
    quality.renderScale = readSetting(world.store(), keys::renderScale);
}

GraphicsSettings& GraphicsSettings::shared() {
    static GraphicsSettings instance;
    return instance;
}
