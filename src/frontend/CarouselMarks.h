#pragma once
// CarouselMarks: where a carousel stands, as the player sees it. Each frame
// the dot of the item on show is lit (`litColor`, the others `dimColor`),
// the back arrow takes no taps on the first item and the forward arrow none
// on the last. The item on show is the first of `items` active in the
// hierarchy; with none shown every dot is dim and both arrows work.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

#include <vector>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class CarouselMarks : public engine::Component {
public:
    static const engine::Linkable<CarouselMarks> links;
    std::vector<engine::Ref<engine::SceneNode>> items;  // in carousel order
    std::vector<engine::Ref<engine::Image>> dots;       // one per item
    engine::Ref<engine::Button> previous{"previous"};
    engine::Ref<engine::Button> next{"next"};
    glm::vec4 litColor{1.0f};
    glm::vec4 dimColor{0.4f, 0.4f, 0.4f, 1.0f};

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
};
