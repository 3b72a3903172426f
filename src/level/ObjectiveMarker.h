#pragma once
// ObjectiveMarker: the HUD's pointer to the mission's place, on the level's
// play panel. Every frame it finds the active node tagged kObjectiveTag (the
// goal, the car or the bomb's square of the level in play; the level builder
// places it), turns `pointer` (an upward arrow) to the place's bearing from
// the view, as on a compass whose top is straight ahead, and shows the
// distance on the ground in whole metres in `distance`. With no such place
// (the kill missions), or once the bomb is planted (its carried copy gone:
// the way is then away from it), both are hidden.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string_view>

namespace engine {
class Camera;
}

class ObjectiveMarker : public engine::Component {
public:
    static constexpr std::string_view kObjectiveTag = "Objective";

    engine::Ref<engine::Image> pointer{"pointer"};
    engine::Ref<engine::Text> distance{"distance"};

    static const engine::Linkable<ObjectiveMarker> links;

    void update() override;

private:
    void show(bool shown);
    engine::Ref<engine::Camera> view_;
};
