/*
 * Keeps one hook's components sorted by creation index while they come and go, even during a walk.
 * add() and remove() only append an arrival or blank an entry; settle() later folds both into
 * entries_.
 */
#include "platform/core/DispatchList.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace engine {

void DispatchList::add(Component& c) {
    ++members_;
    changed_ = true;
    c.*slot_ = kArrival | static_cast<std::uint32_t>(arrivals_.size());
    arrivals_.push_back(Entry{c.creationIndex(), &c});
}

void DispatchList::remove(Component& c) {
    --members_;
    changed_ = true;
    const std::uint32_t slot = c.*slot_;
    Entry& e = (slot & kArrival) ? arrivals_[slot & ~kArrival] : entries_[slot];
    e.component = nullptr;
}

void DispatchList::settle() {
    if (walking_ || !changed_) return;
    changed_ = false;
    std::erase_if(arrivals_, [](const Entry& e) { return e.component == nullptr; });
    std::sort(arrivals_.begin(), arrivals_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    merged_.clear();
    merged_.reserve(members_);
    auto next = arrivals_.begin();
    // With 1, 4, 7 in place, 4 blanked and 5 arriving, the merge gives 1, 5, 7.
    for (const Entry& e : entries_) {
        if (!e.component) continue;
        for (; next != arrivals_.end() && next->seq < e.seq; ++next) merged_.push_back(*next);
        merged_.push_back(e);
    }
    merged_.insert(merged_.end(), next, arrivals_.end());
    entries_.swap(merged_);
    arrivals_.clear();
    // Places have shifted and remove() relies on the stored slot, so each is rewritten, which also
    // clears kArrival.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].component->*slot_ = static_cast<std::uint32_t>(i);
}

}  // namespace engine
