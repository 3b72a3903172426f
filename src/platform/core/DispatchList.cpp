#include "platform/core/DispatchList.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace engine {

namespace {
auto bySeq() {
    return [](const auto& entry, std::uint64_t seq) { return entry.seq < seq; };
}
}  // namespace

void DispatchList::add(Component& c) {
    if (walking_) {
        pending_.push_back(&c);
        return;
    }
    insertSorted(c);
}

void DispatchList::insertSorted(Component& c) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), c.creationIndex(), bySeq());
    if (it != entries_.end() && it->seq == c.creationIndex()) {
        if (it->component == nullptr) --holes_;  // re-enabled before the hole was swept
        it->component = &c;
        return;
    }
    entries_.insert(it, Entry{c.creationIndex(), &c});
}

void DispatchList::remove(Component& c) {
    std::erase(pending_, &c);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), c.creationIndex(), bySeq());
    if (it != entries_.end() && it->seq == c.creationIndex() && it->component == &c) {
        it->component = nullptr;
        ++holes_;
        if (!walking_) settle();
    }
}

void DispatchList::settle() {
    if (holes_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        holes_ = 0;
    }
    if (!pending_.empty()) {
        auto pending = std::move(pending_);
        pending_.clear();
        for (Component* c : pending) insertSorted(*c);
    }
}

}  // namespace engine
