/*
 * Builds the listener from the node's position and forward direction at call time.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/SceneNode.h"

namespace engine {

Listener AudioListener::ears() const { return {node().position(), node().forward()}; }

}  // namespace engine
