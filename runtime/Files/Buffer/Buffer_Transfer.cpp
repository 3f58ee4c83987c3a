#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Values.h"
#include "Files/Buffer/IBuffer.h"

// ---- Block copies with wrapping ----
namespace {

int FloorMod(int value, int divisor)
{
    const int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

struct CopyEnds {
    int last;     // the offset just after the last byte written
    int highest;  // the largest end offset of any piece
};

// Copies count bytes in pieces that stop at whichever end comes first; a wrapping side continues
// at offset 0. The caller has cut the count so that a non-wrapping side never runs out.
CopyEnds CopyPieces(uint8_t* destination, int destinationLength, int destinationOffset, bool destinationWraps,
    const uint8_t* source, int sourceLength, int sourceOffset, bool sourceWraps, int count)
{
    CopyEnds ends{destinationOffset, destinationOffset};
    while (count > 0) {
        const int piece = std::min({count, destinationLength - destinationOffset, sourceLength - sourceOffset});
        // memmove: a buffer may be copied onto itself.
        std::memmove(destination + destinationOffset, source + sourceOffset, static_cast<size_t>(piece));
        destinationOffset += piece;
        sourceOffset += piece;
        count -= piece;
        ends.last = destinationOffset;
        ends.highest = std::max(ends.highest, destinationOffset);
        if (destinationWraps && destinationOffset == destinationLength)
            destinationOffset = 0;
        if (sourceWraps && sourceOffset == sourceLength)
            sourceOffset = 0;
    }
    return ends;
}

// Brings a source region into range: a wrapping source keeps its count and wraps only when the
// region passes the end; otherwise offset and count are clamped to the source.
void ClampSource(int sourceLength, int* sourceOffset, int* count, bool* sourceWraps)
{
    if (*count < 0)
        *count = sourceLength;
    if (*sourceWraps) {
        *sourceOffset = FloorMod(*sourceOffset, sourceLength);
        *sourceWraps = *sourceOffset + static_cast<int64_t>(*count) > sourceLength;
    } else {
        *sourceOffset = std::clamp(*sourceOffset, 0, sourceLength - 1);
        *count = std::min(*count, sourceLength - *sourceOffset);
    }
}

// Brings a destination offset into range; false when nothing can be written.
bool ClampDestination(int destinationLength, int* destinationOffset, int* count, bool* destinationWraps)
{
    if (*destinationWraps) {
        *destinationOffset = FloorMod(*destinationOffset, destinationLength);
        *destinationWraps = *destinationOffset + static_cast<int64_t>(*count) > destinationLength;
        return true;
    }
    *destinationOffset = std::max(*destinationOffset, 0);
    if (*destinationOffset >= destinationLength)
        return false;
    *count = std::min(*count, destinationLength - *destinationOffset);
    return true;
}

}  // namespace

int IBuffer_CopyMemory(IBuffer* destination, const uint8_t* source, int sourceLength, int sourceOffset, int count,
    int destinationOffset, bool mayGrow, bool destinationWraps, bool sourceWraps)
{
    if (!destination || !source || sourceLength < 1)
        return -1;
    ClampSource(sourceLength, &sourceOffset, &count, &sourceWraps);

    std::vector<uint8_t> kept;
    if (mayGrow && destination->kind == buffer_grow) {
        destinationOffset = std::max(destinationOffset, 0);
        const int64_t end = static_cast<int64_t>(destinationOffset) + count;
        if (end > INT32_MAX)
            return -1;
        if (destination->size < end) {
            // Growing frees the old block, which may be the source itself.
            const uint8_t* first = destination->data;
            if (source >= first && source < first + destination->size) {
                kept.assign(source, source + sourceLength);
                source = kept.data();
            }
            // Resize sends a position at or past the new end to 0 and raises the used size to the
            // position; a copy never moves the position, and only the bytes it writes count as used.
            const int32_t position = destination->position;
            const int32_t usedSize = destination->usedSize;
            destination->Resize(static_cast<int>(end));
            destination->position = position;
            destination->usedSize = usedSize;
        }
        destinationWraps = false;
    }
    if (destination->size < 1 || !ClampDestination(destination->size, &destinationOffset, &count, &destinationWraps))
        return -1;

    const CopyEnds ends = CopyPieces(destination->data, destination->size, destinationOffset, destinationWraps, source,
        sourceLength, sourceOffset, sourceWraps, count);
    destination->MarkUsed(ends.highest);
    return ends.last;
}

int IBuffer_CopyOut(uint8_t* destination, int destinationLength, const uint8_t* source, int sourceLength,
    int sourceOffset, int count, int destinationOffset, bool destinationWraps, bool sourceWraps)
{
    if (!destination || !source || destinationLength <= 0 || sourceLength <= 0)
        return -1;
    ClampSource(sourceLength, &sourceOffset, &count, &sourceWraps);
    if (!ClampDestination(destinationLength, &destinationOffset, &count, &destinationWraps))
        return -1;
    const CopyEnds ends = CopyPieces(destination, destinationLength, destinationOffset, destinationWraps, source,
        sourceLength, sourceOffset, sourceWraps, count);
    return destinationWraps ? ends.last % destinationLength : ends.last;
}

void IBuffer::Copy(int offset, int count, IBuffer* destination, int destinationOffset)
{
    if (!destination || std::min(count, usedSize - std::min(offset, usedSize)) == 0)
        return;
    IBuffer_CopyMemory(destination, data, size, offset, count, destinationOffset, destination->kind == buffer_grow,
        destination->kind == buffer_wrap, kind == buffer_wrap);
}

// ---- Fill ----

void IBuffer::Fill(int offset, int count, int type, const RValue& value, int stride, bool zeroGaps)
{
    if (size <= 0)
        return;
    BufferValueBytes bytes;
    if (!BufferValue_Form(type, value, &bytes))
        return;
    if (count < 0)
        count = size;
    if (kind == buffer_wrap) {
        offset = FloorMod(offset, size);
    } else {
        if (offset < 0 || offset >= size)
            return;
        count = std::min(count, size - offset);
    }
    const int valueLength = stride > 0 ? std::min(bytes.length, stride) : bytes.length;
    if (valueLength <= 0)
        return;

    // Writes length bytes (the value's, or zeros for a gap) at region offset start, continuing at 0
    // past the end of a wrap buffer; unzeroed gaps only count toward the used size.
    auto put = [&](int start, int length, const uint8_t* source) {
        int at = static_cast<int>((static_cast<int64_t>(offset) + start) % size);
        for (int done = 0; done < length;) {
            const int piece = std::min(length - done, size - at);
            if (source)
                std::memcpy(data + at, source + done, static_cast<size_t>(piece));
            else if (zeroGaps)
                std::memset(data + at, 0, static_cast<size_t>(piece));
            done += piece;
            MarkUsed(at + piece);
            at = 0;
        }
    };

    if (stride > 0) {
        for (int start = 0; start + valueLength <= count; start += stride) {
            put(start, valueLength, bytes.bytes);
            put(start + valueLength, std::min(stride - valueLength, count - start - valueLength), nullptr);
        }
        return;
    }
    // Aligned mode: values on multiples of the alignment counted from the buffer's offset 0.
    auto gapAfter = [&](int start) {
        const int misalignment = static_cast<int>((static_cast<int64_t>(offset) + start) % alignment);
        return misalignment == 0 ? 0 : std::min(alignment - misalignment, count - start);
    };
    int start = gapAfter(0);
    put(0, start, nullptr);
    while (start + valueLength <= count) {
        put(start, valueLength, bytes.bytes);
        start += valueLength;
        const int gap = gapAfter(start);
        put(start, gap, nullptr);
        start += gap;
    }
}
