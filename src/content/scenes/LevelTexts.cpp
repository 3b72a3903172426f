/*
 * Writes level text into the Text on a component's own node as it awakes. A screen has to give
 * `level`, held to 1..kLevelCount, before either lookup uses it.
 */
#include "content/scenes/LevelTexts.h"

#include "content/LevelTable.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace content {

namespace {
constexpr Range kLevels{1, kLevelCount};

// Throws instead of skipping, and names the node, so a misplaced component is noticed.
Text& textOf(const Component& c) {
    Text* t = c.node().getComponent<Text>();
    if (!t) throw ContentError(fmt::format("node \"{}\" has no Text", c.node().name()));
    return *t;
}
}  // namespace

const Linkable<LevelBriefingText> LevelBriefingText::links{{field("level", &LevelBriefingText::level, Need::Required, kLevels)}, {}};
const Linkable<LevelGroupText> LevelGroupText::links{{field("level", &LevelGroupText::level, Need::Required, kLevels)}, {}};

void LevelBriefingText::awake() { textOf(*this).text = briefingFor(level); }
void LevelGroupText::awake() { textOf(*this).text = groupName(level); }

}  // namespace content
