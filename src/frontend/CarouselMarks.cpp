/*
 * Derives a carousel's dots and arrow states from whichever item is active. It keeps no position
 * of its own, so it stays right whoever switches the items.
 */
#include "frontend/CarouselMarks.h"

#include "platform/ui/Button.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Image.h"

#include <algorithm>

const engine::Linkable<CarouselMarks> CarouselMarks::links{
    {engine::field("items", &CarouselMarks::items),
     engine::field("dots", &CarouselMarks::dots),
     engine::field("previous", &CarouselMarks::previous),
     engine::field("next", &CarouselMarks::next),
     engine::field("litColor", &CarouselMarks::litColor),
     engine::field("dimColor", &CarouselMarks::dimColor)},
    {}};

void CarouselMarks::refresh() {
    const auto shown = std::find_if(items.begin(), items.end(), [](auto& n) { return n->activeInHierarchy(); });
    // With no item shown this equals items.size(), an index that matches no dot as long as there
    // is one dot per item.
    const auto index = static_cast<std::size_t>(shown - items.begin());
    for (std::size_t k = 0; k < dots.size(); ++k) dots[k]->color = k == index ? litColor : dimColor;
    const bool none = shown == items.end();
    previous->interactable = none || index != 0;
    // With three items and the last shown, index is 2 and 2 + 1 equals the size, so the forward
    // arrow is off.
    next->interactable = none || index + 1 != items.size();
}
