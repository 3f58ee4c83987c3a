/*
 * Checks the hashes against fixed numbers, so a change to a constant, a shift or the order of
 * steps shows up as a failure. The Murmur cases vary both text and seed, the text hash is tied to
 * seed 0, and the key hashes are compared with their formulas written out.
 */
#include "Host/Hash/HashFunctions.h"

#include <gtest/gtest.h>

#include <cstring>

struct MurmurCase {
    const char* text;
    uint32_t seed;
    uint32_t expected;
};

// Published MurmurHash3 x86 32-bit reference values; they cover every tail length.
TEST(HashMurmur3, MatchesPublishedValues)
{
    const MurmurCase cases[] = {
        {"", 0, 0x00000000},
        {"", 1, 0x514E28B7},
        {"", 0xFFFFFFFF, 0x81F16F39},
        {"a", 0x9747B28C, 0x7FA09EA6},
        {"ab", 0x9747B28C, 0x74875592},
        {"abc", 0x9747B28C, 0xC84A62DD},
        {"abcd", 0x9747B28C, 0xF0478627},
        {"aaaa", 0x9747B28C, 0x5A97808A},
        {"Hello, world!", 0x9747B28C, 0x24884CBA},
        {"The quick brown fox jumps over the lazy dog", 0x9747B28C, 0x2FA826CD},
    };
    for (const MurmurCase& c : cases)
        EXPECT_EQ(Hash_Murmur3(c.text, std::strlen(c.text), c.seed), c.expected) << '"' << c.text << '"';

    // Four zero bytes do not hash like empty text, which gives 0 with this seed: the block step
    // adds a constant and the length is mixed in.
    const unsigned char zeros[4] = {};
    EXPECT_EQ(Hash_Murmur3(zeros, 4, 0), 0x2362F9DEu);
}

TEST(HashString, IsMurmurWithSeedZeroOverTextBytes)
{
    EXPECT_EQ(Hash_String("abc"), 0xB3DD93FAu);
    EXPECT_EQ(Hash_String(""), 0u);
    EXPECT_EQ(Hash_String(nullptr), 0u);
}

TEST(HashString, EqualityIsBytewise)
{
    // An array of its own, so equality cannot come from comparing addresses.
    char copy[] = "image_index";
    EXPECT_TRUE(Hash_StringEquals("image_index", copy));
    EXPECT_FALSE(Hash_StringEquals("image_index", "image_indeX"));
    EXPECT_FALSE(Hash_StringEquals("image", "image_index"));
    EXPECT_FALSE(Hash_StringEquals("x", nullptr));
    EXPECT_TRUE(Hash_StringEquals(nullptr, nullptr));
}

TEST(HashKeys, FamilyHashesFollowTheirFormulas)
{
    EXPECT_EQ(Hash_Int32(0), 1u);
    EXPECT_EQ(Hash_Int32(1), 0x9E3779B2u);
    EXPECT_EQ(Hash_Int32(1), 1u - 0x61C8864Fu);  // the same multiplier written negated
    // Only the number matters; the address is never read.
    const auto* address = reinterpret_cast<const void*>(uintptr_t{0x12345600});
    EXPECT_EQ(Hash_Object(address), (0x12345600u >> 6) * 7u + 1u);
    EXPECT_EQ(Hash_Pointer(address), (0x12345600u >> 8) + 1u);
    // With key 1 the product is the multiplier itself, whose high half is 0x9E3779B9.
    EXPECT_EQ(Hash_Int64(1), 0x9E3779B9u + 1u);
}
