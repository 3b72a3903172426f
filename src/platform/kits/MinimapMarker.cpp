/*
 * Searches the enemy's subtree depth first, ending each branch at its first marker or at a node
 * already due for destruction.
 */
#include "platform/kits/MinimapMarker.h"

#include "platform/core/SceneNode.h"

namespace engine {

void removeMinimapMarker(SceneNode& enemy) {
    for (SceneNode* child : enemy.children()) {
        if (child->destroyRequested()) continue;
        if (child->getComponent<MinimapMarker>()) {
            child->destroy();  // takes any marker below it too
        } else {
            removeMinimapMarker(*child);
        }
    }
}

}  // namespace engine
