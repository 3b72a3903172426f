#pragma once
// PriceTag: a buy button that says whether the coins reach. Each frame,
// while the stored coins ("score") cover `price` the button reads
// `buyCaption` in `buyColor`; short of it, it reads `shortCaption` in
// `shortColor` (each in its own font size). Buy(), the button's binding, spends the price through the
// wallet when the coins reach, and otherwise offers the rewarded video for
// coins (the wallet's WatchAddforCoin), as the short caption says.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class DeductionMoney;

class PriceTag : public engine::Component {
public:
    static const engine::Linkable<PriceTag> links;
    std::int32_t price = 0;
    std::string buyCaption;
    std::string shortCaption;
    glm::vec4 buyColor{1.0f};
    glm::vec4 shortColor{1.0f};
    int buyFontSize = 28;
    int shortFontSize = 20;  // the short caption says more
    engine::Ref<engine::Text> caption{"caption"};
    engine::Ref<engine::Image> face{"face"};
    engine::Ref<DeductionMoney> wallet{"wallet"};

    bool affordable() const;
    void Buy();

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
};
