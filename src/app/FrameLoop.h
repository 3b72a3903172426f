#pragma once
// The one frame loop of every mode (a plain run, --seconds, a scenario, the
// bot, a recorded window session): a frame at a time on the host, the window
// front end or the engine alone, until the mode is done or a stop comes (a
// signal, the window closed). The mode says what goes in before each frame
// and when it is done; the loop owns the stop.

#include "app/ScriptHost.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace app {

class FrameLoop {
public:
    FrameLoop(ScriptHost& host, std::function<bool()> stopRequested);

    ScriptHost& host() const { return host_; }

    // One frame, unless a stop came first: then false, and it stays stopped.
    bool frame();
    bool stopped();

    struct Until {
        std::optional<std::uint64_t> frames{};  // at most this many; none: no limit
        std::function<bool()> done{};           // asked before each frame; may be empty
        std::function<void()> beforeFrame{};    // the mode's input for the frame; may be empty
    };
    // Frames until one of `until` holds or a stop comes; the frames run.
    std::uint64_t run(const Until& until);

private:
    ScriptHost& host_;
    std::function<bool()> stopRequested_;
    bool stopped_ = false;
};

}  // namespace app
