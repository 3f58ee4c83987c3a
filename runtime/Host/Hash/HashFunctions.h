#pragma once
// Hash functions of the runtime's keyed tables. The raw hashes here are what each map family feeds
// into its table; the map itself clears bit 31 and keeps 0 free as the empty-slot marker.

#include <cstddef>
#include <cstdint>

// The published MurmurHash3 x86 32-bit hash.
uint32_t Hash_Murmur3(const void* data, size_t length, uint32_t seed);

// MurmurHash3 of the text's bytes without the terminator, seed 0 (null hashes as empty text).
uint32_t Hash_String(const char* text);

// Byte-wise equality of two NUL-terminated texts; a null text equals only another null.
bool Hash_StringEquals(const char* a, const char* b);

// Int keys (object variable maps): 1 + key * 0x9E3779B1, one-to-one on keys below 2^31.
inline uint32_t Hash_Int32(int32_t key) { return 1u + static_cast<uint32_t>(key) * 0x9E3779B1u; }

// Object addresses (remembered sets, root container): objects are at least 64-byte apart.
inline uint32_t Hash_Object(const void* object)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object) >> 6) * 7u + 1u;
}

// Function pointers (method prototype cache).
inline uint32_t Hash_Pointer(const void* pointer)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer) >> 8) + 1u;
}

inline bool Hash_PointerEquals(const void* a, const void* b) { return a == b; }

// 64-bit event keys: the high half of a Fibonacci multiply.
inline uint32_t Hash_Int64(int64_t key)
{
    return static_cast<uint32_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C55ull) >> 32) + 1u;
}
