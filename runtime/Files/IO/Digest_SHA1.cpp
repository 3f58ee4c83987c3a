/*
 * Computes SHA-1 over a message that may arrive in pieces. SHA1_Input stores bytes one by one and
 * compresses the block whenever it fills; SHA1_Result pads and compresses the rest, and
 * SHA1_ToText prints the hash words. A context must be reset before use, and the computed and
 * corrupted flags keep a finished or overlong one from taking more bytes.
 */
#include <cstdio>

#include "Files/IO/Digest.h"

// ---- The RFC 3174 80-round compression ----
namespace {

// Valid for 1 to 31 bits; the callers use 1, 5 and 30.
uint32_t CircularShift(int bits, uint32_t word) { return (word << bits) | (word >> (32 - bits)); }

void SHA1_ProcessBlock(SHA1_Context* context)
{
    static const uint32_t ROUND_CONSTANTS[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
    uint32_t words[80];
    // High byte first, the reverse of the order MD5 uses.
    for (int index = 0; index < 16; ++index) {
        const uint8_t* bytes = context->block + index * 4;
        words[index] = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16
            | static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    }
    // Must run upwards, since each word is built from earlier ones, the nearest three places back.
    for (int index = 16; index < 80; ++index)
        words[index] = CircularShift(1, words[index - 3] ^ words[index - 8] ^ words[index - 14] ^ words[index - 16]);

    uint32_t a = context->hash[0], b = context->hash[1], c = context->hash[2], d = context->hash[3],
             e = context->hash[4];
    for (int step = 0; step < 80; ++step) {
        uint32_t mixed;
        if (step < 20)
            mixed = (b & c) | (~b & d);
        else if (step < 40 || step >= 60)
            mixed = b ^ c ^ d;
        else
            mixed = (b & c) | (b & d) | (c & d);
        // Needs the old values of all five words, so it comes before they move along; step 45 uses
        // constant 45 / 20 = 2.
        const uint32_t temporary = CircularShift(5, a) + mixed + e + words[step] + ROUND_CONSTANTS[step / 20];
        e = d;
        d = c;
        c = CircularShift(30, b);
        b = a;
        a = temporary;
    }
    context->hash[0] += a;
    context->hash[1] += b;
    context->hash[2] += c;
    context->hash[3] += d;
    context->hash[4] += e;
    // Both SHA1_Input and SHA1_PadMessage rely on this to start filling the next block from its
    // first byte.
    context->blockIndex = 0;
}

void SHA1_PadMessage(SHA1_Context* context)
{
    // There is always room for the marker, because SHA1_Input compresses a full block at once.
    context->block[context->blockIndex++] = 0x80;
    // The length needs the last 8 bytes. After 55 message bytes the marker brings the index to 56
    // and one block is enough; after 56 it is 57, so this block is zero-filled and compressed, and
    // the length goes into another.
    if (context->blockIndex > 56) {
        while (context->blockIndex < 64)
            context->block[context->blockIndex++] = 0;
        SHA1_ProcessBlock(context);
    }
    while (context->blockIndex < 56)
        context->block[context->blockIndex++] = 0;
    // Writes the bit length high byte first: for "abc" it is 24, so block[63] is 0x18 and the
    // other seven are 0.
    for (int index = 0; index < 4; ++index) {
        context->block[56 + index] = static_cast<uint8_t>(context->lengthHigh >> (24 - 8 * index));
        context->block[60 + index] = static_cast<uint8_t>(context->lengthLow >> (24 - 8 * index));
    }
    SHA1_ProcessBlock(context);
}

}  // namespace

// ---- Context ----

void SHA1_Reset(SHA1_Context* context)
{
    context->lengthLow = 0;
    context->lengthHigh = 0;
    context->blockIndex = 0;
    context->hash[0] = 0x67452301;
    context->hash[1] = 0xEFCDAB89;
    context->hash[2] = 0x98BADCFE;
    context->hash[3] = 0x10325476;
    context->hash[4] = 0xC3D2E1F0;
    context->computed = false;
    context->corrupted = false;
}

void SHA1_Input(SHA1_Context* context, const char* bytes, int length)
{
    // Comes before the flag check, so an empty input after the result does no harm to the context.
    if (length <= 0)
        return;
    if (context->computed || context->corrupted) {
        context->corrupted = true;
        return;
    }
    for (int index = 0; index < length; ++index) {
        context->block[context->blockIndex++] = static_cast<uint8_t>(bytes[index]);
        context->lengthLow += 8;
        // The low word grows in steps of 8, so it wraps to exactly 0, and that carries into the
        // high word.
        if (context->lengthLow == 0 && ++context->lengthHigh == 0) {
            context->corrupted = true;
            return;
        }
        if (context->blockIndex == 64)
            SHA1_ProcessBlock(context);
    }
}

int SHA1_Result(SHA1_Context* context)
{
    if (context->corrupted)
        return 0;
    // Padding changes the hash words, so it must happen once; a repeated call returns 1 with the
    // same digest.
    if (!context->computed) {
        SHA1_PadMessage(context);
        context->lengthLow = 0;
        context->lengthHigh = 0;
        context->computed = true;
    }
    return 1;
}

void SHA1_ToText(const SHA1_Context* context, char text[41])
{
    // Each word gives eight digits with leading zeros kept, and its NUL is overwritten by the next
    // word except at text[40].
    for (int index = 0; index < 5; ++index)
        std::snprintf(text + index * 8, 9, "%08x", context->hash[index]);
}
