/*
 * Gathers property values into one Reply and answers questions about what was gathered. A value
 * passes AddPiece's checks before its bytes are appended, and an incremental transfer repeats that
 * piece after piece until one adds nothing. ListsAtom and HoldsBytes then judge the result by the
 * format last stored.
 */
#include "Replies.h"

#include <cstring>

#include "Pixels.h"

namespace sorvex {

bool AddPiece(Reply& reply, unsigned long type, int format, unsigned long items, unsigned long after,
    const unsigned char* data)
{
    if (format != 8 && format != 16 && format != 32 && !(format == 0 && items == 0))
        return false;
    // On a 64-bit system three atoms count 12 bytes towards the cap but take 24 in `bytes`, as
    // Xlib widens each to a long.
    const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    // Counted before any multiplication can wrap: a piece of more items than the cap allows is refused.
    if (after != 0 || items > kMaxTransferBytes
        || reply.wireBytes + items * static_cast<size_t>(format / 8) > kMaxTransferBytes)
        return false;
    reply.wireBytes += items * static_cast<size_t>(format / 8);
    const size_t size = items * unit;
    if (size > 0 && data != nullptr)
        reply.bytes.insert(reply.bytes.end(), data, data + size);
    reply.type = type;
    reply.format = format;
    return true;
}

void StartIncremental(Reply& reply)
{
    // The announcement carries only a size, which must not end up ahead of the pieces.
    reply.bytes.clear();
    reply.wireBytes = 0;
}

Piece AddIncrementalPiece(Reply& reply, unsigned long type, int format, unsigned long items, unsigned long after,
    const unsigned char* data)
{
    const size_t before = reply.bytes.size();
    if (!AddPiece(reply, type, format, items, after, data))
        return Piece::kRefused;
    return reply.bytes.size() == before ? Piece::kEnd : Piece::kMore;
}

bool ListsAtom(const Reply& reply, unsigned long atom)
{
    if (reply.format != 32)
        return false;
    for (size_t at = 0; at + sizeof(long) <= reply.bytes.size(); at += sizeof(long)) {
        unsigned long listed = 0;
        std::memcpy(&listed, reply.bytes.data() + at, sizeof(long));
        if (listed == atom)
            return true;
    }
    return false;
}

bool HoldsBytes(const Reply& reply) { return reply.format == 8 && !reply.bytes.empty(); }

}  // namespace sorvex
