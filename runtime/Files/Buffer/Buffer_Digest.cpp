/*
 * Turns a region of the buffer into a digest, a checksum or base64 text, and decodes base64 back
 * into the buffer. The hashes and the CRC carry one running state across the pieces of the region,
 * so a region that wraps gives the same result as the same bytes laid end to end. Base64 goes
 * through a temporary block that is freed before returning.
 */
#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Region.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/IO/Digest.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_CRC32.h"

// Digests cover the whole-size region (a wrap buffer's region may go round it); base64 text covers
// the used part.

void IBuffer::MD5(RValue* out, int offset, int count)
{
    // A buffer of size 0 leaves out as it was, whereas SHA1 below gives the digest of no bytes.
    if (size == 0)
        return;
    MD5_Context context;
    MD5_Init(&context);
    Buffer_ForEachPiece(this, Buffer_WholeSizeRegion(this, offset, count), [&](const uint8_t* bytes, int length) {
        MD5_Update(&context, reinterpret_cast<const char*>(bytes), static_cast<unsigned>(length));
    });
    MD5_Final(&context);
    // 32 hex digits and the terminator; SHA1 needs 40 and one.
    char text[33];
    MD5_ToText(&context, text);
    RValue::SetString(out, text);
}

void IBuffer::SHA1(RValue* out, int offset, int count)
{
    SHA1_Context context;
    SHA1_Reset(&context);
    Buffer_ForEachPiece(this, Buffer_WholeSizeRegion(this, offset, count),
        [&](const uint8_t* bytes, int length) { SHA1_Input(&context, reinterpret_cast<const char*>(bytes), length); });
    SHA1_Result(&context);
    char text[41];
    SHA1_ToText(&context, text);
    RValue::SetString(out, text);
}

void IBuffer::CRC32(RValue* out, int offset, int count)
{
    uint32_t crc = CRC32_Start;
    Buffer_ForEachPiece(this, Buffer_WholeSizeRegion(this, offset, count),
        [&](const uint8_t* bytes, int length) { crc = CRC32_Update(crc, bytes, length); });
    // The fields are set directly below, so whatever out owned has to be released first. A double
    // holds every 32-bit value exactly.
    out->FreeOwned();
    out->val = static_cast<double>(crc);
    out->flags = 0;
    out->kind = VALUE_REAL;
}

void IBuffer::Base64Encode(RValue* out, int offset, int count)
{
    const BufferRegion region = Buffer_UsedPartRegion(this, offset, count);
    // Room for the padded text and its terminator: 7 bytes give 7 * 4 / 3 + 4 = 13, which is 12
    // characters and the zero.
    const size_t capacity = static_cast<size_t>(region.count) * 4 / 3 + 4;
    char* text = static_cast<char*>(MEM_ALLOC(capacity));
    Base64_EncodeToBuffer(data + region.offset, region.count, text, capacity);
    RValue::SetString(out, text);
    MEM_FREE(text);
}

bool IBuffer::Base64Decode(const char* text, int destinationOffset, int count)
{
    if (!text)
        return false;
    const int length = Base64_DecodedLength(text);
    if (length <= 0)
        return false;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(length)));
    Base64_DecodeToBuffer(text, static_cast<size_t>(length), block, false);
    // A grow buffer may be enlarged to fit the bytes and a wrap buffer may take them round its
    // end, so both flags follow the kind.
    IBuffer_CopyMemory(
        this, block, length, 0, count, destinationOffset, kind == buffer_grow, kind == buffer_wrap, false);
    MEM_FREE(block);
    return true;
}
