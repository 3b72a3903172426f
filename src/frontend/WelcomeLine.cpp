/*
 * Chooses one of two greetings from the stored RateUs count, once at start. A count equal to
 * kFirstVisitCount still gets the firstVisit text.
 */
#include "frontend/WelcomeLine.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

const engine::Linkable<WelcomeLine> WelcomeLine::links{
    {engine::field("line", &WelcomeLine::line),
     engine::field("firstVisit", &WelcomeLine::firstVisit),
     engine::field("returning", &WelcomeLine::returning)},
    {}};

void WelcomeLine::start() {
    const bool first = Preferences::Instance(world().store()).RateUs() <= kFirstVisitCount;
    line->text = first ? firstVisit : returning;
}
