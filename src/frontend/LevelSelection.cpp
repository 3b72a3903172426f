/*
 * Decides once, on creation, which level buttons can be pressed, then turns a pick into a stored
 * current level and a scene change. The lock rule goes through the levels in order, closing those
 * beyond the stored progress, and reopens group levels afterwards, so the opening steps must come
 * last. Level numbers start at 1, while the lists of buttons, padlocks and previews start at 0.
 */
#include "frontend/LevelSelection.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "progress/Preferences.h"
#include "progress/StoreKeys.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr std::string_view kLockChild = "lock";
constexpr std::string_view kLoadingScene = "LoadingScene";
constexpr std::string_view kMainMenu = "MainMenu";
// Group starts and the last level of each of the two later groups.
constexpr int kRoyaleStart = 11;
constexpr int kRoyaleEnd = 20;
constexpr int kCombatStart = 21;
constexpr int kCombatEnd = 30;

SceneNode& lockOf(Button& button) {
    SceneNode* lock = button.node().child(kLockChild);
    // A button without this child is a content mistake, reported by name here instead of surfacing
    // later as a null node.
    if (!lock) throw ContentError("level button " + button.node().name() + " has no \"lock\" child");
    return *lock;
}
}  // namespace

void LevelSelection::startDialog(Device& device) {
    device.setBusyIndicatorStyle(BusyStyle::Large);
    device.startBusyIndicator();
}

void LevelSelection::stopDialog(Device& device) { device.stopBusyIndicator(); }

const Linkable<LevelSelection> LevelSelection::links{
    {field("BtnClickClip", &LevelSelection::BtnClickClip), field("levels", &LevelSelection::levels),
     field("lockSprite", &LevelSelection::lockSprite), field("multipleLocks", &LevelSelection::multipleLocks),
     field("multipleLockSprite", &LevelSelection::multipleLockSprite),
     field("MissionsSelection", &LevelSelection::MissionsSelection),
     field("startmission", &LevelSelection::startmission, Need::Required)},
    {operation("btnSelectLevel", &LevelSelection::btnSelectLevel), operation("playbutton", &LevelSelection::playbutton),
     operation("btn_back", &LevelSelection::btn_back)}};

void LevelSelection::awake() {
    srcBtnClick = node().addComponent<AudioSource>();
    // Backtomenu waits in scaled time, so a scale of 0 carried into this screen would keep its
    // wait from ending.
    world().setTimeScale(1.0);

    const Preferences progress = Preferences::Instance(world().store());
    // A damaged or edited store can hold 0 or less; level 1 is always open.
    const int unlocked = std::max(progress.LevelUnlock(), 1);
    for (int k = 0; k < kLevelCount; ++k) {
        // With LevelUnlock at 3, k = 0, 1 and 2 open levels 1 to 3, and k = 3 is the first to be
        // closed.
        if (k + 1 <= unlocked) {
            openLevel(k + 1);
            continue;
        }
        Button& button = *levels.at(static_cast<std::size_t>(k));
        button.interactable = false;
        if (auto* padlock = lockOf(button).getComponent<Image>()) {
            padlock->picture = multipleLocks ? multipleLockSprite.at(static_cast<std::size_t>(k)) : lockSprite;
        }
        // Repeated after every closed button because later turns close 11, 21 and their followers
        // again; the call after the last closed level is the one that leaves them open.
        if (multipleLocks) openGroupStarts(progress.Level());
    }
    openByGroupKeys();
}

void LevelSelection::openLevel(int level) {
    Button& button = *levels.at(static_cast<std::size_t>(level - 1));
    button.interactable = true;
    lockOf(button).setActive(false);
}

void LevelSelection::openGroupStarts(int currentLevel) {
    auto assigned = [this](int level) { return !multipleLockSprite.at(static_cast<std::size_t>(level - 1)).empty(); };
    if (assigned(kRoyaleStart)) openLevel(kRoyaleStart);
    if (assigned(kCombatStart)) openLevel(kCombatStart);
    // A current level of 15 opens 11 to 15. Exactly 11 or 21 adds nothing here, since a group's
    // first level depends on its padlock picture above.
    if (currentLevel > kRoyaleStart && currentLevel <= kRoyaleEnd) {
        for (int l = kRoyaleStart; l <= currentLevel; ++l) openLevel(l);
    } else if (currentLevel > kCombatStart && currentLevel <= kCombatEnd) {
        for (int l = kCombatStart; l <= currentLevel; ++l) openLevel(l);
    }
}

void LevelSelection::openByGroupKeys() {
    PrefsStore& store = world().store();
    for (int n = 1; n <= kLevelCount; ++n) {
        if (!keys::hasLevelKey(n) || store.getInt(keys::levelKey(n)) != 1) continue;
        // The key for level 14 holding 1 opens 11 to 14, and the one for 23 opens 21 to 23. Keys
        // add up, and none closes a level.
        const int groupStart = n <= kRoyaleEnd ? kRoyaleStart : kCombatStart;
        for (int l = groupStart; l <= n; ++l) openLevel(l);
    }
}

void LevelSelection::btnSelectLevel(int levelNum) {
    startmission->setActive(true);
    j = levelNum - 1;
    mylevelselect = levelNum;
    // All previews are hidden first, so the earlier pick's preview does not stay up beside the new
    // one.
    for (auto& preview : MissionsSelection) preview->setActive(false);
    MissionsSelection.at(static_cast<std::size_t>(j))->setActive(true);
    Preferences::Instance(world().store()).setLevel(levelNum);
}

void LevelSelection::playbutton() {
    if (auto* animation = startmission->getComponent<Animator>()) animation->setEnabled(false);
    startDialog(world().device());
    world().loadScene(kLoadingScene);
}

void LevelSelection::btn_back() {
    startDialog(world().device());
    startSequence(Backtomenu());
}

TimedSequence LevelSelection::Backtomenu() {
    co_await wait(kBackWait);
    world().loadScene(kMainMenu);
}
