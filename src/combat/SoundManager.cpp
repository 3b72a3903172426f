/*
 * Finds the audio source that the header's play methods use.
 */
#include "combat/SoundManager.h"

#include "platform/core/SceneNode.h"

void SoundManager::start() { source = node().getComponent<engine::AudioSource>(); }
