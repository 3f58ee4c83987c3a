#pragma once
// Bytes the format tests build on their own: seeded nametables and OAMs, and a decoder of the
// nametable run-length stream written from its token rules alone.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qor::formats::fixtures {

using Bytes = std::vector<uint8_t>;

inline std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

// A nametable of runs whose lengths come from [shortest, longest], values from [0, largest].
inline Bytes RunsNametable(std::mt19937& random, int shortest, int longest, int largest)
{
    std::uniform_int_distribution<int> length(shortest, longest);
    std::uniform_int_distribution<int> value(0, largest);
    Bytes nametable;
    while (nametable.size() < 1024)
        nametable.insert(nametable.end(), length(random), static_cast<uint8_t>(value(random)));
    nametable.resize(1024);
    return nametable;
}

// 64 random entries; about a quarter of them hidden (Y from 240 on).
inline Bytes RandomOam(std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> hidden(0, 3);
    Bytes oam;
    for (int entry = 0; entry < 64; ++entry) {
        const int y = hidden(random) == 0 ? 240 + byte(random) % 16 : byte(random) % 240;
        oam.push_back(static_cast<uint8_t>(y));
        for (int field = 0; field < 3; ++field)
            oam.push_back(static_cast<uint8_t>(byte(random)));
    }
    return oam;
}

// Tag first; a non-tag byte is itself; tag 0 ends; tag 1 is the tag; tag c repeats the byte before c times.
inline Bytes DecodeStream(const Bytes& stream)
{
    Bytes out;
    const uint8_t tag = stream.at(0);
    uint8_t previous = 0;
    for (size_t i = 1; i < stream.size(); ++i) {
        if (stream[i] != tag) {
            previous = stream[i];
            out.push_back(previous);
            continue;
        }
        const uint8_t count = stream.at(++i);
        if (count == 0)
            break;
        if (count == 1) {
            previous = tag;
            out.push_back(tag);
        } else {
            out.insert(out.end(), count, previous);
        }
    }
    return out;
}

}  // namespace qor::formats::fixtures
