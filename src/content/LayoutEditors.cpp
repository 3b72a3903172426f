#include "content/LayoutEditors.h"

#include "content/ControlPlaces.h"
#include "content/SceneNames.h"
#include "content/UiBuilder.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenLibrary.h"
#include "controls/LayoutControls.h"
#include "controls/LayoutTuning.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

using namespace engine;

namespace content {

namespace {

// The tools stand in the middle column, clear of every control's authored
// place and of its mirror, of both panels' titles and Save buttons, and not
// where the settings panels' "Controls" button was: a second tap on that
// must not wipe the layout.
constexpr glm::vec2 kPickedCentre{640.0f, 500.0f};
constexpr glm::vec2 kPickedSize{340.0f, 40.0f};
constexpr float kSizeRowY = 440.0f;
constexpr float kOpacityRowY = 370.0f;
constexpr float kCaptionX = 430.0f;
constexpr float kTrackX = 640.0f;
constexpr float kValueX = 845.0f;
constexpr glm::vec2 kCaptionSize{140.0f, 44.0f};
constexpr glm::vec2 kTrackSize{260.0f, 44.0f};
constexpr glm::vec2 kHandleSize{24.0f, 56.0f};
constexpr glm::vec2 kValueSize{90.0f, 44.0f};
constexpr glm::vec4 kTrackColour{0.1f, 0.12f, 0.16f, 0.9f};
constexpr glm::vec4 kHandleColour{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec2 kLeftHandedCentre{515.0f, 290.0f};
constexpr glm::vec2 kResetCentre{765.0f, 290.0f};
constexpr glm::vec2 kToolButtonSize{230.0f, 64.0f};
constexpr int kToolTextSize = 26;

// The copy is drawn as the level's screen draws the control: the same
// pictures, colours and sizes, at the same place; nothing under it takes
// the press, so the drag is the copy's own.
SceneNode& copyOf(World& world, SceneNode& parent, const std::string& name, const NodeSpec& spec, bool top) {
    SceneNode& n = world.createNode(name, &parent);
    n.setPosition({spec.rect->at.x, spec.rect->at.y, 0.0f});
    n.addComponent<UiRect>(spec.rect->size).raycastTarget = top;
    if (spec.image) n.addComponent<Image>(spec.image->color, spec.image->picture);
    for (const NodeSpec& child : spec.children) {
        if (child.rect) copyOf(world, n, child.name, child, false);
    }
    return n;
}

template <class Editor>
void editor(World& world, SceneNode& parent, std::vector<LayoutTuning::Tuned>& tuned, std::size_t index,
            Ref<SceneNode> Editor::*field) {
    const LayoutControl& control = kLayoutControls[index];
    const std::string key(control.key);
    const NodeSpec& spec = controlSpec(screen(kGamePlay), control);
    SceneNode& n = copyOf(world, parent, key, spec, true);
    if (spec.anchor) addAnchor(n, *spec.anchor);
    (n.addComponent<Editor>().*field) = n;
    n.addComponent<LayoutPick>().index = index;
    tuned.push_back({&Editor::keys, n, std::string(control.name)});
}

// A tool button that calls the panel's tuning, made before it is.
SceneNode& toolButton(World& world, SceneNode& parent, const std::string& name, const std::string& caption,
                      glm::vec2 centre, SceneNode& tools, void (LayoutTuning::*operation)()) {
    Ref<SceneNode> at = tools;
    SceneNode& b = button(
        world, parent, name, caption, centre,
        [at, operation] {
            if (auto* tuning = at ? at->getComponent<LayoutTuning>() : nullptr) (tuning->*operation)();
        },
        kToolButtonSize);
    b.find("Caption")->getComponent<Text>()->fontSize = kToolTextSize;
    return b;
}

Slider& sliderRow(World& world, SceneNode& parent, const std::string& name, const std::string& caption, float y,
                  Ref<Text>& value) {
    label(world, parent, name + "Caption", caption, {kCaptionX, y}, kCaptionSize, kToolTextSize)
        .getComponent<Text>()
        ->alignment = TextAlignment::Left;
    SceneNode& track = panel(world, parent, name, {kTrackX, y}, kTrackSize, kTrackColour);
    SceneNode& fill = panel(world, track, "Fill", {kTrackX, y}, kTrackSize, colors::kButton);
    SceneNode& handle = panel(world, track, "Handle", {kTrackX, y}, kHandleSize, kHandleColour);
    fill.getComponent<UiRect>()->raycastTarget = false;
    handle.getComponent<UiRect>()->raycastTarget = false;
    auto& slider = track.addComponent<Slider>();
    slider.fill = fill;
    slider.handle = handle;
    SceneNode& shown = label(world, parent, name + "Value", "", {kValueX, y}, kValueSize, kToolTextSize);
    shown.getComponent<Text>()->alignment = TextAlignment::Right;
    value = *shown.getComponent<Text>();
    return slider;
}

}  // namespace

void buildLayoutEditors(World& world, SceneNode& parent) {
    // The tools are made before the editors, so an editor dragged over them stays on top and can be taken again.
    SceneNode& tools = world.createNode("Tuning", &parent);
    SceneNode& picked = label(world, tools, "Picked", "", kPickedCentre, kPickedSize, kToolTextSize);
    SceneNode& sliders = world.createNode("Sliders", &tools);
    Ref<Text> sizeValue, opacityValue;
    Slider& size = sliderRow(world, sliders, "Size", "Size", kSizeRowY, sizeValue);
    Slider& opacity = sliderRow(world, sliders, "Opacity", "Opacity", kOpacityRowY, opacityValue);
    SceneNode& leftHanded = toolButton(world, parent, "LeftHanded", "", kLeftHandedCentre, tools,
                                       &LayoutTuning::ToggleLeftHanded);
    toolButton(world, parent, "ResetLayout", "Reset layout", kResetCentre, tools, &LayoutTuning::ResetLayout)
        .getComponent<Image>()
        ->color = colors::kWarning;

    // In kLayoutControls' order.
    std::vector<LayoutTuning::Tuned> tuned;
    editor(world, parent, tuned, 0, &Fire_Drag::Fire);
    editor(world, parent, tuned, 1, &Zoom_Drag::Zoom);
    editor(world, parent, tuned, 2, &GunChange_Drag::GunChange);
    editor(world, parent, tuned, 3, &GunPickup_Drag::GunPickup);
    editor(world, parent, tuned, 4, &GunDrop_Drag::GunDrop);
    editor(world, parent, tuned, 5, &Jump_Drag::Jump);
    editor(world, parent, tuned, 6, &Movement_Drag::Movement);
    editor(world, parent, tuned, 7, &Reload_Drag::Reload);
    editor(world, parent, tuned, 8, &Run_Drag::Run);
    editor(world, parent, tuned, 9, &Crouch_Drag::Crouch);
    editor(world, parent, tuned, 10, &Gernade_Drag::Gernade);

    // Over the copies; it takes no presses.
    SceneNode& mark = panel(world, parent, "PickedMark", kPickedCentre, kPickedSize, palette::kGold);
    mark.getComponent<Image>()->picture = std::string(render::pictures::kHalo);
    mark.getComponent<UiRect>()->raycastTarget = false;
    mark.setActive(false);

    // After the copies' editors, so each frame it places the mark once they have taken their size.
    auto& tuning = tools.addComponent<LayoutTuning>();
    tuning.size = size;
    tuning.opacity = opacity;
    tuning.sizeValue = sizeValue;
    tuning.opacityValue = opacityValue;
    tuning.picked = *picked.getComponent<Text>();
    tuning.sliders = sliders;
    tuning.mark = mark;
    tuning.leftHandedCaption = *leftHanded.find("Caption")->getComponent<Text>();
    for (const LayoutTuning::Tuned& t : tuned) t.copy->getComponent<LayoutPick>()->tuning = tuning;
    tuning.controls = std::move(tuned);
}

}  // namespace content
