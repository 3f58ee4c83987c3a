#include "platform/gpu/running_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform::gpu {
namespace {

constexpr size_t GATHERED = RunningHash::GATHERED_BYTES;

std::vector<uint8_t> Bytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t at = 0; at < count; ++at)
        bytes[at] = static_cast<uint8_t>(at * 131 + at / 256);
    return bytes;
}

// The bytes in the pieces given, one after another.
Digest HashedInPieces(RunningHash& hash, const std::vector<uint8_t>& bytes, const std::vector<size_t>& pieces)
{
    size_t at = 0;
    for (const size_t piece : pieces) {
        hash.Add(bytes.data() + at, piece);
        at += piece;
    }
    return hash.Take();
}

TEST(RunningHashTest, TheDigestIsTheSameHoweverTheBytesWereSplit)
{
    struct Case {
        const char* name;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {
        {"small pieces that stay gathered", {16, 8, 144}},
        {"empty pieces among them", {0, 24, 0, 0, 100}},
        {"pieces that fill the gathering exactly", {GATHERED - 24, 24}},
        {"a piece that overflows the gathering", {GATHERED - 10, 30, 7}},
        {"many small pieces past several gatherings", std::vector<size_t>(300, 24)},
        {"one piece larger than the gathering", {GATHERED * 3 + 5}},
        {"a large piece between small ones", {40, GATHERED * 2, 12, 24}},
        {"a piece of the gathering's size after others", {1, GATHERED, 1}},
    };
    for (const Case& test : cases) {
        size_t total = 0;
        for (const size_t piece : test.pieces)
            total += piece;
        const std::vector<uint8_t> bytes = Bytes(total);
        RunningHash whole;
        RunningHash split;
        EXPECT_EQ(HashedInPieces(split, bytes, test.pieces), HashedInPieces(whole, bytes, {total})) << test.name;
    }
}

TEST(RunningHashTest, EachDigestCoversOnlyWhatWasAddedSinceTheLast)
{
    // A hash that streamed a long input first, then a short one, and a fresh hash of the short one alone.
    const std::vector<uint8_t> longBytes = Bytes(GATHERED * 2);
    const std::vector<uint8_t> shortBytes = Bytes(40);
    RunningHash used;
    used.Add(longBytes.data(), longBytes.size());
    const Digest first = used.Take();
    used.Add(shortBytes.data(), shortBytes.size());
    RunningHash fresh;
    fresh.Add(shortBytes.data(), shortBytes.size());
    EXPECT_EQ(used.Take(), fresh.Take());
    // Bytes that differ in their last piece give another digest.
    RunningHash other;
    std::vector<uint8_t> changed = longBytes;
    changed.back() ^= 1;
    other.Add(changed.data(), changed.size());
    EXPECT_FALSE(other.Take() == first);
}

}  // namespace
}  // namespace platform::gpu
