/*
 * Turns a checked ScreenData tree into nodes and components in three walks over the tree. The
 * first creates the nodes and remembers them by path, the second sets component fields and click
 * handlers, and the third lets components fill themselves. The walks stay apart because a link may
 * name a node that stands later in the file, and a fill may read what links have set. Registry and
 * path lookups are used without a test here, so the screen must first have passed checkScreen with
 * the same registry.
 */
#include "content/scenes/ScreenBuilder.h"

#include "content/CharacterModels.h"
#include "content/scenes/ShowFlourish.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <map>

using namespace engine;

namespace content {

namespace {

constexpr float kClickVolume = 0.6f;
// Seconds of cross-fade between a stage model's idle and its flourish.
constexpr double kModelBlend = 0.2;

// Centre leaves the switch for the last return, so that return serves both it and a value outside
// the enum.
TextAlignment alignment(TextAlign a) {
    switch (a) {
    case TextAlign::Left: return TextAlignment::Left;
    case TextAlign::Right: return TextAlignment::Right;
    case TextAlign::Centre: break;
    }
    return TextAlignment::Centre;
}

// Middle takes the way out through the last return. An AnchorEdge added without a case here would
// be placed as Middle too.
SafeAreaAnchor::Edge edge(AnchorEdge e) {
    using Edge = SafeAreaAnchor::Edge;
    switch (e) {
    case AnchorEdge::Top: return Edge::Top;
    case AnchorEdge::Bottom: return Edge::Bottom;
    case AnchorEdge::Left: return Edge::Left;
    case AnchorEdge::Right: return Edge::Right;
    case AnchorEdge::TopLeft: return Edge::TopLeft;
    case AnchorEdge::TopRight: return Edge::TopRight;
    case AnchorEdge::BottomLeft: return Edge::BottomLeft;
    case AnchorEdge::BottomRight: return Edge::BottomRight;
    case AnchorEdge::Fill: return Edge::Fill;
    case AnchorEdge::Cover: return Edge::Cover;
    case AnchorEdge::Middle: break;
    }
    return Edge::Middle;
}

// Serves one screen: `nodes_` gathers its paths during make, and link, fill and resolve read them
// back. World and registry are held by reference, so both must outlive the build.
class Builder {
public:
    Builder(World& world, const engine::ComponentRegistry& registry) : world_(world), registry_(registry) {}

