#pragma once
// Under AddressSanitizer the pools mark the bytes no caller may touch: free elements, the bytes of a
// handed-out element past the size that was asked for, and the page bytes around the elements. A stray
// read or write there is reported ("use-after-poison") as the system heap's own overflows are. In
// other builds these calls compile to nothing.

#include <sanitizer/asan_interface.h>

#include <cstddef>

// The sanitizer header defines __has_feature for compilers that lack it.
#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool MemoryManager_PoolsArePoisoned = true;
#else
inline constexpr bool MemoryManager_PoolsArePoisoned = false;
#endif

inline void Pool_Poison(const void* begin, size_t bytes) { ASAN_POISON_MEMORY_REGION(begin, bytes); }
inline void Pool_Unpoison(const void* begin, size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(begin, bytes); }
