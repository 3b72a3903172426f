#include "platform/core/TimedSequence.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Frame clocks are sums of doubles: 180 frames of 1/60 s may fall a hair short of 3 s.
constexpr double kDeadlineSlack = 1e-7;
}  // namespace

TimedSequence& TimedSequence::operator=(TimedSequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

TimedSequence::~TimedSequence() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(TimedSequence::Handle h) const {
    auto& p = h.promise();
    p.scheduler->schedule(p.slot, seconds);
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& s : slots_)
        if (s.handle) s.handle.destroy();
}

bool SequenceScheduler::start(TimedSequence sequence, Component& owner) {
    TimedSequence::Handle h = sequence.release();
    if (!h) return false;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.handle = h;
    s.owner = &owner;
    s.cancelRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    s.ownerIndex = static_cast<std::uint32_t>(owner.sequenceSlots_.size());
    owner.sequenceSlots_.push_back(slot);
    ++running_;
    const std::uint32_t generation = s.generation;
    resumeSlot(slot);
    return slots_[slot].generation == generation && slots_[slot].handle;
}

void SequenceScheduler::schedule(std::uint32_t slot, double seconds) {
    queue_.push(Wake{clock_ + seconds, nextOrder_++, slot, slots_[slot].generation});
}

void SequenceScheduler::resumeSlot(std::uint32_t slot) {
    Slot* s = &slots_[slot];
    Component* owner = s->owner;
    s->resuming = true;
    // The body runs as its owner's hook, so whatever it calls can name it.
    const TimedSequence::Handle handle = s->handle;
    owner->world().guard(owner, "timed sequence", [&] { handle.resume(); });
    s = &slots_[slot];  // the body may have started sequences and grown slots_
    s->resuming = false;
    auto error = s->handle.promise().error;
    if (s->cancelRequested || s->handle.done()) finish(slot);
    if (error) owner->world().guard(owner, "timed sequence", [&] { std::rethrow_exception(error); });
}

void SequenceScheduler::finish(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.resuming) {
        // Cancelled from inside its own body: tear down once the body yields.
        s.cancelRequested = true;
        return;
    }
    if (!s.handle) return;
    s.handle.destroy();
    s.handle = {};
    // Swap-remove from the owner's list: constant time however many it runs.
    auto& owned = s.owner->sequenceSlots_;
    const std::uint32_t moved = owned.back();
    owned[s.ownerIndex] = moved;
    slots_[moved].ownerIndex = s.ownerIndex;
    owned.pop_back();
    s.owner = nullptr;
    ++s.generation;  // stale wakes in the queue are skipped
    freeSlots_.push_back(slot);
    --running_;
}

void SequenceScheduler::resumeDue() {
    const double now = clock_ + kDeadlineSlack;
    due_.clear();
    while (!queue_.empty() && queue_.top().deadline <= now) {
        due_.push_back(queue_.top());
        queue_.pop();
    }
    for (const Wake& w : due_) {
        if (w.slot < slots_.size() && slots_[w.slot].generation == w.generation && slots_[w.slot].handle)
            resumeSlot(w.slot);
    }
}

void SequenceScheduler::cancelOwnedBy(Component& owner) {
    const auto owned = owner.sequenceSlots_;  // finish() edits the owner's list
    for (std::uint32_t slot : owned) finish(slot);
}

}  // namespace engine
