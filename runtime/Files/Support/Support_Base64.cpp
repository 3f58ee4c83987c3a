/*
 * Turns bytes into padded base64 text and back, writing into buffers the caller owns. The encoder
 * works out the full size first and either writes everything or raises an error. The decoder
 * instead writes what fits, through a small bounded writer. Decoding and length counting both stop
 * where Base64_Index gives -1, which keeps their results in step.
 */
#include "Files/Support/Support_Base64.h"

#include <cstdint>

#include "Files/Value/Error.h"

namespace {

constexpr char Base64_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Alphabet index of a character, or -1 for '=', the terminator and anything else.
int Base64_Index(char character)
{
    // Follows the order of the alphabet table: capitals from 0, small letters from 26, digits from
    // 52. The two must change together.
    if (character >= 'A' && character <= 'Z')
        return character - 'A';
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 26;
    if (character >= '0' && character <= '9')
        return character - '0' + 52;
    if (character == '+')
        return 62;
    if (character == '/')
        return 63;
    return -1;
}

// Writes bytes while the buffer has room for them, keeping the last place for a NUL when asked.
class ByteWriter {
public:
    // With terminate, a size of 3 leaves room for 2 data bytes. Size 0 is tested first because 0 -
    // 1 would wrap to a huge limit.
    ByteWriter(void* buffer, size_t size, bool terminate)
        : m_bytes(static_cast<unsigned char*>(buffer)), m_limit(terminate ? (size > 0 ? size - 1 : 0) : size)
    {
    }

    void Put(unsigned char byte)
    {
        // The position stops at the limit, so with terminate and a non-empty buffer it still
        // points inside the buffer when the NUL is written.
        if (m_position < m_limit)
            m_bytes[m_position++] = byte;
    }

    void Terminate() { m_bytes[m_position] = 0; }  // only with terminate and a non-empty buffer

private:
    unsigned char* m_bytes;
    size_t m_limit;
    size_t m_position = 0;
};

}  // namespace

void Base64_EncodeToBuffer(const void* data, int length, char* buffer, size_t bufferSize)
{
    // A negative length counts as no data, which encodes to just the NUL.
    const size_t byteCount = length > 0 ? static_cast<size_t>(length) : 0;
    // Rounds up to whole groups of three before multiplying: 4 bytes give 6 / 3 x 4 + 1 = 9.
    const size_t encodedSize = (byteCount + 2) / 3 * 4 + 1;
    if (encodedSize > bufferSize) {
        Error_Raise(
            "base64_encode:: error too small a buffer passed in to base64_encode, encoded size %d, buffer size %d\n",
            static_cast<int>(encodedSize), static_cast<int>(bufferSize));
        return;
    }

    const auto* bytes = static_cast<const unsigned char*>(data);
    char* out = buffer;
    for (size_t index = 0; index < byteCount; index += 3) {
        const size_t remaining = byteCount - index;
        // Packs up to three bytes into 24 bits, with zeros for absent ones. The remaining tests
        // also keep the reads inside the data. A lone 'f' (0x66) gives 0x660000, whose first two
        // six-bit values are 25 and 32, so "Zg==".
        const uint32_t group = (static_cast<uint32_t>(bytes[index]) << 16)
            | (remaining > 1 ? static_cast<uint32_t>(bytes[index + 1]) << 8 : 0)
            | (remaining > 2 ? bytes[index + 2] : 0);
        *out++ = Base64_Alphabet[(group >> 18) & 63];
        *out++ = Base64_Alphabet[(group >> 12) & 63];
        *out++ = remaining > 1 ? Base64_Alphabet[(group >> 6) & 63] : '=';
        *out++ = remaining > 2 ? Base64_Alphabet[group & 63] : '=';
    }
    *out = '\0';
}

int Base64_DecodedLength(const char* text)
{
    int characters = 0;
    for (const char* cursor = text ? text : ""; Base64_Index(*cursor) >= 0; ++cursor)
        ++characters;
    // A single leftover character carries only six bits, too few for a byte, so it adds nothing.
    const int lastGroup = characters % 4;
    return characters / 4 * 3 + (lastGroup > 1 ? lastGroup - 1 : 0);
}

void Base64_DecodeToBuffer(const char* text, size_t bufferSize, void* buffer, bool terminate)
{
    ByteWriter writer(buffer, bufferSize, terminate);
    uint32_t group = 0;
    int count = 0;
    for (const char* cursor = text ? text : ""; Base64_Index(*cursor) >= 0; ++cursor) {
        group = (group << 6) | static_cast<uint32_t>(Base64_Index(*cursor));
        if (++count == 4) {
            writer.Put(static_cast<unsigned char>(group >> 16));
            writer.Put(static_cast<unsigned char>(group >> 8));
            writer.Put(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
        }
    }
    if (count > 0) {
        // Moves a short group to the top of the 24 bits, as if zeros followed. "Zg" gives 0x660,
        // shifted by 12 to 0x660000, and its one byte is 0x66.
        group <<= 6 * (4 - count);
        for (int index = 0; index < count - 1; ++index)
            writer.Put(static_cast<unsigned char>(group >> (16 - 8 * index)));
    }
    if (terminate && bufferSize > 0)
        writer.Terminate();
}