    // Each walk covers every root before the next begins, so a click in the first root can reach a
    // node in the last.
    std::vector<SceneNode*> build(const ScreenData& screen) {
        std::vector<SceneNode*> roots;
        for (const NodeSpec& n : screen.nodes) roots.push_back(&make(n, nullptr));
        for (const NodeSpec& n : screen.nodes) link(n);
        for (const NodeSpec& n : screen.nodes) fill(n);
        return roots;
    }

private:
    // Creates the node, its pieces and its components, then recurses into the children. What is
    // added here has to agree with typesOn in ScreenChecks, which answers for the node before it
    // exists.
    SceneNode& make(const NodeSpec& spec, SceneNode* parent) {
        SceneNode& n = world_.createNode(spec.name, parent);
        nodes_[spec.path] = &n;
        if (!spec.active) n.setActive(false);
        if (spec.canvas) n.addComponent<Canvas>().sortOrder = *spec.canvas;
        if (spec.layer) n.addComponent<DrawLayer>(*spec.layer);
        if (spec.rect) {
            // A rect's place is set with setPosition, not setLocalPosition, so it counts from the
            // screen's origin and not from the parent: a child at (640, 360) goes there even under
            // a panel at (100, 100).
            n.setPosition({spec.rect->at.x, spec.rect->at.y, 0.0f});
            n.addComponent<UiRect>(spec.rect->size).raycastTarget = spec.rect->takesPresses;
        }
        if (spec.image) n.addComponent<Image>(spec.image->color, spec.image->picture);
        if (spec.text) {
            auto& t = n.addComponent<Text>(spec.text->text);
            t.fontSize = spec.text->size;
            t.alignment = alignment(spec.text->align);
            t.color = spec.text->color;
        }
        if (spec.button) {
            n.addComponent<Button>();
            // The checker refuses a `sound` beside a sounding button, so the sound step further
            // down does not add a second AudioSource.
            if (spec.button->clickSound) n.addComponent<AudioSource>(clips::kClick, kClickVolume);
        }
        if (spec.input) {
            auto& field = n.addComponent<InputField>();
            field.characterLimit = spec.input->characterLimit;
            field.placeholder = spec.input->placeholder;
        }
        if (spec.anchor) {
            addAnchor(n, *spec.anchor);
        } else if (spec.canvas) {
            // What a canvas holds without an anchor of its own stays centred on the screen of any
            // shape (the crosshair on the view's centre), where it was authored beside the banner.
            n.addComponent<SafeAreaAnchor>(SafeAreaAnchor::Edge::Middle).clears = SafeAreaAnchor::Clears::Nothing;
        }
        if (spec.place) {
            if (spec.place->inWorld) {
                n.setPosition(spec.place->at);
            } else {
                n.setLocalPosition(spec.place->at);
            }
            if (spec.place->scale != 1.0f) n.setLocalScale(glm::vec3(spec.place->scale));
            // The file gives degrees and glm wants radians: a turn of (0, 90, 0) becomes about
            // 1.571 about y.
            if (spec.place->turn != glm::vec3(0.0f)) n.setLocalRotation(glm::quat(glm::radians(spec.place->turn)));
        }
        if (spec.primitive) n.addComponent<Primitive>(spec.primitive->shape, spec.primitive->size, spec.primitive->color);
        if (spec.camera) n.addComponent<Camera>().fieldOfView = *spec.camera;
        if (spec.sound) n.addComponent<AudioSource>(spec.sound->clip, spec.sound->volume);
        if (spec.animator) {
            auto& animator = n.addComponent<Animator>();
            animator.states = spec.animator->states;
            animator.transitions = spec.animator->transitions;
        }
        // Components arrive in file order with their default field values; link sets the file's
        // values only once the whole tree stands. The reader has already refused unknown types, so
        // find has an answer.
        for (const ComponentSpec& c : spec.components) registry_.find(c.type)->addTo(n);
        for (const NodeSpec& child : spec.children) make(child, &n);
        // Has to follow the children, since dress hides those the node has by then.
        if (spec.model) dress(n, spec);
        return n;
    }

    // The model in place of its stand-in, the node's children; a model that
    // does not load leaves them shown (the loader has logged why).
    void dress(SceneNode& n, const NodeSpec& spec) {
        const ModelSpec& m = *spec.model;
        auto& view = n.addComponent<ModelView>(gameModel(world_, m.name));
        view.tint = m.tint;
        if (!view.model) return;
        if (!m.clip.empty() || !m.flourish.empty()) animate(n.addComponent<Animator>(), *view.model, spec);
        if (!m.flourish.empty()) n.addComponent<ShowFlourish>();
        for (SceneNode* child : n.children()) child->setActive(false);
    }

    // Sets up a looping "Idle" and a one-shot flourish. Both states are declared whatever happens,
    // but a motion is added only for a clip the rig holds, and the transitions only with the
    // flourish. With a good clip and a misspelt flourish, the model therefore just loops its clip.
    void animate(Animator& animator, const render::Model& model, const NodeSpec& spec) {
        const ModelSpec& m = *spec.model;
        // Logs and answers false instead of throwing, so a wrong clip name costs that one motion
        // and not the screen.
        const auto has = [&](const std::string& clip) {
            if (model.rig->findClip(clip)) return true;
            world_.log().error("{}.model: the clip \"{}\" is not one of {}'s; it holds its pose instead", spec.path, clip, m.name);
            return false;
        };
        animator.rig = model.rig;
        // "Idle" stands first because an animator starts in its first state.
        animator.states = {{"Idle", kModelBlend, {}}, {ShowFlourish::kTrigger, kModelBlend, {}}};
        if (!m.clip.empty() && has(m.clip)) animator.motions.push_back({"Idle", m.clip, true, "", "", 0.0f, 1.0f});
        if (!m.flourish.empty() && has(m.flourish)) {
            animator.motions.push_back({ShowFlourish::kTrigger, m.flourish, false, "", "", 0.0f, 1.0f});
            // The way in names no source state and waits for the trigger; the way back to "Idle"
            // names no parameter.
            animator.transitions = {{"", ShowFlourish::kTrigger, ShowFlourish::kTrigger, true},
                                    {ShowFlourish::kTrigger, "Idle", "", true}};
        }
    }

