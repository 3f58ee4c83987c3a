#pragma once
// The checksum of a saved state: Fletcher-32 over the bytes read as signed 16-bit little-endian
// words, the two sums starting at 0xFFFF and folded every 360 words so they cannot overflow; an odd
// last byte is added unsigned. Empty data gives 0xFFFFFFFF.

#include <cstddef>
#include <cstdint>

uint32_t Rollback_Checksum(const void* data, size_t bytes);
