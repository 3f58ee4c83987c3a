/*
 * Keeps bytes in an aligned block with a stream position, a used size and a wrap phase, and gives
 * typed, raw and random access to them. Write and Read align the position and then pass values
 * through the conversions of Buffer_Values; Peek and Poke work at an offset and leave the position
 * alone. At the end of the block a grow buffer calls Resize to make room for stream writes, a wrap
 * buffer goes on at offset 0 in most calls, and other kinds refuse or shorten the access. Resize
 * can move the block, so a data pointer taken earlier may be stale after a write.
 */
#include "Files/Buffer/IBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/Buffer_Values.h"
#include "Files/Value/String.h"

namespace {

constexpr int MAX_ALIGNMENT = 1024;

int RoundAlignment(int requested)
{
    // The result is a power of two from 1 to 1024, which the mask arithmetic below depends on: 5
    // gives 8, 0 or less gives 1, and 5000 gives 1024.
    int alignment = 1;
    while (alignment < requested && alignment < MAX_ALIGNMENT)
        alignment <<= 1;
    return alignment;
}

uint8_t* AlignPointer(uint8_t* pointer, int alignment)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    // Rounds up to the next multiple: address 0x1003 with alignment 8 gives 0x1008. The pointer
    // moves by at most alignment - 1 bytes, so the block must have that much to spare.
    return reinterpret_cast<uint8_t*>((address + mask) & ~mask);
}

