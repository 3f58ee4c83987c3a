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

// The bytes in the slices given, one after another.
Digest HashedInSlices(RunningHash& hash, const std::vector<uint8_t>& bytes, const std::vector<size_t>& slices)
{
    size_t at = 0;
    for (const size_t slice : slices) {
        hash.Add(bytes.data() + at, slice);
        at += slice;
    }
    return hash.Take();
}

TEST(RunningHashTest, TheDigestIsTheSameHoweverTheBytesWereSplit)
{
    struct Case {
        const char* name;
        std::vector<size_t> slices;
    };
    const Case cases[] = {
        {"small slices that stay gathered", {16, 8, 144}},
        {"empty slices among them", {0, 24, 0, 0, 100}},
        {"slices that fill the gathering exactly", {GATHERED - 24, 24}},
        {"a slice that overflows the gathering", {GATHERED - 10, 30, 7}},
        {"many small slices past several gatherings", std::vector<size_t>(300, 24)},
        {"one slice larger than the gathering", {GATHERED * 3 + 5}},
        {"a large slice between small ones", {40, GATHERED * 2, 12, 24}},
        {"a slice of the gathering's size after others", {1, GATHERED, 1}},
    };
    for (const Case& test : cases) {
        size_t total = 0;
        for (const size_t slice : test.slices)
            total += slice;
        const std::vector<uint8_t> bytes = Bytes(total);
        RunningHash whole;
        RunningHash split;
        EXPECT_EQ(HashedInSlices(split, bytes, test.slices), HashedInSlices(whole, bytes, {total})) << test.name;
        // Bytes given at once, past the gathering or not, have the digest of the same bytes added.
        EXPECT_EQ(DigestOf(bytes.data(), bytes.size()), HashedInSlices(whole, bytes, test.slices)) << test.name;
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
    // Bytes that differ in their last slice give another digest.
    RunningHash other;
    std::vector<uint8_t> changed = longBytes;
    changed.back() ^= 1;
    other.Add(changed.data(), changed.size());
    EXPECT_FALSE(other.Take() == first);
}

}  // namespace
}  // namespace platform::gpu
