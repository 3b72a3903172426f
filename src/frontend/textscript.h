#pragma once
// textscript: hides a text popup timew8 seconds (scaled) after it shows.
// Every frame while active it starts another wait; each that ends hides the
// popup's image and then its parent, so a popup shown again on a node that
// stayed active is hidden by the next wait to end.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"

class textscript : public engine::Component {
public:
    static const engine::Linkable<textscript> links;
    engine::Ref<engine::SceneNode> txtimage{"txtimage"};
    float timew8 = 0.0f;
    engine::Ref<engine::SceneNode> parent{"parent"};

    void update() override;

private:
    engine::TimedSequence Textw8();
};
