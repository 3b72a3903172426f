#pragma once
// LevelSelection: the level picker. When the screen is created it opens the
// level buttons that progress allows (once; nothing re-evaluates it), then
// a pick shows that level's preview and the start panel and makes it the
// current level at once; start goes to the loading scene, back returns to
// the main menu after a second.
//
// A level is open when it is in any of three sets:
//   1. every level up to LevelUnlock (at least level 1, whatever the store says);
//   2. with multipleLocks: 11 and 21 when their padlock pictures are assigned,
//      and 11..N or 21..N for a current Level N in 12..20 or 22..30;
//   3. 11..N for each key "levelN" (N 12..20) holding 1, 21..N likewise.
// Opening enables the button and hides its "lock" child; a closed button is
// disabled and its padlock picture set.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/runtime/ComponentLinks.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Device;
}

class LevelSelection : public engine::Component {
public:
    static constexpr int kLevelCount = 30;
    static constexpr double kBackWait = 1.0;  // seconds of scaled time

    std::string BtnClickClip;                         // never played here
    engine::Ref<engine::AudioSource> srcBtnClick;     // made on creation
    std::vector<engine::Ref<engine::Button>> levels;  // element k: level k + 1; each has a "lock" child
    std::string lockSprite;                           // picture name
    bool multipleLocks = false;
    std::vector<std::string> multipleLockSprite;      // per level; empty name: unassigned
    std::vector<engine::Ref<engine::SceneNode>> MissionsSelection;  // one preview per level
    engine::Ref<engine::SceneNode> startmission{"startmission"};    // carries an Animator
    std::int32_t mylevelselect = 0;
    std::int32_t i = 0;  // kept for the scene's layout; unused
    std::int32_t j = 0;

    void awake() override;  // the screen is created: time scale 1, the lock rule

    // What the level selection screen links: its buttons, padlocks and
    // previews, and the operations its buttons call.
    static const engine::Linkable<LevelSelection> links;

    void btnSelectLevel(int levelNum);
    void playbutton();
    void btn_back();

    // Starts the platform's activity indicator in its large style.
    static void startDialog(engine::Device& device);
    // Stops it: the scene it covered the wait for is up.
    static void stopDialog(engine::Device& device);

private:
    void openLevel(int level);
    void openGroupStarts(int currentLevel);
    void openByGroupKeys();
    engine::TimedSequence Backtomenu();
};
