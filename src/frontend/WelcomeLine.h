#pragma once
// WelcomeLine: the menu's greeting, "Welcome back" only for a player who has
// been here before. The progress record's rateUs counts the menu's starts
// from 1 on a fresh install, and the menu adds its own start when it is
// created, so at start (after every creation) a first visit reads 2.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Text;
}

class WelcomeLine : public engine::Component {
public:
    static const engine::Linkable<WelcomeLine> links;
    static constexpr int kFirstVisitCount = 2;

    engine::Ref<engine::Text> line{"line"};
    std::string firstVisit;
    std::string returning;

    void start() override;
};
