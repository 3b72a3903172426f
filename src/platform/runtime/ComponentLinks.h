#pragma once
// What a scene file may link to on a component, declared once beside the
// class as a static `links` member:
//
//   const engine::Linkable<CheckControl> CheckControl::links{
//       {engine::field("canevasFalse", &CheckControl::canevasFalse), ...},
//       {engine::operation("check_answer", &CheckControl::check_answer), ...}};
//
// A field is a reference to a node or to a component on a node (or a list of
// them), a text (or a list of texts), a number, a whole number, a flag or a
// colour (RGBA, 0..1); an operation takes no
// argument or one whole number (a button's click calls it). A field marked
// required must be set by every scene that adds the component; any other one
// left unset is reported by name when it is used, as every Ref is.
//
// The scene builder reads the declarations through a ComponentRegistry and
// never sees the class: it adds the component, sets its fields and wires
// clicks to its operations by name.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <cxxabi.h>
#include <glm/vec4.hpp>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

// A class's name without its namespace, as Component::typeName gives it.
std::string shortClassName(const std::type_info& type);

template <class T>
std::string className() {
    return shortClassName(typeid(T));
}

enum class FieldKind { Link, LinkList, Text, TextList, Number, Integer, Flag, Colour };

// A field's value as the builder resolved it: links are nodes.
using FieldValue = std::variant<bool, double, std::int64_t, std::string, std::vector<std::string>, SceneNode*,
                                std::vector<SceneNode*>, glm::vec4>;

struct FieldLink {
    std::string name;
    FieldKind kind = FieldKind::Text;
    // For links: the component the linked node must carry ("SceneNode": the node itself).
    std::string linksTo;
    bool required = false;
    // For whole numbers: the range a scene may set.
    std::int64_t least = std::numeric_limits<std::int32_t>::min();
    std::int64_t most = std::numeric_limits<std::int32_t>::max();
    // For texts: the only words a scene may set (none: any text).
    std::vector<std::string> choices;
    std::function<void(Component&, const FieldValue&)> set;
    // What the field holds now, in the kind `set` takes (links: the node, or null).
    std::function<FieldValue(const Component&)> get;
};

// The range of a whole-number field.
struct Range {
    std::int64_t least;
    std::int64_t most;
};

struct OperationLink {
    std::string name;
    bool takesNumber = false;  // one whole number, given by the link
    std::function<void(Component&, std::int64_t)> call;
};

class ComponentLinks {
public:
    ComponentLinks(std::string type, std::vector<FieldLink> fields, std::vector<OperationLink> operations)
        : type_(std::move(type)), fields_(std::move(fields)), operations_(std::move(operations)) {}
    virtual ~ComponentLinks() = default;
    ComponentLinks(const ComponentLinks&) = delete;
    ComponentLinks& operator=(const ComponentLinks&) = delete;

    const std::string& type() const { return type_; }
    const std::vector<FieldLink>& fields() const { return fields_; }
    const std::vector<OperationLink>& operations() const { return operations_; }
    const FieldLink* field(std::string_view name) const;
    const OperationLink* operation(std::string_view name) const;

    virtual Component& addTo(SceneNode& node) const = 0;
    // The node's component of this type, if it has one.
    virtual Component* on(const SceneNode& node) const = 0;

private:
    std::string type_;
    std::vector<FieldLink> fields_;
    std::vector<OperationLink> operations_;
};

template <class C>
class Linkable final : public ComponentLinks {
public:
    Linkable(std::vector<FieldLink> fields, std::vector<OperationLink> operations)
        : ComponentLinks(className<C>(), std::move(fields), std::move(operations)) {}
    Component& addTo(SceneNode& node) const override { return node.addComponent<C>(); }
    Component* on(const SceneNode& node) const override { return node.getComponent<C>(); }
};

// Every component scenes may add, by type name.
class ComponentRegistry {
public:
    // A second declaration of one type name is a programmer's error (asserts).
    void add(const ComponentLinks& links);
    const ComponentLinks* find(std::string_view type) const;
    std::vector<std::string> types() const;

private:
    std::map<std::string, const ComponentLinks*, std::less<>> byType_;
};

namespace links_detail {

template <class T>
struct RefTraits {
    static constexpr bool isRef = false;
};
template <class T>
struct RefTraits<Ref<T>> {
    static constexpr bool isRef = true;
    using Target = T;
};

template <class Target>
Ref<Target> resolve(SceneNode* node) {
    if constexpr (std::is_same_v<Target, SceneNode>) {
        return Ref<SceneNode>(node);
    } else {
        return Ref<Target>(node ? node->getComponent<Target>() : nullptr);
    }
}

template <class Target>
SceneNode* nodeOf(const Ref<Target>& ref) {
    if constexpr (std::is_same_v<Target, SceneNode>) {
        return ref.get();
    } else {
        return ref.get() ? &ref.get()->node() : nullptr;
    }
}

template <class Target>
std::string targetName() {
    return className<Target>();
}

}  // namespace links_detail

