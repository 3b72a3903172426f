/*
 * Copies two stored volumes to the audio buses through readSetting, the same reading the settings
 * sliders use. A world without an audio output is skipped.
 */
#include "frontend/VolumeSettings.h"

#include "platform/audio/AudioOutput.h"
#include "platform/core/World.h"
#include "progress/PlayerSettings.h"
#include "progress/StoreKeys.h"

void VolumeSettings::frameEnd(engine::World& world) {
    engine::AudioOutput* audio = world.audio();
    if (!audio) return;
    audio->setBusVolume(engine::Bus::Music, readSetting(world.store(), keys::musicVolume));
    audio->setBusVolume(engine::Bus::Effects, readSetting(world.store(), keys::soundVolume));
}

VolumeSettings& VolumeSettings::shared() {
    static VolumeSettings instance;
    return instance;
}
