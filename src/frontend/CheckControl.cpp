/*
 * Asks the player a small sum and loads the next scene once it is answered. awake() seeds the
 * generator, start() draws the operands and either skips ahead on a remembered pass or shows the
 * question, and check_answer() stores the outcome and picks the scene or the failure panel.
 * go_back() returns from that panel to the question.
 */
#include "frontend/CheckControl.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/StoreKeys.h"

#include <fmt/format.h>

#include <charconv>

using namespace engine;

namespace {
constexpr int kGateTarget = 1;  // the scene the gate lets the player into
constexpr std::string_view kEquation = "equation";
constexpr std::string_view kAnswerField = "InputFieldAnswer";

// Turns a failed lookup into a ContentError that names the node, so callers can use the reference
// without a null test.
SceneNode& requireNode(World& world, std::string_view name) {
    SceneNode* n = world.findByName(name);
    if (!n) throw ContentError(fmt::format("no active node named \"{}\"", name));
    return *n;
}

template <class T>
T& requireComponent(SceneNode& node, std::string_view typeName) {
    T* c = node.getComponent<T>();
    if (!c) throw ContentError(fmt::format("node \"{}\" has no {}", node.name(), typeName));
    return *c;
}
}  // namespace

const engine::Linkable<CheckControl> CheckControl::links{
    {field("canevasFalse", &CheckControl::canevasFalse, Need::Required),
     field("canevasDefault", &CheckControl::canevasDefault, Need::Required)},
    {operation("check_answer", &CheckControl::check_answer), operation("go_back", &CheckControl::go_back)}};

// Seeding belongs here because start() draws A from this generator.
void CheckControl::awake() { rnd.reseed(static_cast<std::uint64_t>(world().device().tickCountMs())); }

void CheckControl::start() {
    // The upper bound of range is exclusive, hence the + 1 that lets 4 be drawn.
    A = rnd.range(kOperandMin, kOperandMax + 1);
    RandomSource second(static_cast<std::uint64_t>(world().device().tickCountMs()));
    B = second.range(kOperandMin, kOperandMax + 1);

    PrefsStore& store = world().store();
    // Only a stored 1 passes; a missing key or the 0 left by a failed answer leads to the
    // question.
    if (store.hasKey(keys::sumQuestionRight) && store.getInt(keys::sumQuestionRight, 0) == 1) {
        canevasDefault->setActive(false);
        world().loadScene(kGateTarget);
        return;
    }
    // The panel is shown before the lookup because requireNode finds active nodes only; a text
    // inside a hidden panel would be missed.
    canevasDefault->setActive(true);
    requireComponent<Text>(requireNode(world(), kEquation), "Text").text = fmt::format("{} + {} = ", A, B);
}

// Trims white space, then accepts one sign and decimal digits with nothing after them. " +5 "
// gives 5, while "5x", "+" and a number beyond 32 bits give nullopt.
std::optional<std::int32_t> CheckControl::parseAnswer(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    // from_chars takes a minus but no plus, so the plus is removed by hand. Without the second
    // test "+-5" would then pass as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked as well as
    // the error code.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CheckControl::check_answer() {
    auto& field = requireComponent<InputField>(requireNode(world(), kAnswerField), "InputField");
    const std::string typed = field.text();
    PrefsStore& store = world().store();

    if (!typed.empty()) {
        const auto answer = parseAnswer(typed);
        if (answer && *answer == A + B) {
            store.setInt(keys::sumQuestionRight, 1);
            world().loadScene(kGateTarget);
            return;
        }
        // Text that is not a number is cleared, while a wrong number stays in the field. Both,
        // like an empty field, go on to the failure panel.
        if (!answer) field.setText("");
    }
    store.setInt(keys::sumQuestionRight, 0);
    canevasFalse->setActive(true);
    canevasDefault->setActive(false);
}

// The operands are drawn in start() and not here, so the player returns to the same sum.
void CheckControl::go_back() {
    canevasFalse->setActive(false);
    canevasDefault->setActive(true);
}
