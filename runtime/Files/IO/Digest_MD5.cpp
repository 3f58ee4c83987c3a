/*
 * Computes MD5 over a message that may arrive in pieces of any size. MD5_Update fills the
 * context's 64-byte block and runs the compression on each full one, carrying the state from block
 * to block. MD5_Final pads through MD5_Update itself and then writes the digest bytes, which
 * MD5_ToText turns into hex. A context must go through MD5_Init first, and needs it again before
 * hashing another message.
 */
#include <cstdio>
#include <cstring>

#include "Files/IO/Digest.h"

// ---- The RFC 1321 compression function ----
namespace {

// One constant for each of the 64 steps, indexed by step, so the order of the entries matters.
constexpr uint32_t SINE_TABLE[64] = {
    0xd76aa478,
    0xe8c7b756,
    0x242070db,
    0xc1bdceee,
    0xf57c0faf,
    0x4787c62a,
    0xa8304613,
    0xfd469501,
    0x698098d8,
    0x8b44f7af,
    0xffff5bb1,
    0x895cd7be,
    0x6b901122,
    0xfd987193,
    0xa679438e,
    0x49b40821,
    0xf61e2562,
    0xc040b340,
    0x265e5a51,
    0xe9b6c7aa,
    0xd62f105d,
    0x02441453,
    0xd8a1e681,
    0xe7d3fbc8,
    0x21e1cde6,
    0xc33707d6,
    0xf4d50d87,
    0x455a14ed,
    0xa9e3e905,
    0xfcefa3f8,
    0x676f02d9,
    0x8d2a4c8a,
    0xfffa3942,
    0x8771f681,
    0x6d9d6122,
    0xfde5380c,
    0xa4beea44,
    0x4bdecfa9,
    0xf6bb4b60,
    0xbebfbc70,
    0x289b7ec6,
    0xeaa127fa,
    0xd4ef3085,
    0x04881d05,
    0xd9d4d039,
    0xe6db99e5,
    0x1fa27cf8,
    0xc4ac5665,
    0xf4292244,
    0x432aff97,
    0xab9423a7,
    0xfc93a039,
    0x655b59c3,
    0x8f0ccc92,
    0xffeff47d,
    0x85845dd1,
    0x6fa87e4f,
    0xfe2ce6e0,
    0xa3014314,
    0x4e0811a1,
    0xf7537e82,
    0xbd3af235,
    0x2ad7d2bb,
    0xeb86d391,
};

// Shift amounts of the four rounds, four per round.
constexpr int SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The count must be 1 to 31, because a 32-bit shift is undefined; the entries of SHIFTS run from 4
// to 23.
uint32_t RotateLeft(uint32_t value, int count) { return (value << count) | (value >> (32 - count)); }

void MD5_Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t words[16];
    // Builds each word from single bytes, low byte first, so neither the host's byte order nor the
    // block's alignment matters.
    for (int index = 0; index < 16; ++index) {
        const uint8_t* bytes = block + index * 4;
        words[index] = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
            | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int step = 0; step < 64; ++step) {
        // Step 20 is in round 1: it takes word (5 * 20 + 1) % 16 = 5 and shifts by SHIFTS[1][0] =
        // 5.
        const int round = step / 16;
        uint32_t mixed;
        int wordIndex;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            wordIndex = step;
            break;
        case 1:
            mixed = (b & d) | (c & ~d);
            wordIndex = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            wordIndex = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            wordIndex = (7 * step) % 16;
            break;
        }
        // Uses the old a, so it must be computed before the four words move along.
        const uint32_t rotated = RotateLeft(a + mixed + SINE_TABLE[step] + words[wordIndex], SHIFTS[round][step % 4]);
        // The order matters: each word is copied on before it is overwritten, and b is increased
        // only after c has its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

// ---- Context ----

void MD5_Init(MD5_Context* context)
{
    context->bitCount[0] = context->bitCount[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

void MD5_Update(MD5_Context* context, const char* bytes, unsigned length)
{
    // The bit count also tells how full the block is: after 70 bytes it is 560, and 560 / 8 mod 64
    // gives 6.
    unsigned index = (context->bitCount[0] >> 3) & 0x3F;
    const uint32_t addedBits = length << 3;
    context->bitCount[0] += addedBits;
    // A sum smaller than what was added means the low word wrapped, so one carries into the high
    // word.
    if (context->bitCount[0] < addedBits)
        ++context->bitCount[1];
    // Adds the three bits that the shift by 3 pushed out: a length of 0x20000000 adds 0 to the low
    // word and 1 here.
    context->bitCount[1] += length >> 29;

    const auto* input = reinterpret_cast<const uint8_t*>(bytes);
    const unsigned room = 64 - index;
    unsigned consumed = 0;
    // With 60 bytes waiting and 70 new ones, 4 complete the block, 64 are compressed straight from
    // the input, and 2 are left for the copy below. A shorter input is just appended.
    if (length >= room) {
        std::memcpy(context->input + index, input, room);
        MD5_Transform(context->state, context->input);
        for (consumed = room; consumed + 63 < length; consumed += 64)
            MD5_Transform(context->state, input + consumed);
        index = 0;
    }
    std::memcpy(context->input + index, input + consumed, length - consumed);
}

void MD5_Final(MD5_Context* context)
{
    uint8_t bitLength[8];
    // Saved before padding, because the MD5_Update calls below also advance the bit count.
    for (int index = 0; index < 8; ++index)
        bitLength[index] = static_cast<uint8_t>(context->bitCount[index / 4] >> ((index % 4) * 8));

    static const uint8_t PADDING[64] = {0x80};
    const unsigned index = (context->bitCount[0] >> 3) & 0x3F;
    // Padding ends 8 bytes short of a block boundary, leaving room for the length: index 3 pads 53
    // bytes to 56, and index 60 pads 60 bytes to 120, in the next block. At least one byte is
    // added, so the 0x80 marker is always there.
    const unsigned padLength = index < 56 ? 56 - index : 120 - index;
    MD5_Update(context, reinterpret_cast<const char*>(PADDING), padLength);
    MD5_Update(context, reinterpret_cast<const char*>(bitLength), 8);

    for (int index = 0; index < 16; ++index)
        context->digest[index] = static_cast<uint8_t>(context->state[index / 4] >> ((index % 4) * 8));
}

void MD5_ToText(const MD5_Context* context, char text[33])
{
    // The size 3 includes a NUL, which the next pair overwrites; the last one lands in text[32].
    for (int index = 0; index < 16; ++index)
        std::snprintf(text + index * 2, 3, "%02x", context->digest[index]);
}
