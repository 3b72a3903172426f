#pragma once
// KitZombieNpc: the first kit's zombie. Same health and death rule as
// KitNpc (see KitNpc.h); a type of its own so scenes and finders can tell
// the two apart. Anything that looks for a KitNpc finds zombies too.

#include "platform/kits/KitNpc.h"

namespace engine {

class KitZombieNpc : public Copyable<KitZombieNpc, KitNpc> {};

}  // namespace engine
