#include "platform/kits/KitNpc.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/KitHooks.h"

#include <algorithm>

namespace engine {

bool KitNpc::applyDamage(int amount) {
    if (dead_ || amount <= 0) return false;
    health = std::max(health - amount, 0);
    return true;
}

void KitNpc::update() {
    if (dead_ || health > 0) return;
    try {
        kitHooks().npcKilled(*this);
    } catch (...) {
        // Bad content in the hook must not make the death (and the hook) repeat.
        die();
        throw;
    }
    die();
}

void KitNpc::die() {
    dead_ = true;
    playSoundOf(node(), clips::kVoice);
    setEnabled(false);
    // The hook may already have hidden the body.
    if (node().activeInHierarchy()) startSequence(hideCorpse());
}

TimedSequence KitNpc::hideCorpse() {
    co_await wait(kCorpseSeconds);
    node().setActive(false);
}

}  // namespace engine
