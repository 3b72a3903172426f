/*
 * Checks a screen that has been read but not built, and throws at the first fault. The tree is
 * first indexed by path while each node is checked on its own, then walked again to check
 * component links and button clicks against that index. The index must be complete before the
 * second walk, because links may point forward in the file. To judge a link's target, typesOn
 * works out which components the builder will put on it, so the two have to change together.
 */
#include "content/scenes/ScreenChecks.h"

#include "content/scenes/ShowFlourish.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <fmt/format.h>

#include <map>

namespace content {

using engine::className;

// Follows Builder::make and dress piece by piece. A piece added there but not here would make
// valid links to it fail; one listed here but not built would let a link through to something that
// is not there.
std::set<std::string> typesOn(const NodeSpec& n) {
    std::set<std::string> types{className<engine::SceneNode>()};
    if (n.canvas) types.insert(className<engine::Canvas>());
    if (n.layer) types.insert(className<engine::DrawLayer>());
    if (n.rect) types.insert(className<engine::UiRect>());
    if (n.image) types.insert(className<engine::Image>());
    if (n.text) types.insert(className<engine::Text>());
    if (n.button) types.insert(className<engine::Button>());
    if (n.button && n.button->clickSound) types.insert(className<engine::AudioSource>());
    if (n.input) types.insert(className<engine::InputField>());
    // A canvas without an anchor of its own still counts, because the builder gives it a Middle
    // one.
    if (n.anchor || n.canvas) types.insert(className<engine::SafeAreaAnchor>());
    if (n.animator) types.insert(className<engine::Animator>());
    if (n.primitive) types.insert(className<engine::Primitive>());
    if (n.model) types.insert(className<engine::ModelView>());
    // A model that only holds its bind pose gets no Animator, so a link asking for one is refused.
    if (n.model && (!n.model->clip.empty() || !n.model->flourish.empty())) types.insert(className<engine::Animator>());
    if (n.model && !n.model->flourish.empty()) types.insert(className<ShowFlourish>());
    if (n.camera) types.insert(className<engine::Camera>());
    if (n.sound) types.insert(className<engine::AudioSource>());
    for (const ComponentSpec& c : n.components) types.insert(c.type);
    return types;
}

namespace {

// `nodes_` points into the screen it was given, so that screen must stay alive and unchanged while
// the check runs.
class Checker {
public:
    Checker(const ScreenData& screen, const engine::ComponentRegistry& registry) : screen_(screen), registry_(registry) {}

    // Root names are compared before indexing, as index relies on paths being unique.
    void run() {
        siblings(screen_.nodes, "a second root");
        for (const NodeSpec& n : screen_.nodes) index(n);
        for (const NodeSpec& n : screen_.nodes) links(n);
    }

private:
    // Being noreturn, it lets callers go on to use a lookup's result right after the failing
    // branch.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw DataFileError(screen_.file, field, what);
    }

    // Unique sibling names make unique paths, since the reader refuses a '/' in a name. Two
    // children "Play" under "Menu" would both be "Menu/Play". The later one is blamed, and `which`
    // ends the message.
    void siblings(const std::vector<NodeSpec>& nodes, const std::string& which) const {
        std::set<std::string> seen;
        for (const NodeSpec& n : nodes)
            if (!seen.insert(n.name).second) fail(n.path + ".name", fmt::format("is \"{}\", {} of that name", n.name, which));
    }

    // Checks what can be told from the node alone, then its children. Nothing here looks at
    // another node's pieces, so the order of the tree does not matter yet.
    void index(const NodeSpec& n) {
        nodes_.emplace(n.path, &n);
        const bool shows = n.image || n.text || n.button || n.input;
        if (shows && !n.rect) fail(n.path + ".rect", "is missing: what shows or takes presses needs a place");
        // Both would set the node's position, and the builder applies the place last, so the
        // rect's position would be lost.
        if (n.rect && n.place) fail(n.path + ".place", "is given beside a rect: a node is on the screen or on the stage");
        if (n.rect && n.model) fail(n.path + ".model", "is given beside a rect: a node is on the screen or on the stage");
        if (n.model && n.primitive)
            fail(n.path + ".model", "is given beside a primitive: a model's stand-in is its children");
        // The builder would otherwise add two AudioSources to the node.
        if (n.button && n.button->clickSound && n.sound)
            fail(n.path + ".sound", "is given beside the button's own click: a node plays one sound");
        if (n.animator) animator(n);
        std::set<std::string> types;
        for (const ComponentSpec& c : n.components)
            if (!types.insert(c.type).second) fail(c.field + ".type", fmt::format("is \"{}\", a second one on this node", c.type));
        // A required field must be written in the file even where the component has a default: a
        // LevelBriefingText without `level` is refused although its member starts at 1.
        for (const ComponentSpec& c : n.components) {
            const engine::ComponentLinks& links = *registry_.find(c.type);  // the reader knew it
            for (const engine::FieldLink& f : links.fields()) {
                if (!f.required) continue;
                bool set = false;
                for (const FieldSpec& s : c.fields) set = set || s.name == f.name;
                if (!set) fail(c.field + ".fields." + f.name, fmt::format("is missing: {} needs it", c.type));
            }
        }
        // Comes before the recursion, so that each child's path is new when it enters the index.
        siblings(n.children, fmt::format("a second child of {}", n.path));
        for (const NodeSpec& child : n.children) index(child);
    }

