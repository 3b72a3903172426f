/*
 * Fills the tooltip's label for one item and shows it.
 */
#include "combat/Tooltip.h"

#include "platform/core/SceneNode.h"

#include <fmt/format.h>

using namespace engine;

void Tooltip::start() { tooltip = node().getComponentInChildren<Text>(true); }

void Tooltip::GenerateContent(const Item& item) {
    // A tooltip authored inactive has not started yet.
    if (!tooltip) tooltip = node().getComponentInChildren<Text>(true);
    // Set before the node is switched on, so a previous item's text never appears.
    tooltip->text = fmt::format("{0}\n{1}\n", item.title, item.description);
    node().setActive(true);
}
