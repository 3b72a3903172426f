/*
 * Holds the parts of a component that need its node, the world or run-time type information.
 * Sequences and enable changes go to the World through node_, which is null until the component is
 * attached.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneNode.h"
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Of Component's own fields only these two are copied; the node, life-cycle flags, sequences and
// message handlers start from their defaults.
Component::Component(const Component& other)
    : Object(other), startOrder_(other.startOrder_), enabled_(other.enabled_) {}

Component::~Component() = default;

World& Component::world() const { return node_->world(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) world().enableChanged(*this);
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // null.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Diagnostics read better without the namespace.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

// While a constructor runs, typeid gives the type under construction, and classId() keeps its
// first answer, so ask only once the object is complete.
std::uint32_t Component::assignClassId() const {
    // Ids start at 1: 0 marks a component not yet looked at.
    static std::unordered_map<std::type_index, std::uint32_t> ids;
    const auto [it, added] = ids.try_emplace(std::type_index(typeid(*this)), static_cast<std::uint32_t>(ids.size() + 1));
    return it->second;
}

void Component::startSequence(TimedSequence sequence) {
    World& w = world();
    if (!node_->activeInHierarchy()) {
        w.reportContentError(this, "startSequence", "cannot start a sequence on an inactive node");
        return;
    }
    w.sequences().start(std::move(sequence), *this);
}

void Component::stopAllSequences() {
    if (node_) world().sequences().cancelOwnedBy(*this);
}

void Component::onMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

// Every handler under the name runs, in the order registered; false means there was none.
bool Component::receiveMessage(std::string_view name) {
    bool handled = false;
    for (auto& [message, handler] : messages_) {
        if (message == name) {
            world().guard(this, "message", handler);
            handled = true;
        }
    }
    return handled;
}

}  // namespace engine
