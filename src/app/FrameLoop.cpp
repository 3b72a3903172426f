/*
 * Steps the host frame by frame, asking before each step whether to go on, and counts the frames
 * run.
 */
#include "app/FrameLoop.h"

namespace app {

FrameLoop::FrameLoop(ScriptHost& host, std::function<bool()> stopRequested)
    : host_(host), stopRequested_(std::move(stopRequested)) {}

bool FrameLoop::stopped() {
    // Once true the answer is kept and stopRequested_ is not asked again; an empty stopRequested_
    // requests nothing.
    stopped_ = stopped_ || (stopRequested_ && stopRequested_());
    return stopped_;
}

bool FrameLoop::frame() {
    if (stopped()) return false;
    host_.frame();
    return true;
}

std::uint64_t FrameLoop::run(const Until& until) {
    std::uint64_t ran = 0;
    while (!until.frames || ran < *until.frames) {
        if (until.done && until.done()) break;
        if (stopped()) break;
        if (until.beforeFrame) until.beforeFrame();
        host_.frame();
        ++ran;
    }
    return ran;
}

}  // namespace app
