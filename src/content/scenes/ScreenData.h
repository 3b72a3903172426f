#pragma once
// One screen as its file gives it (data/scenes/NAME.json): a tree of named
// nodes, their UI pieces, their places on the 1280x720 reference screen
// (origin bottom-left) and the components on them with their field values
// and links. Read by ScreenFile, checked by ScreenChecks, built by ScreenBuilder.

#include "platform/animation/Animator.h"
#include "platform/runtime/ComponentLinks.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace content {

enum class TextAlign { Left, Centre, Right };
enum class AnchorEdge { Top, Middle, Bottom };

struct RectSpec {
    glm::vec2 at{0.0f};    // centre, reference pixels
    glm::vec2 size{0.0f};  // reference pixels
    bool takesPresses = true;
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
    std::variant<bool, double, std::int64_t, std::string, std::vector<std::string>> value;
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
    std::optional<RectSpec> rect;
    std::optional<AnchorEdge> anchor;
    std::optional<ImageSpec> image;
    std::optional<TextSpec> text;
    std::optional<ButtonSpec> button;
    std::optional<InputSpec> input;
    std::optional<AnimatorSpec> animator;
    std::vector<ComponentSpec> components;
    std::vector<NodeSpec> children;
};

struct ScreenData {
    std::string file;
    std::string scene;
    std::vector<NodeSpec> nodes;  // the roots, in build order
};

}  // namespace content
