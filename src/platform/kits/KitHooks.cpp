/*
 * Holds one process-wide hooks pointer; null selects the do-nothing object, so kitHooks() can
 * always dereference.
 */
#include "platform/kits/KitHooks.h"

namespace engine {

namespace {
KitHooks gNoHooks;
KitHooks* gHooks = &gNoHooks;
}  // namespace

KitHooks& kitHooks() { return *gHooks; }

void setKitHooks(KitHooks* hooks) { gHooks = hooks ? hooks : &gNoHooks; }

}  // namespace engine
