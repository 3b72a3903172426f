#pragma once
// DailyReward: the chest on the daily bonus panel. Opening it pays 1000
// coins, a grenade and a health kit, stores the moment (wall-clock ticks,
// decimal text in "LastChestOpen") and disables the chest until MsToWait
// milliseconds have passed; meanwhile the label counts down ("0h 12m 05s"),
// then reads "Ready!".
//
// The arithmetic is the chest's own and stays as it is: the tick difference
// wraps as an unsigned 64-bit number (a clock set back makes the chest ready),
// the remaining seconds are a 32-bit float, and the seconds field is rounded,
// halves away from zero, so 59.5 s or more of a minute shows as "60".
//
// Lifecycle: start loads the stored moment (absent or not a number: the chest
// keeps its scene state) and disables a chest still waiting; update, while
// the panel is shown, re-enables it when ready or refreshes the countdown.
// An opening pays, then shows RewardPanel; collecting it sends the menu back
// to its main panel (interstitial, then the return).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "platform/runtime/ComponentLinks.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class DailyReward : public engine::Component {
public:
    static const engine::Linkable<DailyReward> links;
    static constexpr std::uint64_t kTicksPerMs = 10000;

    float MsToWait = 5000.0f;
    engine::Ref<engine::Text> ChestTimer{"ChestTimer"};
    engine::Ref<engine::Button> ChestButton{"ChestButton"};
    std::uint64_t lastchestopen = 0;
    // What an opening paid, shown before the menu moves on (and before its
    // interstitial); its button calls CollectReward. Unset: straight back.
    engine::Ref<engine::SceneNode> RewardPanel;

    void start() override;
    void update() override;

    bool isChestReady();
    void ChestClick();
    void CollectReward();  // the reward panel's button

    // Seconds still to wait, as the chest computes them.
    static float remainingSeconds(std::uint64_t nowTicks, std::uint64_t openedTicks, float msToWait);
    // "H" "h " "MM" "m " "SS" "s" for t >= 0.
    static std::string countdownText(float t);
    // Plain decimal digits of an unsigned 64-bit number; anything else is none.
    static std::optional<std::uint64_t> parseTicks(std::string_view text);

private:
    std::uint64_t now() const;
};
