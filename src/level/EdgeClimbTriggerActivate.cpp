/*
 * Enables the other collider on entry and leaves it on afterwards.
 */
#include "level/EdgeClimbTriggerActivate.h"

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Collider&) { triggerToActivate->setEnabled(true); }
