/*
 * Writes the locked-level text, shows the popup and starts a timed hide tied to the newest tap by
 * a counter.
 */
#include "frontend/LevelLockHint.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

std::string LevelLockHint::textFor(int level) {
    return fmt::format("Level {} is locked: win level {} to open it", level, level - 1);
}

void LevelLockHint::explain(int level) {
    hint->text = textFor(level);
    popup->setActive(true);
    startSequence(hideLater(++shown_));
}

using namespace engine;

const Linkable<LevelLockHint> LevelLockHint::links{
    {field("hint", &LevelLockHint::hint, Need::Required), field("popup", &LevelLockHint::popup, Need::Required),
     field("seconds", &LevelLockHint::seconds)},
    {operation("explain", &LevelLockHint::explain)}};

TimedSequence LevelLockHint::hideLater(std::uint64_t ticket) {
    co_await wait(seconds);
    // Two quick taps leave waits with tickets 1 and 2; the first wakes, finds shown_ at 2 and
    // leaves the popup up.
    if (ticket == shown_) popup->setActive(false);
}
