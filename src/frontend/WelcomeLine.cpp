#include "frontend/WelcomeLine.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

void WelcomeLine::start() {
    const bool first = Preferences::Instance(world().store()).RateUs() <= kFirstVisitCount;
    line->text = first ? firstVisit : returning;
}
