#include "platform/sdl/quiet_pumps.h"

#include <utility>

namespace platform::sdl {

void QuietPumps::WaitEnded(bool quiet) { m_quietWait = quiet; }

bool QuietPumps::MustPump(std::uint64_t now)
{
    const bool quiet = std::exchange(m_quietWait, false);
    if (quiet && m_lastPump >= m_lastBusy + SETTLE_MS && now - m_lastPump < LONGEST_UNPUMPED_MS)
        return false;
    if (!quiet)
        m_lastBusy = now;
    m_lastPump = now;
    return true;
}

}  // namespace platform::sdl
