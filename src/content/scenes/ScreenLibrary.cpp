/*
 * Turns each name in kScreenScenes into checked ScreenData and keeps the results for the life of
 * the process. A name gives a path, the file is parsed against the component registry, and then
 * its own scene name, its links and its shop facts are checked, the first fault throwing. The
 * whole set is loaded together on the first request, so asking for one screen reads all the files.
 */
#include "content/scenes/ScreenLibrary.h"

#include "content/ControlPlaces.h"
#include "content/SceneNames.h"
#include "content/levels/LevelLibrary.h"
#include "content/scenes/ScreenChecks.h"
#include "content/scenes/ScreenFile.h"
#include "content/scenes/LevelTexts.h"
#include "content/scenes/ShopFacts.h"
#include "frontend/ActiveCue.h"
#include "frontend/CameraRotator.h"
#include "frontend/CarouselMarks.h"
#include "frontend/CheckControl.h"
#include "frontend/DailyReward.h"
#include "frontend/LevelLockHint.h"
#include "frontend/LevelSelection.h"
#include "frontend/SettingControls.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MissionLevelsInOutAnimations.h"
#include "frontend/MissionUI.h"
#include "frontend/PlayVoice.h"
#include "frontend/PriceTag.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/StoredCountLabel.h"
#include "frontend/VoiceLine.h"
#include "frontend/WelcomeLine.h"
#include "frontend/textoffscript.h"
#include "frontend/textscript.h"
#include "level/GameManager.h"
#include "level/HitFeedback.h"
#include "level/KeepAcrossScenes.h"
#include "level/LoadingScene.h"
#include "level/ObjectiveMarker.h"
#include "level/ScoreScript.h"
#include "level/SplashScene.h"
#include "level/Statistics.h"
#include "progress/DeductionMoney.h"

#include <fmt/format.h>

#include <cassert>
#include <memory>

namespace content {

const std::array<std::string_view, 6> kScreenScenes = {kGate, kSplash, kMainMenu, kLevelSelection, kLoadingScene, kGamePlay};

// Built on the first call because the `links` objects are statics of other source files, and C++
// leaves the order of construction across files open.
const engine::ComponentRegistry& screenComponents() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        // A component type absent from this list is unknown to the parser, so a new one has to be
        // added here before a screen file can use it.
        const engine::ComponentLinks* declared[] = {
            &CheckControl::links,  &LevelSelection::links,    &LevelLockHint::links,  &ActiveCue::links,
            &textoffscript::links, &LevelBriefingText::links, &LevelGroupText::links, &GameManager::links,
            &ScoreScript::links,   &Statistics::links,        &SettingSlider::links,  &SettingToggle::links,
            &HitFeedback::links,   &ObjectiveMarker::links,
            // the main menu
            &MainMenuUI::links, &DeductionMoney::links, &PriceTag::links, &CarouselMarks::links, &CameraRotator::links,
            &DailyReward::links, &MissionUI::links, &MissionLevelsInOutAnimations::links, &PrivacyPolicy::links,
            &PlayVoice::links, &VoiceLine::links, &WelcomeLine::links, &textscript::links, &StoredCountLabel::links,
            &KeepAcrossScenes::links, &SplashScene::links, &LoadingScene::links, &WeaponPrices::links, &LevelBriefings::links, &WeaponFact::links,
        };
        for (const engine::ComponentLinks* links : declared) r.add(*links);
        return r;
    }();
    return registry;
}

std::filesystem::path screenFilePath(const std::filesystem::path& dataDir, std::string_view scene) {
    return dataDir / "scenes" / fmt::format("{}.json", scene);
}

ScreenData loadScreen(const std::filesystem::path& dataDir, std::string_view scene) {
    ScreenData s = readScreenFile(screenFilePath(dataDir, scene), screenComponents());
    // Catches a file copied for another scene with its old "scene" value left in. The comparison
    // is exact, case included.
    if (s.scene != scene) throw DataFileError(s.file, "scene", fmt::format("is \"{}\", the file is {}", s.scene, scene));
    checkScreen(s, screenComponents());
    checkShopFacts(s);
    return s;
}

const std::map<std::string, ScreenData, std::less<>>& screenLibrary() {
    // Loaded once; a failed load throws again on the next call.
    using Library = std::map<std::string, ScreenData, std::less<>>;
    static std::unique_ptr<const Library> library;
    if (!library) {
        // Filled locally and moved into the static only at the end: a throw halfway leaves
        // `library` null, so no caller sees a partial set.
        Library screens;
        for (std::string_view scene : kScreenScenes) screens.emplace(std::string(scene), loadScreen(dataDirectory(), scene));
        checkControlPlaces(screens.at(std::string(kGamePlay)));
        library = std::make_unique<const Library>(std::move(screens));
    }
    return *library;
}

const ScreenData& screen(std::string_view scene) {
    const auto it = screenLibrary().find(scene);
    // A name outside kScreenScenes is a caller's mistake, not a fault in the data, hence an assert
    // and no DataFileError.
    assert(it != screenLibrary().end() && "a scene of kScreenScenes");
    return it->second;
}

}  // namespace content
