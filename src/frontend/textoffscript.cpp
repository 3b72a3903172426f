/*
 * start launches one sequence that sleeps for kShowFor, then deactivates txt, which links marks as
 * required.
 */
#include "frontend/textoffscript.h"

#include "platform/core/SceneNode.h"

using namespace engine;

const Linkable<textoffscript> textoffscript::links{{field("txt", &textoffscript::txt, Need::Required)}, {}};

void textoffscript::start() { startSequence(txtoff()); }

TimedSequence textoffscript::txtoff() {
    co_await wait(kShowFor);
    txt->setActive(false);
}
