#pragma once
// When a frame may leave SDL's event pump out. Each pump on X11 reads the server's connection twice
// and walks SDL's own periodic work even when nothing came; a frame whose wait timed out with nothing
// anywhere can take SDL's queue as it is. Nothing is left out that only a pump would bring:
// - the wait must have seen nothing: the connection silent, Xlib and SDL with nothing queued, no
//   termination signal (SDL turns those into a close request at its pump) since the last pump;
// - pumps go on after a round that had something (or was not after a wait) until one pumps at
//   least the settling time later, whatever the frame rate: SDL finishes a focus change 200 ms after
//   the server's notice, and an input method answers a key on a connection of its own;
// - a pump runs at least once a second all the same, for SDL's timed work (the screen saver's
//   keep-alive).
// Times are SDL's milliseconds, given by the caller.

#include <cstdint>

namespace platform::sdl {

class QuietPumps {
public:
    static constexpr std::uint64_t SETTLE_MS = 250;
    static constexpr std::uint64_t LONGEST_UNPUMPED_MS = 1000;

    // The wait before a round of polls ended; quiet as above.
    void WaitEnded(bool quiet);
    // Whether the round of polls starting now must pump; a quiet wait lets only the round right
    // after it leave the pump out.
    bool MustPump(std::uint64_t now);

private:
    bool m_quietWait = false;
    std::uint64_t m_lastBusy = 0;
    std::uint64_t m_lastPump = 0;
};

}  // namespace platform::sdl
