// The nametable run-length stream: packing and unpacking.

#include "formats/kernels/Rle.h"

#include <array>

namespace qor::formats {

namespace {

constexpr int LONGEST_RUN = 255;
constexpr uint8_t END_MARK = 0;
constexpr uint8_t TAG_LITERAL = 1;

// The smallest value up to the largest one used that is not used; 255 when there is none.
uint8_t ChooseTag(std::span<const uint8_t> bytes)
{
    // For bytes 0, 1 and 3 the tag is 2. For 0, 1 and 2 there is no gap, so it is 255. If all 256
    // values occur, 255 is data as well, and EmitLiteral has to escape it.
    std::array<bool, 256> used{};
    int largest = 0;
    for (const uint8_t byte : bytes) {
        used[byte] = true;
        largest = std::max<int>(largest, byte);
    }
    for (int value = 0; value <= largest; ++value) {
        if (!used[value])
            return static_cast<uint8_t>(value);
    }
    return 255;
}

void EmitLiteral(std::vector<uint8_t>& stream, uint8_t tag, uint8_t value)
{
    // A value equal to the tag is written as tag, 1, so that the reader does not take it for the
    // start of a repeat.
    stream.push_back(value);
    if (value == tag)
        stream.push_back(TAG_LITERAL);
}

void EmitRun(std::vector<uint8_t>& stream, uint8_t tag, uint8_t value, int length)
{
    // The value goes out once and the count gives the further copies: 5, 5, 5 with tag 0 becomes
    // 5, 0, 2.
    EmitLiteral(stream, tag, value);
    if (length == 2) {
        // A pair is written out in full because its count would be 1, which marks a literal tag.
        EmitLiteral(stream, tag, value);
    } else if (length >= 3) {
        stream.push_back(tag);
        stream.push_back(static_cast<uint8_t>(length - 1));
    }
}

}  // namespace

std::vector<uint8_t> RlePack(std::span<const uint8_t> nametable)
{
    const uint8_t tag = ChooseTag(nametable);
    std::vector<uint8_t> stream{tag};
    size_t start = 0;
    while (start < nametable.size()) {
        const uint8_t value = nametable[start];
        size_t end = start + 1;
        // A run stops at 255 unless just one byte of the input is left, which it then takes in. So
        // 256 equal bytes make one run with count 255, the largest a byte holds, while 257 make a
        // run of 255 and a pair.
        while (end < nametable.size() && nametable[end] == value
            && (end - start < LONGEST_RUN || end + 1 == nametable.size()))
            ++end;
        EmitRun(stream, tag, value, static_cast<int>(end - start));
        start = end;
    }
    stream.push_back(tag);
    stream.push_back(END_MARK);
    return stream;
}

void RleUnpack(std::span<const uint8_t> stream, std::span<uint8_t> target)
{
    if (stream.empty())
        return;
    const uint8_t tag = stream[0];
    // A repeat that comes before any value writes zeros.
    uint8_t last = 0;
    size_t out = 0;
    const auto write = [&](uint8_t value) {
        if (out < target.size())
            target[out] = value;
        // Counts even when the target is full, so surplus bytes are dropped rather than written
        // past its end.
        ++out;
    };
    for (size_t at = 1; at < stream.size();) {
        const uint8_t byte = stream[at++];
        if (byte != tag) {
            write(byte);
            last = byte;
            continue;
        }
        // A stream that breaks off after a tag ends here just like one with an end mark; what was
        // written so far stays.
        if (at >= stream.size() || stream[at] == END_MARK)
            return;
        const uint8_t count = stream[at++];
        if (count == TAG_LITERAL) {
            write(tag);
            // Lets a run of the tag value work: tag, 1, tag, n writes the tag n more times.
            last = tag;
            continue;
        }
        for (int copy = 0; copy < count && out < target.size(); ++copy)
            write(last);
    }
}

bool IsWholeStream(std::span<const uint8_t> stream, size_t decoded)
{
    if (stream.empty())
        return false;
    const uint8_t tag = stream[0];
    // Walks the stream as RleUnpack does but only counts the output, so no target is needed.
    size_t out = 0;
    for (size_t at = 1; at < stream.size();) {
        if (stream[at++] != tag) {
            ++out;
            continue;
        }
        if (at >= stream.size())
            return false;
        const uint8_t count = stream[at++];
        // The end mark must be the last byte and the count must match exactly; bytes after the
        // mark make the stream fail.
        if (count == END_MARK)
            return at == stream.size() && out == decoded;
        out += count == TAG_LITERAL ? 1 : count;
        if (out > decoded)
            return false;
    }
    // The bytes ran out without an end mark.
    return false;
}

}  // namespace qor::formats
