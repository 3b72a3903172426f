/*
 * Reads a screen's JSON into a ScreenData. One Reader walks the node tree depth first, wrapping
 * each JSON object in a JsonFields that fetches its keys by name, checks their ranges and knows
 * where they stand for error messages. The component registry decides which component types and
 * fields may appear and how each value is read. Links are kept as plain paths here: whether they
 * lead anywhere is for checkScreen, which should run before the screen is built.
 */
#include "content/scenes/ScreenFile.h"

#include "content/CharacterModels.h"
#include "content/DataFile.h"
#include "content/scenes/ScreenPalette.h"

#include <fmt/format.h>

#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <limits>

namespace content {

namespace {

using Obj = JsonFields;

// Good for one file, since `nodes_` keeps counting across the whole tree. The file name is held by
// reference, so the caller's string must outlive the Reader.
class Reader {
public:
    Reader(const std::string& file, const engine::ComponentRegistry& registry) : file_(file), registry_(registry) {}

    // The outermost object has no path of its own, so its keys are named alone in messages. The
    // file name is copied into the result, which then no longer depends on the Reader.
    ScreenData read(const json& j) {
        Obj o(j, "", file_);
        ScreenData d;
        d.file = file_;
        d.scene = o.text("scene");
        d.nodes = readNodes(o.list("nodes", kMaxChildren), "nodes", "");
        o.finish();
        return d;
    }

private:
    // Carries two kinds of position: `listField` says where the list stands in the file, for
    // messages, and `parentPath` is what the nodes' own paths grow from. Roots get an empty one.
    std::vector<NodeSpec> readNodes(const json& list, const std::string& listField, const std::string& parentPath) {
        std::vector<NodeSpec> out;
        for (std::size_t i = 0; i < list.size(); ++i) out.push_back(readNode(list[i], itemPath(listField, i), parentPath));
        return out;
    }

    // Reads one node and, through readNodes, all below it. A piece the file leaves out stays an
    // empty optional, which the checker and builder take as absent.
    NodeSpec readNode(const json& j, const std::string& field, const std::string& parentPath) {
        // Counted before anything is read, over the whole screen and not per list, so the first
        // node past the limit is the one named. As each level of nesting uses up a node, this also
        // bounds the depth of the recursion.
        if (++nodes_ > kMaxScreenNodes) throw DataFileError(file_, field, fmt::format("is past {} nodes", kMaxScreenNodes));
        // Until the name is known, messages can only use the node's position in its list.
        Obj where(j, field, file_);
        NodeSpec n;
        n.name = where.text("name");
        // The '/' separates the steps of a path: a root named "A/B" could not be told from a child
        // "B" of "A".
        if (n.name.find('/') != std::string::npos) where.fail(where.at("name"), fmt::format("is \"{}\": a name holds no '/'", n.name));
        // "Play" under "Menu" becomes "Menu/Play"; a root's path is its name alone.
        n.path = parentPath.empty() ? n.name : parentPath + "/" + n.name;
        // From here on the node's own path names it in messages.
        Obj o(j, n.path, file_);
        // Called for its effect, not its answer: the name was read through `where`, and this
        // second reader of the same object has to count the key as known before finish().
        o.has("name");
        n.active = o.boolean("active", true);
        if (o.has("canvas")) {
            Obj c(o.need("canvas"), o.at("canvas"), file_);
            n.canvas = c.integer("sortOrder", -1000, 1000);
            c.finish();
        }
        if (o.has("layer")) n.layer = o.integer("layer", -kMaxLayer, kMaxLayer);
        if (o.has("anchor")) {
            // A new AnchorEdge needs an entry here, a larger array size and a case in the
            // builder's edge().
            static constexpr std::array<std::pair<std::string_view, AnchorEdge>, 11> edges = {{
                {"top", AnchorEdge::Top},
                {"middle", AnchorEdge::Middle},
                {"bottom", AnchorEdge::Bottom},
                {"left", AnchorEdge::Left},
                {"right", AnchorEdge::Right},
                {"top-left", AnchorEdge::TopLeft},
                {"top-right", AnchorEdge::TopRight},
                {"bottom-left", AnchorEdge::BottomLeft},
                {"bottom-right", AnchorEdge::BottomRight},
                {"fill", AnchorEdge::Fill},
                {"cover", AnchorEdge::Cover},
            }};
            n.anchor = choice(o, "anchor", edges);
        }
        if (o.has("image")) n.image = readImage(o.need("image"), o.at("image"));
        if (o.has("text")) n.text = readText(o.need("text"), o.at("text"));
        if (o.has("button")) n.button = readButton(o.need("button"), o.at("button"));
        if (o.has("input")) {
            Obj in(o.need("input"), o.at("input"), file_);
            InputSpec s;
            if (in.has("characterLimit")) s.characterLimit = in.integer("characterLimit", 0, 1000);
            if (in.has("placeholder")) s.placeholder = in.text("placeholder", true);
            in.finish();
            n.input = s;
        }
        if (o.has("animator")) n.animator = readAnimator(o.need("animator"), o.at("animator"));
        if (o.has("place")) n.place = readPlace(o.need("place"), o.at("place"));
        if (o.has("primitive")) n.primitive = readPrimitive(o.need("primitive"), o.at("primitive"));
        if (o.has("model")) n.model = readModel(o.need("model"), o.at("model"));
        if (o.has("camera")) {
            Obj c(o.need("camera"), o.at("camera"), file_);
            n.camera = c.number("fieldOfView", 1.0f, kMaxFieldOfView);
            c.finish();
        }
        if (o.has("sound")) {
            Obj c(o.need("sound"), o.at("sound"), file_);
            n.sound = SoundSpec{c.text("clip"), c.number("volume", 0.0f, 1.0f, 1.0f)};
            c.finish();
        }
        // Read after image, text, button and input, because the default for takesPresses depends
        // on them. A node with only text gets false, one with text and a button gets true, and a
        // value in the file wins over both.
        if (o.has("rect")) {
            Obj r(o.need("rect"), o.at("rect"), file_);
            RectSpec s;
            s.at = r.vec2("at", -kMaxScreenReach, kMaxScreenReach);
            s.size = r.vec2("size", 0.0f, kMaxScreenReach);
            // Presses go through a bare label to what is under it.
            const bool onlyText = n.text && !n.image && !n.button && !n.input;
            s.takesPresses = r.boolean("takesPresses", !onlyText);
            r.finish();
            n.rect = s;
        }
        // An absent list comes back as null and leaves the node without components.
        if (const json* list = o.optionalList("components", kMaxComponentsOnNode))
            for (std::size_t i = 0; i < list->size(); ++i)
                n.components.push_back(readComponent((*list)[i], itemPath(o.at("components"), i)));
        // The node's finished path goes down as the parent path of its children.
        if (const json* list = o.optionalList("children", kMaxChildren)) n.children = readNodes(*list, o.at("children"), n.path);
        o.finish();
        return n;
    }

