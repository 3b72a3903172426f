/*
 * On awake, a process-wide flag decides whether this node is kept through scene loads or destroyed
 * as a later copy.
 */
#include "level/KeepAcrossScenes.h"

#include "platform/core/World.h"

const engine::Linkable<KeepAcrossScenes> KeepAcrossScenes::links{
    {},
    {}};

void KeepAcrossScenes::awake() {
    world().log().info("Dont destroy : {}", node().name());
    if (created) {
        node().destroy();
        return;
    }
    world().keepAcrossLoads(node());
    created = true;
}
