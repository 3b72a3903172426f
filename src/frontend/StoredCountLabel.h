#pragma once
// StoredCountLabel: shows a stored integer (a balance) in its node's Text,
// refreshed every frame, for panels that hide the top bar's counters.

#include "platform/core/Component.h"

#include <string>
#include "platform/runtime/ComponentLinks.h"

class StoredCountLabel : public engine::Component {
public:
    static const engine::Linkable<StoredCountLabel> links;
    std::string key;

    void onEnable() override { refresh(); }  // right as the panel opens
    void update() override { refresh(); }

private:
    void refresh();
};
