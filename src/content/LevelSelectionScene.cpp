// "LevelSelection": thirty level buttons in three rows, one per group, each
// with its padlock; a pick slides the start panel up with that level's
// preview. Reference screen 1280x720 under the 90-pixel ad banner, rows on
// a 112-pixel pitch.

#include "content/LevelTable.h"
#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "frontend/ActiveCue.h"
#include "frontend/LevelLockHint.h"
#include "frontend/LevelSelection.h"
#include "frontend/textoffscript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

using namespace engine;

namespace content {

namespace {
constexpr int kPerRow = 10;
constexpr glm::vec2 kLevelButton{84.0f, 84.0f};
constexpr float kFirstColumn = 330.0f;
constexpr float kColumnPitch = 94.0f;
constexpr float kFirstRow = 430.0f;
constexpr float kRowPitch = 112.0f;
constexpr glm::vec4 kLockTint{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 kRowTints[] = {
    {0.16f, 0.28f, 0.45f, 0.9f},
    {0.42f, 0.2f, 0.16f, 0.9f},
    {0.2f, 0.36f, 0.2f, 0.9f},
};
constexpr float kSlide = 220.0f;  // pixels the start panel rises
constexpr float kLockHintSeconds = 2.5f;
}  // namespace

void buildLevelSelection(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "LevelSelectionCanvas");
    SceneNode& screen = fullScreenPanel(world, ui, "LevelSelectionPanel");
    SceneNode& controller = world.createNode("LevelSelection");
    auto& selection = controller.addComponent<LevelSelection>();
    selection.BtnClickClip = clips::kClick;
    selection.lockSprite = std::string(render::pictures::kLock);
    selection.multipleLocks = false;
    Ref<LevelSelection> s = selection;

    label(world, screen, "Title", "SELECT LEVEL", {640.0f, 530.0f}, {600.0f, 70.0f}, 48);
    button(world, screen, "Back", "Back", {90.0f, 530.0f}, [s] { s->btn_back(); }, {140.0f, 56.0f});

    // What a tap on a closed level says, over the title for a moment.
    SceneNode& lockHint = panel(world, screen, "LockHint", {640.0f, 530.0f}, {860.0f, 64.0f},
                                glm::vec4(glm::vec3(colors::kWarning), 1.0f));
    lockHint.setActive(false);
    lockHint.getComponent<UiRect>()->raycastTarget = false;
    auto& explainer = world.createNode("LockHints", &screen).addComponent<LevelLockHint>();
    explainer.popup = lockHint;
    explainer.hint = *label(world, lockHint, "Text", "", {640.0f, 530.0f}, {840.0f, 56.0f}, 28).getComponent<Text>();
    explainer.seconds = kLockHintSeconds;
    Ref<LevelLockHint> hints = explainer;

    SceneNode& rows = world.createNode("Levels", &screen);
    for (int row = 0; row < 3; ++row) {
        const float y = kFirstRow - kRowPitch * static_cast<float>(row);
        panel(world, rows, fmt::format("Row{}", row + 1), {640.0f, y}, {1240.0f, 104.0f}, kRowTints[row]);
        label(world, rows, fmt::format("Group{}", row + 1), groupName(row * kPerRow + 1), {150.0f, y},
              {240.0f, 50.0f}, 28);
    }
    for (int k = 0; k < LevelSelection::kLevelCount; ++k) {
        const int level = k + 1;
        const glm::vec2 at{kFirstColumn + kColumnPitch * static_cast<float>(k % kPerRow),
                           kFirstRow - kRowPitch * static_cast<float>(k / kPerRow)};
        SceneNode& b = button(world, rows, fmt::format("Level{}", level), fmt::format("{}", level), at,
                              [s, level] { s->btnSelectLevel(level); }, kLevelButton);
        // A closed level shows its padlock alone, the whole button wide, and a tap
        // on it says how the level opens; an open one shows its number.
        SceneNode& lock = panel(world, b, "lock", at, kLevelButton, kLockTint);
        lock.getComponent<Image>()->picture = std::string(render::pictures::kLock);
        lock.addComponent<Button>().onClick.add([hints, level] { hints->explain(level); });
        lock.addComponent<AudioSource>(clips::kClick, 0.6f);
        auto& numberShown = b.addComponent<ActiveCue>();
        numberShown.watched = lock;
        numberShown.whenInactive.push_back(*b.find("Caption"));
        selection.levels.push_back(*b.getComponent<Button>());
        // Per-button padlocks, read only with multipleLocks (off here: one padlock for all).
        selection.multipleLockSprite.push_back(std::string(render::pictures::kLock));
    }

    SceneNode& hint = label(world, screen, "Hint", "Tap an open level", {640.0f, 80.0f}, {400.0f, 40.0f}, 28);
    world.createNode("HintTimer", &screen).addComponent<textoffscript>().txt = hint;

    SceneNode& start = panel(world, screen, "startmission", {640.0f, 80.0f}, {1240.0f, 140.0f}, colors::kPanel);
    start.setActive(false);
    auto& slide = start.addComponent<Animator>();
    slide.states = {{"Below", 0.0, {{0.0f, -kSlide}, 1.0f, 0.0f}}, {"Up", 0.35, {{0.0f, 0.0f}, 1.0f, 1.0f}}};
    slide.transitions = {{"Below", "Up", "", true}};
    selection.startmission = start;
    SceneNode& previews = world.createNode("Previews", &start);
    for (int level = 1; level <= LevelSelection::kLevelCount; ++level) {
        SceneNode& preview = world.createNode(fmt::format("Mission{}", level), &previews);
        preview.setActive(false);
        label(world, preview, "Name", fmt::format("LEVEL {}", level), {200.0f, 80.0f}, {300.0f, 60.0f}, 44);
        SceneNode& about = label(world, preview, "About", briefingFor(level), {620.0f, 80.0f}, {520.0f, 100.0f}, 26);
        about.getComponent<Text>()->alignment = TextAlignment::Left;
        selection.MissionsSelection.push_back(preview);
    }
    button(world, start, "Start", "START", {1080.0f, 80.0f}, [s] { s->playbutton(); }, {260.0f, 90.0f})
        .getComponent<Image>()
        ->color = {0.2f, 0.65f, 0.3f, 1.0f};
}

}  // namespace content
