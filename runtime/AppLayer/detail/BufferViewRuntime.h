#pragma once
// The runtime side of krl::BufferBytes' inline accesses: the buffers' generation and the used size
// a write raises. Application code includes AppLayer/BufferView.h, not this.

#include <cstdint>

#include "Files/Buffer/Buffer_Table.h"

namespace krl::detail {

// True while no buffer was freed or resized since a view saw `generation`: its buffer is then alive
// and its bytes are where they were.
inline bool NoBufferChangedSince(uint64_t generation) { return generation == g_bufferGeneration; }

// What a write of the byte at `index` leaves behind besides the byte, as buffer_poke does: the used
// size raised past it.
inline void MarkByteWritten(IBuffer& buffer, int index)
{
    if (index >= buffer.usedSize)
        buffer.MarkUsed(index + 1);
}

}  // namespace krl::detail
