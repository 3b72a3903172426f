#pragma once
// ScoreScript: the HUD coin counter. Mirrors the stored balance every frame
// and pays a kill's coins, showing one of the reward objects for it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <vector>

class ScoreScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneNode>> scoreobjects;  // needs at least one
    std::int32_t curentindex = 0;   // reward object shown last
    std::int32_t score = 0;         // copy of the stored balance
    std::int32_t currentscore = 0;  // coins of the kill being paid
    engine::Ref<engine::Text> textScore{"textScore"};
    static inline engine::Ref<ScoreScript> instance{"ScoreScript.instance"};

    // What the level's screen links: the count and the reward objects.
    static const engine::Linkable<ScoreScript> links;

    void start() override;  // publishes instance
    void update() override;

    void NewRandomObject();
    void Coinsadd();

private:
    void refresh();
};
