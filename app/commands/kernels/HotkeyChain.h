#pragma once
// The hotkey chain's rules: it runs in a frame in which a key is held, went down or went up; each
// handler runs only while none before it reported the key handled, and the last runs in every case
// and gives the chain its answer.

#include <span>

namespace qor::commands {

// A key let go while nothing else is held still reaches the chain: the history keys re-arm their
// repeat on it, and a chord let go in one frame would otherwise hold back the next Ctrl+Z or Ctrl+Y
// for up to three repeat lengths.
constexpr bool ChainRuns(bool anyHeld, bool anyPressed, bool anyReleased)
{
    return anyHeld || anyPressed || anyReleased;
}

template <typename Handler>
bool RunChain(std::span<const Handler> handlers)
{
    if (handlers.empty())
        return false;
    bool handled = false;
    for (size_t i = 0; i + 1 < handlers.size() && !handled; ++i)
        handled = handlers[i]();
    return handlers.back()();
}

}  // namespace qor::commands
