/*
 * Each press decides by hit test which input field, if any, has the focus; type and backspace then
 * reach it through field, which passes over an inactive or disabled one.
 */
#include "app/TextFocus.h"

#include "platform/runtime/Engine.h"

using namespace engine;

namespace app {

void TextFocus::pressed(Engine& engine, glm::vec2 at) {
    SceneNode* hit = engine.ui().hitTest(engine.world(), at);
    focus_ = hit ? hit->getComponent<InputField>() : nullptr;
}

InputField* TextFocus::field() const {
    InputField* f = focus_.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

InputField* TextFocus::type(const std::string& characters) {
    InputField* f = field();
    if (f) f->type(characters);
    return f;
}

InputField* TextFocus::backspace() {
    InputField* f = field();
    // Empty text gives null too, since nothing would change.
    if (!f || f->text().empty()) return nullptr;
    f->backspace();
    return f;
}

}  // namespace app