    // Every key may be left out. An empty place puts the node at its parent's origin, unscaled and
    // unturned, because `inWorld` is then false.
    PlaceSpec readPlace(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        PlaceSpec s;
        if (o.has("at")) s.at = o.vec3("at", -kMaxStageReach, kMaxStageReach);
        s.inWorld = o.boolean("inWorld", false);
        s.scale = o.number("scale", 0.0f, kMaxStageReach, 1.0f);
        if (o.has("turn")) s.turn = o.vec3("turn", -360.0f, 360.0f);
        o.finish();
        return s;
    }

    // Shape, size and colour are read without asking has() first, so the defaults in PrimitiveSpec
    // are not a fallback for keys the file leaves out.
    PrimitiveSpec readPrimitive(const json& j, const std::string& field) {
        static constexpr std::array<std::pair<std::string_view, engine::PrimitiveShape>, 4> shapes = {{
            {"box", engine::PrimitiveShape::Box},
            {"sphere", engine::PrimitiveShape::Sphere},
            {"capsule", engine::PrimitiveShape::Capsule},
            {"plane", engine::PrimitiveShape::Plane},
        }};
        Obj o(j, field, file_);
        PrimitiveSpec s;
        s.shape = choice(o, "shape", shapes);
        s.size = o.vec3("size", 0.0f, kMaxStageReach);
        s.color = readColour(o, "color");
        o.finish();
        return s;
    }

    // The model's name is checked now, against the game's list. The clip and flourish names are
    // not: they depend on the rig, so a wrong one shows up only in the builder's log.
    ModelSpec readModel(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        ModelSpec s;
        s.name = o.text("name");
        const auto names = gameModelNames();
        if (std::find(names.begin(), names.end(), s.name) == names.end())
            o.fail(o.at("name"), fmt::format("is \"{}\", not one of the game's models ({})", s.name, fmt::join(names, ", ")));
        if (o.has("clip")) s.clip = o.text("clip");
        if (o.has("flourish")) s.flourish = o.text("flourish");
        if (o.has("tint")) s.tint = readColour(o, "tint");
        o.finish();
        return s;
    }

    // The colour is wanted even when a picture is given; without a picture it fills a plain
    // rectangle.
    ImageSpec readImage(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        ImageSpec s;
        s.color = readColour(o, "color");
        if (o.has("picture")) s.picture = o.text("picture");
        o.finish();
        return s;
    }

