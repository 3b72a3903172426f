/*
 * Copies the integer stored under key into the node's Text as plain digits; a node without a Text
 * is left alone.
 */
#include "frontend/StoredCountLabel.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

const engine::Linkable<StoredCountLabel> StoredCountLabel::links{
    {engine::field("key", &StoredCountLabel::key)},
    {}};

void StoredCountLabel::refresh() {
    if (auto* text = node().getComponent<engine::Text>()) text->text = fmt::format("{}", world().store().getInt(key));
}
