#pragma once
// KeepAcrossScenes: the first node carrying it survives every scene load;
// a copy brought in by a later scene destroys itself.

#include "platform/core/Component.h"
#include "platform/runtime/ComponentLinks.h"

class KeepAcrossScenes : public engine::Component {
public:
    static const engine::Linkable<KeepAcrossScenes> links;
    static inline bool created = false;  // for the rest of the process once set

    void awake() override;
};
