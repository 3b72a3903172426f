#include "frontend/textscript.h"

#include "platform/core/SceneNode.h"

using namespace engine;

void textscript::update() { startSequence(Textw8()); }

TimedSequence textscript::Textw8() {
    co_await wait(timew8);
    txtimage->setActive(false);
    parent->setActive(false);
}
