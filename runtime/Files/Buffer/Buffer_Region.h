#pragma once
// The two region rules of the whole-buffer operations, and the walk over a region's pieces.

#include <algorithm>

#include "Files/Buffer/IBuffer.h"

struct BufferRegion {
    int offset;
    int count;
};

// Save, Base64Encode and Compress: the region lies within the used part.
inline BufferRegion Buffer_UsedPartRegion(const IBuffer* buffer, int offset, int count)
{
    const int used = buffer->usedSize;
    if (used <= 0)
        return {0, 0};
    offset = std::min(std::max(offset, 0), used - 1);
    if (count < 0 || count > used - offset)
        count = used - offset;
    return {offset, count};
}

// The digests: the region lies within the size; a wrap buffer's region may go round it.
inline BufferRegion Buffer_WholeSizeRegion(const IBuffer* buffer, int offset, int count)
{
    const int size = buffer->size;
    if (size <= 0)
        return {0, 0};
    if (count < 0)
        count = size;
    if (buffer->kind == buffer_wrap) {
        offset %= size;
        if (offset < 0)
            offset += size;
        return {offset, count};
    }
    offset = std::min(std::max(offset, 0), size - 1);
    return {offset, std::min(count, size - offset)};
}

// Hands each contiguous piece of the region to visit(bytes, length), continuing at offset 0 when
// the region passes the end.
template <typename Visit>
void Buffer_ForEachPiece(const IBuffer* buffer, BufferRegion region, Visit visit)
{
    int offset = region.offset;
    int left = region.count;
    while (left > 0 && buffer->size > 0) {
        const int piece = std::min(left, buffer->size - offset);
        visit(buffer->data + offset, piece);
        left -= piece;
        offset = 0;
    }
}
