#pragma once
// One screen as its file gives it (data/scenes/NAME.json): a tree of named
// nodes, their UI pieces, their places on the 1280x720 reference screen
// (origin bottom-left) and the components on them with their field values
// and links. Read by ScreenFile, checked by ScreenChecks, built by ScreenBuilder.

#include "platform/animation/Animator.h"
#include "platform/render/Primitive.h"
#include "platform/runtime/ComponentLinks.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

enum class TextAlign { Left, Centre, Right };
enum class AnchorEdge { Top, Middle, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, Fill, Cover };

struct RectSpec {
    glm::vec2 at{0.0f};    // centre, reference pixels
    glm::vec2 size{0.0f};  // reference pixels
    bool takesPresses = true;
};

// A node of the 3D stage behind a screen: metres from its parent, or from
// the world's origin for a stage hung under a UI panel.
struct PlaceSpec {
    glm::vec3 at{0.0f};
    bool inWorld = false;
    float scale = 1.0f;
    glm::vec3 turn{0.0f};  // degrees about x, y, z
};

struct PrimitiveSpec {
    engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
    glm::vec3 size{1.0f};  // metres
    glm::vec4 color{1.0f};
};

// A model of data/models on the stage. The node's children are its stand-in:
// shown only when the model does not load.
struct ModelSpec {
    std::string name;      // one of the game's models (gameModelNames)
    std::string clip;      // looped while shown; empty: the bind pose
    std::string flourish;  // played once each time the node is shown, then `clip`
    glm::vec4 tint{1.0f};  // times the palette's colours
};

struct SoundSpec {
    std::string clip;
    float volume = 1.0f;
};

struct ImageSpec {
    glm::vec4 color{1.0f};
    std::string picture;  // empty: a plain rectangle
};

struct TextSpec {
    std::string text;
    int size = 0;  // pixels
    TextAlign align = TextAlign::Centre;
    glm::vec4 color{1.0f};
};

// "component on node, operation [argument]": what a click calls.
struct OperationLinkSpec {
    std::string node;       // path from a root
    std::string component;  // type name
    std::string operation;
    std::optional<std::int64_t> argument;
    std::string field;  // where the link stands, for messages
};

struct ButtonSpec {
    std::vector<OperationLinkSpec> clicks;  // in order
    bool clickSound = true;                 // the button sounds its own click
};

struct InputSpec {
    int characterLimit = 0;
    std::string placeholder;
};

// The node's poses and the moves between them (the start panel's slide).
struct AnimatorSpec {
    std::vector<engine::AnimatorState> states;
    std::vector<engine::AnimatorTransition> transitions;
};

struct FieldSpec {
    std::string name;
    std::string field;  // where it stands, for messages
    // Links hold paths from a root; the checker turns them into nodes.
    std::variant<bool, double, std::int64_t, std::string, std::vector<std::string>, glm::vec4> value;
};

struct ComponentSpec {
    std::string type;
    std::string field;  // where it stands, for messages
    std::vector<FieldSpec> fields;
};

struct NodeSpec {
    std::string name;
    std::string path;  // from its root, as scenarios name it
    bool active = true;
    std::optional<int> canvas;  // sort order
    std::optional<int> layer;   // among its siblings, when drawn
    std::optional<RectSpec> rect;
    std::optional<AnchorEdge> anchor;
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::optional<ButtonSpec> button;
    std::optional<InputSpec> input;
    std::optional<AnimatorSpec> animator;
    std::optional<PlaceSpec> place;
    std::optional<PrimitiveSpec> primitive;
    std::optional<ModelSpec> model;
    std::optional<float> camera;  // vertical field of view, degrees
    std::optional<SoundSpec> sound;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
};

struct ScreenData {
    std::string file;
    std::string scene;
    std::vector<NodeSpec> nodes;  // the roots, in build order
};

}  // namespace content
