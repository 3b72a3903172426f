/*
 * Runs a chest that can be opened again after a wait. The time of the last opening is kept in
 * lastchestopen and in the store, so the wait carries on between sessions. start() restores it and
 * locks the button if time remains, update() counts down and unlocks, and ChestClick() restarts
 * the wait and hands out the rewards. The button's interactable flag doubles as the state: while
 * it is set, no countdown runs.
 */
#include "frontend/DailyReward.h"

#include "frontend/MainMenuUI.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/DeductionMoney.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

using namespace engine;

const engine::Linkable<DailyReward> DailyReward::links{
    {engine::field("MsToWait", &DailyReward::MsToWait),
     engine::field("ChestTimer", &DailyReward::ChestTimer),
     engine::field("ChestButton", &DailyReward::ChestButton),
     engine::field("RewardPanel", &DailyReward::RewardPanel)},
    {engine::operation("ChestClick", &DailyReward::ChestClick),
     engine::operation("CollectReward", &DailyReward::CollectReward)}};

namespace {
constexpr std::string_view kReady = "Ready!";
constexpr float kMsPerSecond = 1000.0f;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerMinute = 60;

// The "00" pattern: at least two digits, rounded half away from zero.
std::string twoDigits(float value) { return fmt::format("{:02d}", std::lround(value)); }
}  // namespace

std::uint64_t DailyReward::now() const { return world().device().wallClockTicks(); }

float DailyReward::remainingSeconds(std::uint64_t nowTicks, std::uint64_t openedTicks, float msToWait) {
    // Ticks are cut to whole milliseconds before the conversion to float. With msToWait 10000 and
    // 4000 ms elapsed, the result is 6 seconds.
    const std::uint64_t elapsedMs = (nowTicks - openedTicks) / kTicksPerMs;  // wraps when the clock went back
    return (msToWait - static_cast<float>(elapsedMs)) / kMsPerSecond;
}

// Splits the seconds by taking out hours first and then minutes: 3725 gives 1 hour, leaves 125,
// and ends as "1h 02m 05s". Hours are not padded.
std::string DailyReward::countdownText(float t) {
    const std::int32_t hours = static_cast<std::int32_t>(t) / kSecondsPerHour;
    const float r = t - static_cast<float>(hours * kSecondsPerHour);
    const std::int32_t minutes = static_cast<std::int32_t>(r) / kSecondsPerMinute;
    const float seconds = std::fmod(r, static_cast<float>(kSecondsPerMinute));
    return fmt::format("{}h {}m {}s", hours, twoDigits(static_cast<float>(minutes)), twoDigits(seconds));
}

std::optional<std::uint64_t> DailyReward::parseTicks(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits 64 bits; "12a" or a longer number gives nullopt,
    // which start() treats like no stored time.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool DailyReward::isChestReady() {
    // The test is strict, so a chest with exactly zero seconds left is still waiting. A ready
    // result also writes the timer text, so this is more than a query.
    if (remainingSeconds(now(), lastchestopen, MsToWait) < 0.0f) {
        ChestTimer->text = kReady;
        return true;
    }
    return false;
}

void DailyReward::start() {
    const auto stored = parseTicks(world().store().getString(keys::LastChestOpen));
    if (!stored) return;  // first run or a damaged value: the chest keeps its scene state
    lastchestopen = *stored;
    // Locking the button is what makes update() start counting; a chest already due keeps the
    // state the scene gave it.
    if (!isChestReady()) ChestButton->interactable = false;
}

void DailyReward::update() {
    if (ChestButton->interactable) return;
    // Checked before the countdown is written, so the ready text is not replaced by a time in the
    // same frame.
    if (isChestReady()) {
        ChestButton->interactable = true;
        return;
    }
    ChestTimer->text = countdownText(remainingSeconds(now(), lastchestopen, MsToWait));
}

void DailyReward::ChestClick() {
    lastchestopen = now();
    // Stored as plain decimal digits, the form parseTicks() reads back at the next start.
    world().store().setString(keys::LastChestOpen, fmt::format("{}", lastchestopen));
    // From here update() shows the countdown again, measured from the opening time just set.
    ChestButton->interactable = false;
    if (!DeductionMoney::instance) throw ContentError("DeductionMoney.instance is not set");
    DeductionMoney::instance->GiveCoin();
    DeductionMoney::instance->GiveGrenade(1);
    DeductionMoney::instance->TransferHealth(1);
    // The player sees what he got before any advertisement covers the screen.
    if (RewardPanel) {
        RewardPanel->setActive(true);
        // With a reward panel the return to the menu waits for CollectReward(); without one it
        // follows at once below.
        return;
    }
    MainMenuUI::instance->BacktoMainMenuPan();
}

// Ends the path that ChestClick() began by showing the panel. The rewards were already given
// there, so this only closes the panel and goes back to the menu. RewardPanel must be set, as it
// is used without a test.
void DailyReward::CollectReward() {
    RewardPanel->setActive(false);
    MainMenuUI::instance->BacktoMainMenuPan();
}
