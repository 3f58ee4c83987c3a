/*
 * Lets a quiet round skip the pump only once an earlier pump ran SETTLE_MS or more after the last
 * input.
 */
#include "platform/sdl/quiet_pumps.h"

namespace platform::sdl {

bool QuietPumps::MustPump(WaitSaw saw, std::uint64_t now)
{
    if (saw == WaitSaw::Nothing && m_lastPump >= m_lastBusy + SETTLE_MS && now - m_lastPump < LONGEST_UNPUMPED_MS)
        return false;
    if (saw == WaitSaw::Input)
        m_lastBusy = now;
    m_lastPump = now;
    return true;
}

}  // namespace platform::sdl