enum class Need { Optional, Required };

// A field of the component, by member pointer; its kind follows the member's type.
template <class C, class M>
FieldLink field(std::string name, M C::*member, Need need = Need::Optional) {
    FieldLink f;
    f.name = std::move(name);
    f.required = need == Need::Required;
    using Traits = links_detail::RefTraits<M>;
    if constexpr (Traits::isRef) {
        using Target = typename Traits::Target;
        f.kind = FieldKind::Link;
        f.linksTo = links_detail::targetName<Target>();
        f.set = [member](Component& c, const FieldValue& v) {
            // Assigning keeps the field's own name for its "is not set" report.
            static_cast<C&>(c).*member = links_detail::resolve<Target>(std::get<SceneNode*>(v));
        };
        f.get = [member](const Component& c) -> FieldValue { return links_detail::nodeOf(static_cast<const C&>(c).*member); };
    } else if constexpr (std::is_same_v<M, std::vector<std::string>>) {
        f.kind = FieldKind::TextList;
        f.set = [member](Component& c, const FieldValue& v) {
            static_cast<C&>(c).*member = std::get<std::vector<std::string>>(v);
        };
        f.get = [member](const Component& c) -> FieldValue { return static_cast<const C&>(c).*member; };
    } else if constexpr (std::is_same_v<M, glm::vec4>) {
        f.kind = FieldKind::Colour;
        f.set = [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<glm::vec4>(v); };
        f.get = [member](const Component& c) -> FieldValue { return static_cast<const C&>(c).*member; };
    } else if constexpr (requires { typename M::value_type; } && !std::is_same_v<M, std::string>) {
        using Item = typename M::value_type;
        using ItemTraits = links_detail::RefTraits<Item>;
        static_assert(ItemTraits::isRef, "a list field holds references");
        using Target = typename ItemTraits::Target;
        f.kind = FieldKind::LinkList;
        f.linksTo = links_detail::targetName<Target>();
        f.set = [member](Component& c, const FieldValue& v) {
            M& list = static_cast<C&>(c).*member;
            list.clear();
            for (SceneNode* n : std::get<std::vector<SceneNode*>>(v)) list.push_back(links_detail::resolve<Target>(n));
        };
        f.get = [member](const Component& c) -> FieldValue {
            std::vector<SceneNode*> nodes;
            for (const auto& ref : static_cast<const C&>(c).*member) nodes.push_back(links_detail::nodeOf(ref));
            return nodes;
        };
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::Text;
        f.set = [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<std::string>(v); };
        f.get = [member](const Component& c) -> FieldValue { return static_cast<const C&>(c).*member; };
    } else if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Flag;
        f.set = [member](Component& c, const FieldValue& v) { static_cast<C&>(c).*member = std::get<bool>(v); };
        f.get = [member](const Component& c) -> FieldValue { return static_cast<const C&>(c).*member; };
    } else if constexpr (std::is_integral_v<M>) {
        f.kind = FieldKind::Integer;
        f.set = [member](Component& c, const FieldValue& v) {
            static_cast<C&>(c).*member = static_cast<M>(std::get<std::int64_t>(v));
        };
        f.get = [member](const Component& c) -> FieldValue {
            return static_cast<std::int64_t>(static_cast<const C&>(c).*member);
        };
    } else {
        static_assert(std::is_floating_point_v<M>, "a field is a reference, a list of them, a text, a number, a flag or a colour");
        f.kind = FieldKind::Number;
        f.set = [member](Component& c, const FieldValue& v) {
            static_cast<C&>(c).*member = static_cast<M>(std::get<double>(v));
        };
        f.get = [member](const Component& c) -> FieldValue { return static_cast<double>(static_cast<const C&>(c).*member); };
    }
    return f;
}

// A whole-number field that takes only the range.
template <class C, class M>
    requires std::is_integral_v<M>
FieldLink field(std::string name, M C::*member, Need need, Range range) {
    FieldLink f = field(std::move(name), member, need);
    f.least = range.least;
    f.most = range.most;
    return f;
}

// A text field that takes only one of `choices`.
template <class C>
FieldLink field(std::string name, std::string C::*member, Need need, std::vector<std::string> choices) {
    FieldLink f = field(std::move(name), member, need);
    f.choices = std::move(choices);
    return f;
}

template <class C>
OperationLink operation(std::string name, void (C::*op)()) {
    return {std::move(name), false, [op](Component& c, std::int64_t) { (static_cast<C&>(c).*op)(); }};
}

template <class C>
OperationLink operation(std::string name, void (C::*op)(int)) {
    return {std::move(name), true,
            [op](Component& c, std::int64_t n) { (static_cast<C&>(c).*op)(static_cast<int>(n)); }};
}

}  // namespace engine
