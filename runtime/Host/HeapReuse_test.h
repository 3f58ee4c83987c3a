#pragma once
// Whether the C library's heap is the one in use: a sanitizer's allocator takes its place, and the
// heap's settings and what it keeps are then not the C library's.

#ifndef __has_feature
#define __has_feature(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || __has_feature(address_sanitizer) \
    || __has_feature(thread_sanitizer)
constexpr bool C_LIBRARY_HEAP = false;
#else
constexpr bool C_LIBRARY_HEAP = true;
#endif

#include <cstddef>
#include <fstream>
#include <string>

// Kilobytes of the process's memory that are its own (not files') and in memory.
inline size_t ResidentAnonymousKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stoul(line.substr(8));
    }
    return 0;
}