// A modulo whose result is never negative.
int64_t FloorMod(int64_t value, int64_t divisor)
{
    const int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

// ---- Construction ----

IBuffer::IBuffer() { BufferValue_SetReal(&scratch, 0.0); }

IBuffer::IBuffer(int size, int kind, int alignment)
    : size(std::max(size, 0)), alignment(RoundAlignment(alignment)), kind(kind)
{
    // The extra alignment bytes leave room for moving data up to an aligned address. The this->
    // matters: the parameters hide the members and still hold the values before clamping and
    // rounding.
    allocatedSize = static_cast<uint32_t>(this->size + this->alignment);
    allocation = static_cast<uint8_t*>(MemoryManager_Alloc(allocatedSize, __FILE__, __LINE__, true));
    data = allocation ? AlignPointer(allocation, this->alignment) : nullptr;
    // After a failed allocation the size is 0, so the range checks find no bytes to reach.
    if (!data)
        this->size = 0;
    BufferValue_SetReal(&scratch, 0.0);
}

// Takes the memory as it is, without aligning its address. The owns flag decides whether the
// destructor frees it, and a null block gives a buffer of size 0.
IBuffer::IBuffer(void* memory, int size, int kind, int alignment, bool owns)
    : allocation(static_cast<uint8_t*>(memory)), allocatedSize(static_cast<uint32_t>(std::max(size, 0))),
      data(static_cast<uint8_t*>(memory)), size(memory ? std::max(size, 0) : 0), alignment(RoundAlignment(alignment)),
      kind(kind), ownsMemory(owns)
{
    BufferValue_SetReal(&scratch, 0.0);
}

IBuffer::~IBuffer()
{
    if (ownsMemory && allocation)
        MemoryManager_Free(allocation);
    allocation = nullptr;
    data = nullptr;
    size = 0;
    allocatedSize = 0;
    usedSize = 0;
}

// The used size rises to end but stays within size: an end of 12 in a buffer of 8 gives 8. An end
// below the used size changes nothing.
void IBuffer::MarkUsed(int end) { usedSize = std::min(std::max(usedSize, end), size); }

// Counted from data, not from the start of the allocation: 24 bytes with data moved up by 3 leave
// a capacity of 21.
int64_t IBuffer::Capacity() const { return allocation != nullptr ? allocation + allocatedSize - data : 0; }

// The result is the used size even when the allocation fails, so callers learn of a failure by
// comparing size with what they asked for.
int IBuffer::Resize(int newSize)
{
    newSize = std::max(newSize, 0);
    const int kept = std::min(size, newSize);
    // Memory the buffer does not own is left behind at the first call, even for an unchanged size;
    // the bytes move to a block of its own.
    if (!ownsMemory || newSize < size || newSize > Capacity()) {
        // A buffer that grows gets room to spare, so one grown a little at a time (a file written
        // line by line) moves its bytes now and again instead of at every write; one that shrinks
        // gives its memory back.
        const int64_t room = newSize > size ? std::clamp<int64_t>(Capacity() * 2, newSize, INT32_MAX) : newSize;
        // With a capacity of 8, growing to 9 gets room for 16, and growing to 40 gets room for 40.
        // The alignment is added on top for moving data up.
        const size_t bytes = static_cast<size_t>(room) + static_cast<size_t>(alignment);
        auto* newAllocation = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
        // Nothing has been changed yet, so the buffer keeps its old block and contents.
        if (!newAllocation)
            return usedSize;
        uint8_t* newData = AlignPointer(newAllocation, alignment);
        if (kept > 0)
            std::memcpy(newData, data, static_cast<size_t>(kept));
        if (ownsMemory && allocation)
            MemoryManager_Free(allocation);
        allocation = newAllocation;
        allocatedSize = static_cast<uint32_t>(bytes);
        data = newData;
        ownsMemory = true;
    }
    // Bytes gained by growing read as 0, whether they lie in a new block or in spare room of the
    // old one.
    std::memset(data + kept, 0, static_cast<size_t>(newSize - kept));
    size = newSize;
    // Byte views keep the data pointer and size: they look again.
    ++g_bufferGeneration;
    // This comes before the used size is raised to the position; otherwise a position of 200 would
    // mark all of a buffer cut to 8 bytes as used.
    if (position >= newSize) {
        position = 0;
        wrapPhase = 0;
    }
    usedSize = std::min(std::max(usedSize, position), newSize);
    return usedSize;
}

// ---- Stream positioning ----

bool IBuffer::AlignPosition()
{
    const int64_t phase = wrapPhase;
    const int64_t mask = alignment - 1;
    // Alignment counts from where the stream began, not from offset 0, and wrapPhase holds the
    // difference after wrapping. With size 6 and alignment 4, position 5 aligns to 8, which is one
    // turn: the phase becomes 2 and the position 2, and 2 + 2 is again a multiple of 4.
    int64_t aligned = ((position + phase + mask) & ~mask) - phase;
    if (aligned >= size && kind == buffer_wrap && size > 0) {
        const int64_t turns = aligned / size;
        wrapPhase = static_cast<int32_t>(FloorMod(phase + turns * (size % alignment), alignment));
        aligned -= turns * size;
    }
    // The position moves even when the result is false, so a refused Read or Write still leaves it
    // aligned.
    position = ClampToInt32(aligned);
    return position < size;
}

void IBuffer::StepWrapped()
{
    if (++position >= size) {
        position = 0;
        // Each turn adds the size to the phase: with size 6 and alignment 4 it goes 0, 2, 0.
        wrapPhase = (wrapPhase + size) % alignment;
    }
}

int IBuffer::Seek(int base, int offset)
{
    switch (base) {
    case buffer_seek_start:
        // There is no upper bound; a position past the end is dealt with by the next access.
        position = std::max(offset, 0);
        wrapPhase = 0;
        break;
    case buffer_seek_relative: {
        int64_t moved = static_cast<int64_t>(position) + offset;
        if (kind == buffer_wrap && size > 0) {
            // Whole turns rounded down, so moving back works too: -1 in a buffer of 4 gives (-1 -
            // 3) / 4 = -1 turns and the position 3.
            const int64_t turns = (moved - FloorMod(moved, size)) / size;
            wrapPhase = static_cast<int32_t>(FloorMod(wrapPhase + turns * (size % alignment), alignment));
            moved -= turns * size;
        }
        position = ClampToInt32(std::max<int64_t>(moved, 0));
        break;
    }
    case buffer_seek_end:
        // The offset counts back from the end: in a buffer of 10, 3 gives 7, 20 gives 0 and a
        // negative offset gives 10.
        position = size - std::min(size, std::max(offset, 0));
        wrapPhase = 0;
        break;
    default:
        break;
    }
    return position;
}

// ---- Typed stream access ----

int IBuffer::Write(int type, const RValue& value)
{
    // A grow buffer may align past its end, since it is enlarged below; for other kinds that means
    // no room.
    if (!AlignPosition() && kind != buffer_grow)
        return BUFFER_NO_ROOM;
    BufferValueBytes bytes;
    if (!BufferValue_Form(type, value, &bytes))
        return BUFFER_UNKNOWN_TYPE;

    const int64_t end = static_cast<int64_t>(position) + bytes.length;
    if (end > size) {
        if (kind == buffer_grow) {
            // Doubling keeps repeated small writes from resizing each time: size 4 with an end of
            // 9 grows to 16, and an empty buffer starts from 4. The 64-bit type lets the doubling
            // pass INT32_MAX without overflow so that it can be tested.
            int64_t grown = size > 0 ? static_cast<int64_t>(size) * 2 : 4;
            while (grown < end)
                grown *= 2;
            if (grown > INT32_MAX)
                return BUFFER_NO_ROOM;
            Resize(static_cast<int>(grown));
            if (end > size)
                return BUFFER_NO_ROOM;
        } else if (kind != buffer_wrap) {
            return BUFFER_NO_ROOM;
        }
    }

    if (kind == buffer_wrap) {
        // A value that passes the end has written the last byte of the buffer too.
        if (end > size)
            MarkUsed(size);
        // Going byte by byte lets a value cross the end and keeps the phase right: four bytes from
        // offset 4 in a buffer of 6 land at 4, 5, 0 and 1.
        for (int index = 0; index < bytes.length; ++index) {
            data[position] = bytes.bytes[index];
            StepWrapped();
        }
    } else {
        std::memcpy(data + position, bytes.bytes, static_cast<size_t>(bytes.length));
        position += bytes.length;
    }
    MarkUsed(position);
    return BUFFER_OK;
}

int IBuffer::Read(int type, RValue* out)
{
    // Set first, so an unknown type leaves the real 0 in out.
    BufferValue_SetReal(out, 0.0);
    if (!AlignPosition()) {
        BufferValue_SetReal(out, BUFFER_READ_PAST_END);
        return BUFFER_UNKNOWN_TYPE;
    }
    if (type == buffer_string || type == buffer_text) {
        const int length = BufferValue_SetText(out, data + position, size - position);
        // Steps over the text and its 0. When the text runs to the end without a 0, the position
        // lands one past the size.
        position += length + 1;
        return BUFFER_OK;
    }
    const int length = IBuffer_TypeSize(type);
    if (length == 0)
        return BUFFER_UNKNOWN_TYPE;

    uint8_t bytes[8];
    if (kind == buffer_wrap) {
        for (int index = 0; index < length; ++index) {
            bytes[index] = data[position];
            StepWrapped();
        }
    } else {
        // A value is read whole or not at all: with two bytes left, a four-byte type gives the
        // past-end value and the position stays.
        if (position + length > size) {
            BufferValue_SetReal(out, BUFFER_READ_PAST_END);
            return BUFFER_UNKNOWN_TYPE;
        }
        std::memcpy(bytes, data + position, static_cast<size_t>(length));
        position += length;
    }
    BufferValue_Convert(type, bytes, out);
    return BUFFER_OK;
}

int IBuffer::WriteRaw(int type, const void* bytes, int count)
{
    if (type != buffer_u8)
        return BUFFER_TYPE_NOT_ALLOWED;
    count = std::max(count, 0);
    // Raw bytes go to the position as it stands, without aligning it, and a wrap buffer does not
    // wrap here.
    const int64_t end = static_cast<int64_t>(position) + count;
    if (end > size) {
        if (kind != buffer_grow || end > INT32_MAX)
            return BUFFER_NO_ROOM;
        Resize(static_cast<int>(std::max<int64_t>(static_cast<int64_t>(size) * 2, end)));
        if (end > size)
            return BUFFER_NO_ROOM;
    }
    if (count > 0)
        std::memcpy(data + position, bytes, static_cast<size_t>(count));
    position += count;
    MarkUsed(position);
    return BUFFER_OK;
}

// ---- Random access ----

void IBuffer::Peek(int offset, int type, RValue* out)
{
    // On an offset out of range out keeps what it held, unlike in Read.
    if (offset < 0)
        return;
    const int length = IBuffer_TypeSize(type);
    if (kind == buffer_wrap) {
        if (size <= 0)
            return;
        offset %= size;
    } else if (offset > size - length) {
        // Text types have length 0 here, so an offset equal to the size passes and gives an empty
        // text.
        return;
    }
    if (type == buffer_string || type == buffer_text) {
        BufferValue_SetText(out, data + offset, size - offset);
        return;
    }
    if (length == 0) {
        BufferValue_SetReal(out, 0.0);
        return;
    }
    uint8_t bytes[8];
    for (int index = 0; index < length; ++index)
        bytes[index] = data[(offset + index) % size];
    BufferValue_Convert(type, bytes, out);
}

void IBuffer::Poke(int offset, int type, const RValue& value)
{
    if (offset < 0)
        return;
    BufferValueBytes bytes;
    if (!BufferValue_Form(type, value, &bytes))
        return;
    if (kind == buffer_wrap) {
        if (size <= 0)
            return;
        offset %= size;
        for (int index = 0; index < bytes.length; ++index)
            data[(offset + index) % size] = bytes.bytes[index];
    } else {
        // Poke does not enlarge a buffer, not even a growing one; a value that does not fit whole
        // is dropped.
        if (static_cast<int64_t>(offset) + bytes.length > size)
            return;
        std::memcpy(data + offset, bytes.bytes, static_cast<size_t>(bytes.length));
    }
    // For a wrapped value the sum passes the size and MarkUsed cuts it: offset 5 plus 4 bytes in a
    // buffer of 6 marks all 6.
    MarkUsed(ClampToInt32(static_cast<int64_t>(offset) + bytes.length));
}

// ---- Block helpers ----

int IBuffer::ReadBytes(void* destination, int elementSize, int count)
{
    // Multiplied in 64 bits, since the product of two ints can overflow an int.
    const int64_t requested = static_cast<int64_t>(elementSize) * count;
    if (requested <= 0 || size <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(destination);
    if (kind == buffer_wrap) {
        const int total = ClampToInt32(requested);
        // The position may lie at or past the end, for instance after a seek, and must be in range
        // before the first piece is measured.
        position = static_cast<int32_t>(FloorMod(position, size));
        int copied = 0;
        while (copied < total) {
            // A piece that reaches the end leaves the position at size; it returns to 0 only when
            // more bytes follow. A request longer than the buffer repeats its contents.
            if (position >= size)
                position = 0;
            const int piece = std::min(total - copied, size - position);
            std::memcpy(out + copied, data + position, static_cast<size_t>(piece));
            copied += piece;
            position += piece;
        }
        return total;
    }
    if (position < 0 || position >= size)
        return 0;
    // The read is cut to what is left: asking for 8 bytes with 3 remaining copies 3 and returns 3.
    const int copied = static_cast<int>(std::min<int64_t>(requested, size - position));
    std::memcpy(out, data + position, static_cast<size_t>(copied));
    position += copied;
    return copied;
}

int IBuffer::WriteBytes(const void* source, int elementSize, int count)
{
    const int64_t requested = static_cast<int64_t>(elementSize) * count;
    if (requested <= 0) {
        // Even an empty write marks everything up to the position as used.
        MarkUsed(position);
        return 0;
    }
    const auto* in = static_cast<const uint8_t*>(source);
    int length;
    if (kind == buffer_grow) {
        position = std::max(position, 0);
        const int64_t end = position + requested;
        if (end > INT32_MAX)
            return 0;
        // The size grows to exactly the end of the data; the spare room Resize allocates is what
        // saves later moves.
        if (size < end)
            Resize(static_cast<int>(end));
        if (size < end)
            return 0;
        length = static_cast<int>(requested);
    } else {
        if (size < 1)
            return 0;
        if (kind == buffer_wrap) {
            const int total = ClampToInt32(requested);
            position = static_cast<int32_t>(FloorMod(position, size));
            int written = 0;
            while (written < total) {
                if (position >= size)
                    position = 0;
                const int piece = std::min(total - written, size - position);
                std::memcpy(data + position, in + written, static_cast<size_t>(piece));
                written += piece;
                position += piece;
                // Marked after each piece, because the final position can be low: 3 bytes from
                // offset 3 in a buffer of 4 end at 2, though the last byte was written.
                MarkUsed(position);
            }
            return total;
        }
        position = std::max(position, 0);
        if (position >= size)
            return 0;
        // Unlike Write, which refuses a value that does not fit, this stores the part that does
        // and returns its length.
        length = static_cast<int>(std::min<int64_t>(requested, size - position));
    }
    std::memcpy(data + position, in, static_cast<size_t>(length));
    position += length;
    MarkUsed(position);
    return length;
}

int IBuffer::WriteString(const char* text)
{
    // A null text is stored as the one-byte text 0x04 so that reading it back gives a text.
    RValue::SetString(&scratch, text ? text : "\x04");
    const int code = Write(buffer_string, scratch);
    // The scratch value is emptied after use, so the buffer does not hold on to the text between
    // calls.
    scratch.FreeOwned();
    scratch.v64 = 0;
    scratch.kind = VALUE_UNDEFINED;
    return code;
}

char* IBuffer::ReadString()
{
    Read(buffer_string, &scratch);
    // A read past the end leaves a real in scratch, which gives null here. The text is duplicated
    // before scratch releases its own.
    char* text = scratch.Kind() == VALUE_STRING ? String_Duplicate(RValue::GetText(&scratch)) : nullptr;
    scratch.FreeOwned();
    scratch.v64 = 0;
    scratch.kind = VALUE_UNDEFINED;
    return text;
}
