// The PPU register kernels: decoding and composing the two registers' flags, and packing the block.

#include "palette/kernels/Registers.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::palette;

// Builds an expected value from the numbers of its set bits; bits not listed stay false. A bit
// must lie in 0 to 7, since the array's [] does not check its index.
RegisterFlags Flags(std::initializer_list<int> set)
{
    RegisterFlags flags{};
    for (const int bit : set)
        flags[static_cast<std::size_t>(bit)] = true;
    return flags;
}

TEST(RegisterFlags, EveryByteDecodesToItsBitsAndComposesBack)
{
    // Each bit is compared with a mask of the test's own, so matching mistakes in decoding and
    // composing cannot cancel out in the round trip.
    for (int value = 0; value < 256; ++value) {
        const RegisterFlags flags = DecodeRegister(value);
        for (int bit = 0; bit < REGISTER_BITS; ++bit)
            EXPECT_EQ(flags[static_cast<std::size_t>(bit)], (value & (1 << bit)) != 0) << value << " bit " << bit;
        EXPECT_EQ(ComposeRegister(flags), value);
    }
}

TEST(RegisterFlags, OnlyTheLowEightBitsCount)
{
    struct Case {
        int value;
        RegisterFlags flags;
    };
    // 259 is 0x103 and keeps 3; 0x71E keeps 0x1E, bits 1 to 4. The negative values count in two's
    // complement: -1 has all low eight bits set, -256 has none.
    const Case cases[] = {
        {256 + 3, Flags({0, 1})},
        {0x1E | 0x700, Flags({1, 2, 3, 4})},
        {-1, Flags({0, 1, 2, 3, 4, 5, 6, 7})},
        {-256, Flags({})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeRegister(c.value), c.flags) << c.value;
}

TEST(RegisterFlags, TheBaseNametableIsTheTwoLowBitsOfPpuctrl)
{
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {0xFF, 3}, {256 + 1, 1}, {0x80, 0}};
    for (const auto& [control, nametable] : cases)
        EXPECT_EQ(BaseNametable(control), nametable) << control;
    EXPECT_EQ(ComposeRegister(Flags({CTRL_BASE_NAMETABLE_LOW, CTRL_BASE_NAMETABLE_HIGH})), 3);
    EXPECT_EQ(ComposeRegister(Flags({CTRL_SPRITE_TABLE})), 8);
}

TEST(RegisterBlock, EachSettingIsTheLowByteOfItsValue)
{
    RegisterSettings settings{};
    // The factor 17 makes the values cross the byte limit near the end: entry 15 gives 255, which
    // still fits, and entry 16 gives 272, which wraps to 16.
    for (std::size_t n = 0; n < settings.size(); ++n)
        settings[n] = static_cast<int>(n) * 17;
    // These overwrite the loop's values, so they must follow it.
    settings[0] = -1;
    settings[1] = 256;
    settings[2] = 0x1FF;
    settings[REGISTER_BLOCK_SETTINGS - 1] = 0x3F;

    const RegisterBlockBytes block = PackRegisterBlock(settings);
    EXPECT_EQ(block[0], 0xFF);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0xFF);
    EXPECT_EQ(block[3], 51);
    EXPECT_EQ(block[15], 255);
    EXPECT_EQ(block[16], 16);  // 272
    EXPECT_EQ(block[REGISTER_BLOCK_SETTINGS - 1], 0x3F);
}

TEST(RegisterBlock, TheSettingsOfTwoRegistersAreEachFlagDecodedInTheBlocksOrder)
{
    struct Case {
        int control, mask, background;
        RegisterSettings settings;
    };
    // Entry 8 is the base nametable, 9 to 11 are control bits 3 to 5, 12 to 19 the mask bits, 20
    // the background. Mask 30 has bits 1 to 4 set, hence ones at 13 to 16. Control 0xB7 has bits 4
    // and 5 but not 3, hence 0, 1, 1 from entry 9.
    const Case cases[] = {
        // A new project's: sprites on page 1, background and sprites drawn in full.
        {NEW_PROJECT_CONTROL, NEW_PROJECT_MASK, NEW_PROJECT_BACKGROUND,
            {8, 30, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 15}},
        // Base nametable 3, VRAM step and NMI (no setting of their own), background on page 1, 8x16
        // sprites; grey with blue emphasis.
        {0xB7, 0x81, 0x30, {0xB7, 0x81, 0, 0, 0, 0, 0, 0, 3, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0x30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterBlockSettings(c.control, c.mask, c.background), c.settings) << c.control;
}

}  // namespace
