#pragma once
// When a frame may leave SDL's event pump out. Each pump on X11 reads the server's connection twice
// and walks SDL's own periodic work even when nothing came; a frame whose wait timed out with nothing
// anywhere can take SDL's queue as it is. Nothing is left out that only a pump would bring:
// - the round must see nothing (or the wait right before it, to its end): the connection silent,
//   Xlib and SDL with nothing queued, no termination signal (SDL turns those into a close request at
//   its pump) since the last pump;
// - pumps go on after a round that saw input until one pumps at least the settling time later,
//   whatever the frame rate: SDL finishes a focus change 200 ms after the
//   server's notice, and an input method answers a key on a connection of its own. A wait that saw
//   only property changes (the window's caption set anew, say: SDL answers them at once) pumps
//   without that;
// - a pump runs at least once a second all the same, for SDL's timed work (the screen saver's
//   keep-alive).
// Times are SDL's milliseconds, given by the caller.

#include <cstdint>

namespace platform::sdl {

// What a round of polls saw before its pump.
enum class WaitSaw {
    Nothing,          // as above
    PropertyChanges,  // Xlib holds notices of property changes and nothing else
    Input,            // anything else, or what cannot be told
};

class QuietPumps {
public:
    static constexpr std::uint64_t SETTLE_MS = 250;
    static constexpr std::uint64_t LONGEST_UNPUMPED_MS = 1000;

    // Whether the round of polls starting now, having seen that, must pump.
    bool MustPump(WaitSaw saw, std::uint64_t now);

private:
    std::uint64_t m_lastBusy = 0;
    std::uint64_t m_lastPump = 0;
};

}  // namespace platform::sdl
