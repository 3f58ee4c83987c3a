#pragma once
// The hotkey chain's rule: each handler runs only while none before it reported the key handled,
// and the last runs in every case and gives the chain its answer.

#include <span>

namespace qor::commands {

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