    // Without `align` the text stays centred. Without `color` it takes the palette's text colour,
    // not the white that TextSpec starts with.
    TextSpec readText(const json& j, const std::string& field) {
        static constexpr std::array<std::pair<std::string_view, TextAlign>, 3> aligns = {{
            {"left", TextAlign::Left}, {"centre", TextAlign::Centre}, {"right", TextAlign::Right},
        }};
        Obj o(j, field, file_);
        TextSpec s;
        s.text = o.text("text", true);
        s.size = o.integer("size", 1, kMaxFontSize);
        if (o.has("align")) s.align = choice(o, "align", aligns);
        s.color = o.has("color") ? readColour(o, "color") : palette::kText;
        o.finish();
        return s;
    }

    // `clicks` is read with list() and not optionalList(), so a button that does nothing yet still
    // has to write the key.
    ButtonSpec readButton(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        ButtonSpec s;
        const json& clicks = o.list("clicks", kMaxClicks);
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            // Kept in the link as well, so that checkScreen can point at this entry long after the
            // JSON is gone.
            const std::string at = itemPath(o.at("clicks"), i);
            Obj l(clicks[i], at, file_);
            OperationLinkSpec link;
            link.field = at;
            link.node = l.text("node");
            link.component = l.text("component");
            link.operation = l.text("operation");
            // An absent argument stays empty and does not become 0, as the checker has to tell the
            // two apart. The range is that of int, though the field is wider.
            if (l.has("argument"))
                link.argument = l.integer("argument", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            l.finish();
            s.clicks.push_back(std::move(link));
        }
        s.clickSound = o.boolean("clickSound", true);
        o.finish();
        return s;
    }

    // Reads states and transitions without comparing them; repeated state names and moves to
    // unknown states are found by checkScreen.
    AnimatorSpec readAnimator(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        AnimatorSpec s;
        const json& states = o.list("states", kMaxAnimatorStates);
        // An empty list would leave the node with no state to start in.
        if (states.empty()) o.fail(o.at("states"), "is empty: the first state is where the node starts");
        for (std::size_t i = 0; i < states.size(); ++i) {
            Obj st(states[i], itemPath(o.at("states"), i), file_);
            engine::AnimatorState state;
            state.name = st.text("name");
            state.duration = st.number("seconds", 0.0f, kMaxAnimatorSeconds);
            state.pose.offset = st.vec2("offset", -kMaxScreenReach, kMaxScreenReach);
            state.pose.scale = st.number("scale", 0.0f, kMaxAnimatorScale, 1.0f);
            state.pose.opacity = st.number("opacity", 0.0f, 1.0f, 1.0f);
            st.finish();
            s.states.push_back(std::move(state));
        }
        // The limit is the square of the state limit, enough for a move between every ordered pair
        // of states: 3 states have 9 such pairs, counting a state to itself.
        if (const json* moves = o.optionalList("transitions", kMaxAnimatorStates * kMaxAnimatorStates))
            for (std::size_t i = 0; i < moves->size(); ++i) {
                Obj t((*moves)[i], itemPath(o.at("transitions"), i), file_);
                engine::AnimatorTransition move;
                // Left empty when absent, which the checker accepts as a move with no particular
                // source.
                if (t.has("from")) move.from = t.text("from");
                move.to = t.text("to");
                if (t.has("parameter")) move.parameter = t.text("parameter");
                move.value = t.boolean("value", true);
                t.finish();
                s.transitions.push_back(std::move(move));
            }
        o.finish();
        return s;
    }

    // The type comes first, because its declaration says which fields are allowed and how to read
    // them. Required fields that are missing go unnoticed here; checkScreen looks for them.
    ComponentSpec readComponent(const json& j, const std::string& field) {
        Obj o(j, field, file_);
        ComponentSpec c;
        c.field = field;
        c.type = o.text("type");
        const engine::ComponentLinks* links = registry_.find(c.type);
        if (!links) {
            // Lists the registered types so the message shows what could have been written.
            std::string known;
            for (const std::string& t : registry_.types()) known += (known.empty() ? "" : ", ") + t;
            o.fail(o.at("type"), fmt::format("is \"{}\", not a component scenes may add ({})", c.type, known));
        }
        if (o.has("fields")) {
            const json& fields = o.need("fields");
            // items() also walks a list, with the indexes as names, so anything but an object is
            // turned down before the loop.
            if (!fields.is_object()) o.fail(o.at("fields"), "is not an object");
            Obj f(fields, o.at("fields"), file_);
            // Goes by the keys in the file and not by the declaration, so an undeclared name is
            // caught with its own position.
            for (const auto& [name, value] : fields.items()) {
                const engine::FieldLink* declared = links->field(name);
                if (!declared) f.fail(f.at(name), fmt::format("is not a field {} links", c.type));
                f.has(name);
                c.fields.push_back(readField(f, *declared));
            }
            f.finish();
        }
        o.finish();
        return c;
    }

