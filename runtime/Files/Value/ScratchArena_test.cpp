/*
 * Checks the arena's bookkeeping fields directly against worked sizes, then uses the global arena
 * once.
 */
#include "Files/Value/ScratchArena.h"

#include <gtest/gtest.h>

#include <cstring>

// Two requests of 40 from 100 bytes lie side by side and leave 20.
TEST(ScratchArena, RequestsFollowEachOtherInOneBlock)
{
    ScratchArena arena(100);
    char* first = static_cast<char*>(arena.Alloc(40));
    char* second = static_cast<char*>(arena.Alloc(40));
    EXPECT_EQ(second, first + 40);
    EXPECT_EQ(arena.freeBytes, 20u);
    EXPECT_EQ(arena.overflowChain, nullptr);
}

TEST(ScratchArena, OverflowBlocksGrowByHalfAndBecomeTheBaseAtReset)
{
    ScratchArena arena(100);
    arena.Alloc(80);
    // Only 20 bytes are left, so this opens a block of 100 + 50 = 150, of which 110 stay free.
    char* overflow = static_cast<char*>(arena.Alloc(40));
    EXPECT_NE(arena.overflowChain, nullptr);
    EXPECT_EQ(arena.arenaSize, 150u);
    EXPECT_EQ(arena.freeBytes, 110u);
    memset(overflow, 1, 40);

    // Larger than 1.5 x the arena size: the block is 1.5 x the request.
    char* large = static_cast<char*>(arena.Alloc(1000));
    // 150 + 75 = 225 is too small for 1000, so the block is 1000 + 500.
    EXPECT_EQ(arena.arenaSize, 1500u);
    EXPECT_EQ(arena.freeBytes, 500u);
    memset(large, 2, 1000);

    arena.Reset();
    EXPECT_EQ(arena.overflowChain, nullptr);
    EXPECT_EQ(arena.baseSize, 1500u);
    EXPECT_EQ(arena.freeBytes, 1500u);
    char* fromBase = static_cast<char*>(arena.Alloc(1200));
    // 1200 bytes exceed the first base of 100 but fit the grown one without a new overflow block.
    EXPECT_EQ(fromBase, arena.base);
    memset(fromBase, 3, 1200);
}

TEST(ScratchArena, ResetWithoutOverflowRewindsTheBase)
{
    ScratchArena arena(64);
    char* first = static_cast<char*>(arena.Alloc(10));
    arena.Reset();
    // The same address comes back because the cursor returned to the start of an unmoved base.
    EXPECT_EQ(arena.Alloc(10), first);
    EXPECT_EQ(arena.baseSize, 64u);
}

TEST(ScratchArena, TheGlobalArenaServesUntilTheNextReset)
{
    char* text = static_cast<char*>(ScratchArena_Alloc(6));
    ASSERT_NE(text, nullptr);
    memcpy(text, "hello", 6);
    EXPECT_STREQ(text, "hello");
    ScratchArena_Reset();
}
