#pragma once
// One of the memory manager's figures for a test: "totalUsed", "free" or "peakUsage".

#include <cstdint>
#include <cstring>

#include "Files/Base/MemoryManager.h"

inline int64_t MemoryStat(const char* wanted)
{
    struct Query {
        const char* key;
        int64_t value;
    } query{wanted, 0};
    MemoryManager_ReportStats(
        [](void* user, const char* key, int64_t value) {
            auto* found = static_cast<Query*>(user);
            if (std::strcmp(key, found->key) == 0)
                found->value = value;
        },
        &query, true);
    return query.value;
}