    // The declared kind picks both the check and the type stored in the variant. The checker and
    // builder later take the value out by that same kind, so a kind must store here exactly what
    // they ask for: a string for a Link, a vector of strings for a LinkList.
    FieldSpec readField(Obj& o, const engine::FieldLink& declared) {
        FieldSpec s;
        s.name = declared.name;
        s.field = o.at(declared.name);
        switch (declared.kind) {
        case engine::FieldKind::Link:
        case engine::FieldKind::Text: {
            std::string text = o.text(declared.name, declared.kind == engine::FieldKind::Text);
            // No declared choices means that any text will do.
            if (!declared.choices.empty() && std::find(declared.choices.begin(), declared.choices.end(), text) == declared.choices.end())
                o.fail(s.field, fmt::format("is \"{}\", not one of {}", text, fmt::join(declared.choices, ", ")));
            s.value = std::move(text);
            break;
        }
        case engine::FieldKind::Colour:
            s.value = readColour(o, declared.name);
            break;
        case engine::FieldKind::LinkList: {
            const json& list = o.list(declared.name, kMaxLinkList);
            std::vector<std::string> paths;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Tests the type before taking the string out, as get would otherwise throw the
                // JSON library's own error without the field's position. An empty path could name
                // no node.
                if (!list[i].is_string() || list[i].get<std::string>().empty())
                    o.fail(itemPath(s.field, i), "is not a node's path");
                paths.push_back(list[i].get<std::string>());
            }
            s.value = std::move(paths);
            break;
        }
        case engine::FieldKind::TextList: {
            const json& list = o.list(declared.name, kMaxLinkList);
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < list.size(); ++i) {
                // Unlike a link path, an entry may be empty here.
                if (!list[i].is_string()) o.fail(itemPath(s.field, i), "is not a string");
                texts.push_back(list[i].get<std::string>());
            }
            s.value = std::move(texts);
            break;
        }
        case engine::FieldKind::Number:
            s.value = static_cast<double>(o.number(declared.name, -kMaxFieldNumber, kMaxFieldNumber));
            break;
        case engine::FieldKind::Integer:
            // The bounds come from the field's declaration: `level` of LevelBriefingText is
            // declared from 1 to kLevelCount, so 0 is refused while reading.
            s.value = static_cast<std::int64_t>(
                o.integer(declared.name, static_cast<int>(declared.least), static_cast<int>(declared.most)));
            break;
        case engine::FieldKind::Flag:
            s.value = o.boolean(declared.name, false);
            break;
        }
        return s;
    }

    // Takes a palette name or four numbers. An unknown name fails with the list of known ones;
    // numbers must each lie in 0..1, so [1, 0.5, 0, 1] is accepted and [255, 128, 0, 255] fails at
    // its first entry.
    glm::vec4 readColour(Obj& o, std::string_view key) {
        const json& v = o.need(key);
        if (v.is_string()) {
            const std::string name = v.get<std::string>();
            if (const auto colour = palette::named(name)) return *colour;
            o.fail(o.at(key), fmt::format("is \"{}\", not one of {}", name, palette::names()));
        }
        // The size is checked first, so the loop below can index all four entries.
        if (!v.is_array() || v.size() != 4) o.fail(o.at(key), "is not a list of 4 numbers or a colour's name");
        glm::vec4 c;
        for (int i = 0; i < 4; ++i) c[i] = o.numberAt(v[i], fmt::format("{}[{}]", o.at(key), i), 0.0f, 1.0f);
        return c;
    }

    const std::string& file_;
    const engine::ComponentRegistry& registry_;
    std::size_t nodes_ = 0;
};

}  // namespace

// Works on text already in memory; `file` only names the source in messages and in the result, so
// no such file has to exist.
ScreenData parseScreen(std::string_view text, const std::string& file, const engine::ComponentRegistry& registry) {
    return readGuarded(file, [&] { return Reader(file, registry).read(parseJson(text, file)); });
}

// parseScreen has a guard of its own, but readDataFile runs before it is entered, so loading needs
// this outer one.
ScreenData readScreenFile(const std::filesystem::path& path, const engine::ComponentRegistry& registry) {
    const std::string file = path.string();
    return readGuarded(file, [&] { return parseScreen(readDataFile(path), file, registry); });
}

}  // namespace content
