// "Gate": the sum question a player answers once before the game opens.

#include "content/Scenes.h"
#include "content/UiBuilder.h"
#include "frontend/CheckControl.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace content {

void buildGate(World& world) {
    addAdsFront(world);
    SceneNode& ui = canvas(world, "GateCanvas");
    SceneNode& controller = world.createNode("GateController");
    auto& gate = controller.addComponent<CheckControl>();
    Ref<CheckControl> gateRef = gate;

    SceneNode& question = fullScreenPanel(world, ui, "Question");
    question.setActive(false);  // the gate decides at start
    label(world, question, "Prompt", "Please answer to continue", {640.0f, 560.0f}, {800.0f, 60.0f});
    // Right-aligned, a gap short of the field, so "=" never touches it.
    label(world, question, "equation", "", {500.0f, 400.0f}, {240.0f, 80.0f}, 48).getComponent<Text>()->alignment =
        TextAlignment::Right;
    inputField(world, question, "InputFieldAnswer", {760.0f, 400.0f});
    button(world, question, "Answer", "OK", {640.0f, 240.0f}, [gateRef] { gateRef->check_answer(); });

    SceneNode& wrong = fullScreenPanel(world, ui, "WrongAnswer", colors::kWarning);
    wrong.setActive(false);
    label(world, wrong, "Message", "That is not right. Ask a grown-up to help.", {640.0f, 440.0f}, {900.0f, 60.0f});
    button(world, wrong, "Back", "Back", {640.0f, 260.0f}, [gateRef] { gateRef->go_back(); });

    gate.canevasDefault = question;
    gate.canevasFalse = wrong;
}

}  // namespace content
