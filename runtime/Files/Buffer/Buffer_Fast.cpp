/*
 * Moves bytes between values and the buffer in two ways. Write and Read work at the position,
 * advance it by one and return a status; Peek and Poke take an offset, leave the position alone
 * and report no failure.
 */
#include <algorithm>

#include "Files/Buffer/Buffer_Values.h"
#include "Files/Buffer/IBuffer.h"

// A fast buffer moves single bytes only: no alignment, growth or wrapping, and reads give reals.

int Buffer_Fast::Write(int type, const RValue& value)
{
    if (type != buffer_u8)
        return BUFFER_TYPE_NOT_ALLOWED;
    if (position < 0 || position >= size)
        return BUFFER_NO_ROOM;
    BufferValueBytes bytes;
    BufferValue_Form(buffer_u8, value, &bytes);
    data[position] = bytes.fixed[0];
    // Writing at position 3 makes the used size at least 4; rewriting an earlier byte does not
    // lower it.
    usedSize = std::max(usedSize, position + 1);
    ++position;
    return BUFFER_OK;
}

int Buffer_Fast::Read(int type, RValue* out)
{
    // Set before the checks, so a refused read leaves 0 and not an old value.
    BufferValue_SetReal(out, 0.0);
    if (type != buffer_u8)
        return BUFFER_TYPE_NOT_ALLOWED;
    if (position < 0 || position >= size)
        return BUFFER_NO_ROOM;
    BufferValue_SetReal(out, data[position]);
    ++position;
    return BUFFER_OK;
}

void Buffer_Fast::Peek(int offset, int type, RValue* out)
{
    BufferValue_SetReal(out, 0.0);
    // The bound is the size, not the used size, so bytes not yet written can be read.
    if (type == buffer_u8 && offset >= 0 && offset < size)
        BufferValue_SetReal(out, data[offset]);
}

void Buffer_Fast::Poke(int offset, int type, const RValue& value)
{
    if (type != buffer_u8 || offset < 0 || offset >= size)
        return;
    BufferValueBytes bytes;
    BufferValue_Form(buffer_u8, value, &bytes);
    data[offset] = bytes.fixed[0];
    usedSize = std::max(usedSize, offset + 1);
}
