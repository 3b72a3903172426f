#pragma once
// The per-frame list of one hook (update or fixedUpdate): the active,
// enabled, started components that have work for it, in creation order.
// Safe to change during a walk: removals leave a hole that is skipped,
// additions wait until the walk ends, so a component added mid-walk is first
// visited on the next walk.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class DispatchList {
public:
    void add(Component& c);
    void remove(Component& c);

    template <class F>
    void walk(F&& visit) {
        walking_ = true;
        // Index loop: entries are never moved during the walk.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Component* c = entries_[i].component) visit(*c);
        }
        walking_ = false;
        settle();
    }

    std::size_t size() const { return entries_.size() - holes_ + pending_.size(); }

private:
    struct Entry {
        std::uint64_t seq;
        Component* component;
    };
    void insertSorted(Component& c);
    void settle();

    std::vector<Entry> entries_;
    std::vector<Component*> pending_;
    std::size_t holes_ = 0;
    bool walking_ = false;
};

}  // namespace engine
