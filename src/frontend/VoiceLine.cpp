/*
 * Starts the node's sound on enabling; a node without an AudioSource stays silent.
 */
#include "frontend/VoiceLine.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneNode.h"

const engine::Linkable<VoiceLine> VoiceLine::links{
    {},
    {}};

void VoiceLine::onEnable() {
    if (auto* source = node().getComponent<engine::AudioSource>()) source->play();
}
