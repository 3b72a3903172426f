#pragma once
// TimedSequence: a routine a component starts that waits on scaled game time.
//
//   TimedSequence MyComponent::lateStart() {
//       doFirstStep();                 // runs at once, inside startSequence()
//       co_await wait(3.0);            // 3 s of scaled time; frozen at time scale 0
//       doTheRest();
//   }
//   ... startSequence(lateStart());
//
// Lifecycle: the body is created suspended and runs up to its first wait
// inside Component::startSequence(). The scheduler keeps each wait as an
// absolute deadline on the scaled clock in a queue ordered by deadline, so a
// sleeping sequence costs nothing per frame. The frame loop resumes every
// sequence whose deadline has passed, once per frame, after update. When the
// node of the starting component is deactivated or destroyed, the sequence is
// ended for good: its frame is destroyed without resuming.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <queue>
#include <vector>

namespace engine {

class Component;
class SequenceScheduler;

class TimedSequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr error;

        TimedSequence get_return_object() {
            return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence(TimedSequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    TimedSequence& operator=(TimedSequence&& other) noexcept;
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence();

    // Hands the coroutine frame to the scheduler.
    Handle release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit TimedSequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// `co_await wait(seconds)`: resume once that much scaled time has passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return WaitSeconds{seconds}; }

class SequenceScheduler {
public:
    explicit SequenceScheduler(const double& scaledClock) : clock_(scaledClock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the body to its first wait. Returns false if it already ended there.
    bool start(TimedSequence sequence, Component& owner);

    // Resumes every sequence due by now, in deadline order (ties: start order).
    // Sequences that wait again during this call are due no earlier than the next call.
    void resumeDue();

    // Ends every sequence started by this component, without resuming it.
    void cancelOwnedBy(Component& owner);

    std::size_t runningCount() const { return running_; }
    std::size_t sleepingCount() const { return queue_.size(); }

private:
    friend struct WaitSeconds;

    struct Slot {
        TimedSequence::Handle handle;
        Component* owner = nullptr;
        std::uint32_t ownerIndex = 0;  // where it sits in the owner's slot list
        std::uint32_t generation = 0;
        bool resuming = false;
        bool cancelRequested = false;
    };
    struct Wake {
        double deadline;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
        bool operator>(const Wake& o) const {
            return deadline != o.deadline ? deadline > o.deadline : order > o.order;
        }
    };

    void schedule(std::uint32_t slot, double seconds);
    void resumeSlot(std::uint32_t slot);
    void finish(std::uint32_t slot);

    const double& clock_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::priority_queue<Wake, std::vector<Wake>, std::greater<>> queue_;
    std::vector<Wake> due_;
    std::uint64_t nextOrder_ = 0;
    std::size_t running_ = 0;
};

}  // namespace engine