    // Gathers the state names before looking at transitions, so a transition may name any state.
    // An empty `from` is allowed and ties the move to no one state; `to` has to name one.
    void animator(const NodeSpec& n) const {
        std::set<std::string> states;
        for (std::size_t i = 0; i < n.animator->states.size(); ++i)
            if (!states.insert(n.animator->states[i].name).second)
                fail(fmt::format("{}.animator.states[{}].name", n.path, i),
                     fmt::format("is \"{}\", a second state of that name", n.animator->states[i].name));
        for (std::size_t i = 0; i < n.animator->transitions.size(); ++i) {
            const engine::AnimatorTransition& t = n.animator->transitions[i];
            const std::string at = fmt::format("{}.animator.transitions[{}]", n.path, i);
            if (!t.from.empty() && !states.count(t.from)) fail(at + ".from", fmt::format("is \"{}\", not a state", t.from));
            if (!states.count(t.to)) fail(at + ".to", fmt::format("is \"{}\", not a state", t.to));
        }
    }

    // Paths are matched whole, from a root: "Close" does not find "Menu/Close". The reference
    // points into the screen.
    const NodeSpec& target(const std::string& field, const std::string& path) const {
        const auto it = nodes_.find(path);
        if (it == nodes_.end()) fail(field, fmt::format("is \"{}\", not a node of this screen", path));
        return *it->second;
    }

    // `wants` is a type name from the field's declaration. "SceneNode" is in every node's set, so
    // a field that wants just a node accepts any node of the screen.
    void linkTo(const std::string& field, const std::string& path, const std::string& wants) const {
        const NodeSpec& t = target(field, path);
        if (!typesOn(t).count(wants)) fail(field, fmt::format("is \"{}\", a node without a {}", path, wants));
    }

    // The second walk over the tree. Only link kinds need it, as the reader has already checked
    // other values by themselves.
    void links(const NodeSpec& n) const {
        for (const ComponentSpec& c : n.components) {
            const engine::ComponentLinks& links = *registry_.find(c.type);
            for (const FieldSpec& s : c.fields) {
                const engine::FieldLink& f = *links.field(s.name);
                if (f.kind == engine::FieldKind::Link) linkTo(s.field, std::get<std::string>(s.value), f.linksTo);
                if (f.kind == engine::FieldKind::LinkList) {
                    const auto& paths = std::get<std::vector<std::string>>(s.value);
                    for (std::size_t i = 0; i < paths.size(); ++i)
                        linkTo(fmt::format("{}[{}]", s.field, i), paths[i], f.linksTo);
                }
            }
        }
        if (n.button)
            for (const OperationLinkSpec& click : n.button->clicks) clickLink(click);
        for (const NodeSpec& child : n.children) links(child);
    }

    // Each step leans on the one before: the node must exist before its components are searched,
    // and the type must be declared before its operations are.
    void clickLink(const OperationLinkSpec& click) const {
        const NodeSpec& t = target(click.field + ".node", click.node);
        const engine::ComponentLinks* links = registry_.find(click.component);
        if (!links) fail(click.field + ".component", fmt::format("is \"{}\", not a component scenes may add", click.component));
        bool on = false;
        // Looks at the listed components only, not at the pieces typesOn would add: a click on a
        // node's Text piece is refused here.
        for (const ComponentSpec& c : t.components) on = on || c.type == click.component;
        if (!on) fail(click.field + ".component", fmt::format("is \"{}\", not on {}", click.component, click.node));
        const engine::OperationLink* op = links->operation(click.operation);
        if (!op) {
            // Collects the operation names so the message can show what would have been accepted.
            std::string known;
            for (const engine::OperationLink& o : links->operations()) known += (known.empty() ? "" : ", ") + o.name;
            fail(click.field + ".operation",
                 fmt::format("is \"{}\", not an operation of {} ({})", click.operation, click.component, known));
        }
        // The argument must be there exactly when the operation takes a number. The builder turns
        // an absent one into 0, so without this check a forgotten argument would quietly act as 0.
        if (op->takesNumber && !click.argument)
            fail(click.field + ".argument", fmt::format("is missing: {} takes a whole number", click.operation));
        if (!op->takesNumber && click.argument)
            fail(click.field + ".argument", fmt::format("is given, but {} takes none", click.operation));
    }

    const ScreenData& screen_;
    const engine::ComponentRegistry& registry_;
    std::map<std::string, const NodeSpec*> nodes_;
};

}  // namespace

// Returning normally is the only sign of success.
void checkScreen(const ScreenData& screen, const engine::ComponentRegistry& registry) { Checker(screen, registry).run(); }

}  // namespace content