    // The assert is the only test of the path, so callers must pass paths from a checked screen.
    SceneNode* node(const std::string& path) const {
        const auto it = nodes_.find(path);
        assert(it != nodes_.end() && "checked screens link only to their own nodes");
        return it->second;
    }

    // Sets the fields the file gives and leaves the others at the component's defaults. Required
    // ones are sure to be there, as the checker looked for them.
    void link(const NodeSpec& spec) {
        SceneNode& n = *node(spec.path);
        for (const ComponentSpec& c : spec.components) {
            const engine::ComponentLinks& links = *registry_.find(c.type);
            // The checker allows one component of a type on a node, so looking it up by type finds
            // the one the file means.
            Component& component = *links.on(n);
            for (const FieldSpec& s : c.fields) {
                const engine::FieldLink& f = *links.field(s.name);
                f.set(component, resolve(f, s));
            }
        }
        if (spec.button) {
            auto& button = *n.getComponent<Button>();
            // Handlers are added in file order. Target and operation are looked up once, now, and
            // kept by the handler; `op` points at a declaration got from the registry, so the
            // declarations must last as long as the button can be clicked.
            for (const OperationLinkSpec& click : spec.button->clicks) {
                const engine::ComponentLinks& links = *registry_.find(click.component);
                Ref<Component> target = links.on(*node(click.node));
                const engine::OperationLink* op = links.operation(click.operation);
                // Zero stands in only for operations that take no number, since the checker
                // insists on an argument for the others.
                const std::int64_t argument = click.argument.value_or(0);
                button.onClick.add([target, op, argument] { op->call(*target, argument); });
            }
        }
        for (const NodeSpec& child : spec.children) link(child);
    }

    // Calls fill on the components that implement FilledOnBuild; for the rest the cast gives null
    // and they are passed over. A parent is filled before its children.
    void fill(const NodeSpec& spec) {
        SceneNode& n = *node(spec.path);
        for (const ComponentSpec& c : spec.components)
            if (auto* filled = dynamic_cast<FilledOnBuild*>(registry_.find(c.type)->on(n))) filled->fill();
        for (const NodeSpec& child : spec.children) fill(child);
    }

    // Replaces paths by nodes and passes other values through unchanged. The declared kind must
    // decide, not the stored type: a LinkList and a TextList both hold a vector of strings, and
    // only the first one names nodes.
    FieldValue resolve(const engine::FieldLink& f, const FieldSpec& s) const {
        switch (f.kind) {
        case FieldKind::Link: return node(std::get<std::string>(s.value));
        case FieldKind::LinkList: {
            std::vector<SceneNode*> out;
            for (const std::string& p : std::get<std::vector<std::string>>(s.value)) out.push_back(node(p));
            return out;
        }
        default: break;
        }
        return std::visit([](const auto& v) -> FieldValue { return v; }, s.value);
    }

    World& world_;
    const engine::ComponentRegistry& registry_;
    std::map<std::string, SceneNode*> nodes_;
};

}  // namespace

// Also used by make, so an anchor added from code lands as the same one in a file would.
void addAnchor(SceneNode& node, AnchorEdge e) { node.addComponent<SafeAreaAnchor>(edge(e)); }

// A new Builder for each call keeps the paths of one screen from resolving in another. The
// returned pointers own nothing.
std::vector<SceneNode*> buildScreen(World& world, const ScreenData& screen, const engine::ComponentRegistry& registry) {
    return Builder(world, registry).build(screen);
}

}  // namespace content
