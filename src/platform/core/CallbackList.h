#pragma once
// CallbackList: callbacks kept in the order added and removed by the id that
// add() returned. A callback may add or remove callbacks while the list runs;
// that takes effect from the next run.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using Id = int;

    Id add(Callback callback) {
        const Id id = nextId_++;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAll() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    // Runs a snapshot of the callbacks, in the order added.
    void invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) e.callback(args...);
    }

private:
    struct Entry {
        Id id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
