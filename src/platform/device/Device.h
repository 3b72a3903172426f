#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class BusyStyle { Small, Large };

// The game's view of the machine it runs on. The app creates one at start-up
// (SystemDevice for real runs, FakeDevice for tests and scripted runs) and hands
// it to whoever needs it; everything here is called from the main thread.
class Device {
public:
    virtual ~Device() = default;

    // Opens an http:// or https:// address in the system browser without waiting
    // for it. Returns false when the address is refused or nothing could be started.
    virtual bool openUrl(std::string_view url) = 0;

    // Asks the application to end; the frame loop polls quitRequested() and
    // leaves at the end of the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;

    // The game is offline; this only decides which notice to show.
    virtual bool networkReachable() const = 0;

    // Menus start the indicator around slow work; the UI layer reads
    // busyIndicatorShown() and busyIndicatorStyle() when it draws a frame.
    virtual void setBusyIndicatorStyle(BusyStyle style) = 0;
    virtual BusyStyle busyIndicatorStyle() const = 0;
    virtual void startBusyIndicator() = 0;
    virtual void stopBusyIndicator() = 0;
    virtual bool busyIndicatorShown() const = 0;

    // Gameplay locks the cursor; the window layer reads cursorLocked() each
    // frame and grabs or releases the pointer to match.
    virtual void setCursorLocked(bool locked) = 0;
    virtual bool cursorLocked() const = 0;

    // Local wall clock (time zone applied) in 100 ns ticks since
    // 0001-01-01 00:00:00, proleptic Gregorian. The player can move it; use it
    // for calendar logic, never for measuring durations.
    virtual std::uint64_t wallClockTicks() const = 0;

    // Milliseconds since the program started; never goes back.
    virtual std::int64_t tickCountMs() const = 0;
};

} // namespace engine
