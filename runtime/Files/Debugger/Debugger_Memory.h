#pragma once
// The memory figures of the debugger link: what the C heap holds in use, less what the runtime's own
// pools keep free inside it (those bytes are the pooled figure).

#include <cstdint>

struct DebugMemoryStats {
    uint64_t used = 0;
    uint64_t pooled = 0;
};

DebugMemoryStats Debug_GetMemoryStats();
