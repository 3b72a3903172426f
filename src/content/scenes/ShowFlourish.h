#pragma once
// ShowFlourish: a stage model plays its flourish each time it comes into
// view (a carousel showing it, the chosen soldier on the main panel), by
// setting the trigger `kTrigger` of the Animator beside it. Added by the
// screen builder for a `model` piece that names a flourish.

#include "platform/core/Component.h"

namespace content {

class ShowFlourish : public engine::Copyable<ShowFlourish> {
public:
    static constexpr const char* kTrigger = "Flourish";

    void onEnable() override;
};

}  // namespace content
