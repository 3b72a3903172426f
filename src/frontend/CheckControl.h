#pragma once
// CheckControl: the sum-question gate. Asks A + B (each 1..4) and lets the
// player through to build index 1 only with the right answer, remembered as
// "notchild" = 1 so later starts pass at once.
//
// Both generators are seeded from the device's millisecond counter when they
// are made, so two made in the same millisecond give A == B.

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/runtime/ComponentLinks.h"

#include <cstdint>
#include <optional>
#include <string_view>

class CheckControl : public engine::Component {
public:
    static constexpr int kOperandMin = 1;
    static constexpr int kOperandMax = 4;

    std::int32_t A = 0;
    std::int32_t B = 0;
    engine::RandomSource rnd;
    engine::Ref<engine::SceneNode> canevasFalse{"canevasFalse"};
    engine::Ref<engine::SceneNode> canevasDefault{"canevasDefault"};

    // What the gate's screen links: both panels, and the two buttons' operations.
    static const engine::Linkable<CheckControl> links;

    void awake() override;  // seeds rnd: the component's creation
    void start() override;

    void check_answer();
    void go_back();

    // A whole 32-bit number with optional surrounding white space and sign.
    static std::optional<std::int32_t> parseAnswer(std::string_view text);
};
