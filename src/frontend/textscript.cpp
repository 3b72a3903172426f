/*
 * Each update launches its own Textw8, so many can be asleep at once; timew8 is read as a wait
 * begins, so a changed delay affects later waits.
 */
#include "frontend/textscript.h"

#include "platform/core/SceneNode.h"

using namespace engine;

const engine::Linkable<textscript> textscript::links{
    {engine::field("txtimage", &textscript::txtimage),
     engine::field("timew8", &textscript::timew8),
     engine::field("parent", &textscript::parent)},
    {}};

void textscript::update() { startSequence(Textw8()); }

TimedSequence textscript::Textw8() {
    co_await wait(timew8);
    txtimage->setActive(false);
    parent->setActive(false);
}
