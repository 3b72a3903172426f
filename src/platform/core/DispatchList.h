#pragma once
// The per-frame list of one hook (update or fixedUpdate): the active,
// enabled, started components that have work for it, in creation order.
// Safe to change at any time: a removal leaves a hole that is skipped, an
// addition waits among the arrivals. Both are folded in once, at the start of
// the next walk (one sweep and one merge), so a component added mid-walk is
// first visited on the next walk, and bulk changes cost constant time each.
//
// Each member keeps its place in the list in a field of its own (the member
// pointer given at construction), so removal needs no search. The World
// adds a component only when it is not in the list and removes it only when
// it is.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class DispatchList {
public:
    using Slot = std::uint32_t Component::*;
    explicit DispatchList(Slot slot) : slot_(slot) {}

    void add(Component& c);
    void remove(Component& c);

    template <class F>
    void walk(F&& visit) {
        settle();
        Walking walking(walking_);
        // Index loop: entries are never moved during the walk.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Component* c = entries_[i].component) visit(*c);
        }
    }

    std::size_t size() const { return members_; }

private:
    struct Entry {
        std::uint64_t seq;
        Component* component;
    };
    // The walking flag comes down however the walk ends.
    struct Walking {
        explicit Walking(bool& flag) : flag_(flag) { flag_ = true; }
        ~Walking() { flag_ = false; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
        bool& flag_;
    };
    // A member's slot: its index in entries_, or in arrivals_ with this bit set.
    static constexpr std::uint32_t kArrival = 1u << 31;

    void settle();

    Slot slot_;
    std::vector<Entry> entries_;   // by creation index; null entries are holes
    std::vector<Entry> arrivals_;  // added since the last fold, any order; null once removed
    std::vector<Entry> merged_;    // the fold's scratch, kept for its capacity
    bool changed_ = false;
    std::size_t members_ = 0;
    bool walking_ = false;
};

}  // namespace engine
