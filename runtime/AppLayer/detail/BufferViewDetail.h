#pragma once
// The runtime side of krl::BufferBytes' inline accesses: the buffer's fields they read and the buffer
// table's generation. Application code includes AppLayer/BufferView.h, not this.

#include <cstdint>

#include "Files/Buffer/Buffer_Table.h"

namespace krl::detail {

// True while no buffer was freed since a view saw `generation`: its buffer is then still alive.
inline bool NoBufferFreedSince(uint64_t generation) { return generation == g_bufferGeneration; }

inline int BufferSize(const IBuffer& buffer) { return buffer.size; }
inline uint8_t* BufferData(const IBuffer& buffer) { return buffer.data; }

// What a write of the byte at `index` leaves behind besides the byte, as buffer_poke does: the used
// size raised past it.
inline void MarkByteWritten(IBuffer& buffer, int index)
{
    if (index >= buffer.usedSize)
        buffer.MarkUsed(index + 1);
}

}  // namespace krl::detail
