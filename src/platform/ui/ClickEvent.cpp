/*
 * Keeps actions in the order they were added, under ids that count up and are not reused after a
 * removal.
 */
#include "platform/ui/ClickEvent.h"

#include <algorithm>

namespace engine {

ClickEvent::Id ClickEvent::add(Action action) {
    const Id id = nextId_++;
    actions_.push_back({id, std::move(action)});
    return id;
}

void ClickEvent::remove(Id id) {
    std::erase_if(actions_, [id](const Entry& e) { return e.id == id; });
}

void ClickEvent::removeAll() { actions_.clear(); }

void ClickEvent::invoke() const {
    // Iterates a copy, so an action may add or remove actions; such changes count from the next
    // invoke.
    const auto snapshot = actions_;
    for (const auto& e : snapshot) e.action();
}

}  // namespace engine
