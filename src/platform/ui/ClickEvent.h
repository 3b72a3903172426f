#pragma once
// A list of actions a button runs when clicked. Actions are added and removed
// by id; an action may add or remove actions while the list runs, which takes
// effect from the next click.

#include <functional>
#include <vector>

namespace engine {

class ClickEvent {
public:
    using Action = std::function<void()>;
    using Id = int;

    Id add(Action action);
    void remove(Id id);
    void removeAll();
    std::size_t size() const { return actions_.size(); }

    // Runs a snapshot of the actions, in the order added.
    void invoke() const;

private:
    struct Entry {
        Id id;
        Action action;
    };
    std::vector<Entry> actions_;
    Id nextId_ = 1;
};

}  // namespace engine
