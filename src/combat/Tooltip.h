#pragma once
// Tooltip: a text box showing an item. start: tooltip = the first text label
// on its own node or its children. GenerateContent (scene bindings): the
// label reads "<title>\n<description>\n", then the node is switched on.
// Hiding it again is the scene's business.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/Item.h"
#include "platform/ui/Text.h"

class Tooltip : public engine::Copyable<Tooltip> {
public:
    engine::Ref<engine::Text> tooltip{"tooltip"};

    void start() override;
    void GenerateContent(const engine::Item& item);
};
