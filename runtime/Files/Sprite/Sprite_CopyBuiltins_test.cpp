// Built-ins that copy between sprites: sprite_assign (the copy, the refusals in their order, a sprite
// assigned to itself), sprite_merge's resizing and sprite_set_alpha_from_sprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Sprite/Sprite_Builtins.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/Value/Error.h"

namespace {

using builtin_calls::Call;

// Holds the raised messages at file level because the reporter lambda captures nothing and so
// cannot reach the fixture.
std::vector<std::string> s_raised;

// Gives each test two sprites that differ in size and frame count, so a copy between them shows in
// either, and records errors instead of letting them reach the usual reporter.
class SpriteAssignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sprite_Init();
        // The earlier reporter is kept so that TearDown can put it back; otherwise later tests
        // would go on writing into this list.
        m_previous = Error_SetReporter([](const char* text) { s_raised.push_back(text); });
        s_raised.clear();
        m_small = Sprite_CreateEmpty();
        FillTestSprite(Sprite_Get(m_small), 4, 4, 1, [](int, int, int) { return true; });
        m_strip = Sprite_CreateEmpty();
        // Frame n is opaque in column n only, so the three frames differ from one another.
        FillTestSprite(Sprite_Get(m_strip), 16, 8, 3, [](int frame, int x, int) { return x == frame; });
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        Sprite_Free();
        GR_Texture_Free_All();
    }

    ErrorReporter m_previous = nullptr;
    int m_small = -1, m_strip = -1;
};

TEST_F(SpriteAssignTest, CopiesTheSourceAndKeepsItselfWhole)
{
    Call(F_Sprite_Assign, {static_cast<double>(m_small), static_cast<double>(m_strip)});
    const CSprite& copy = *Sprite_Get(m_small);
    EXPECT_EQ(copy.frameCount, 3);
    EXPECT_EQ(copy.width, 16);
    // The destination takes the source's contents but keeps its own index.
    EXPECT_EQ(copy.index, m_small);
    // Assigning a sprite to itself would lose its frames if the destination were emptied before
    // the source was read, so the frame count and the bitmaps are both checked afterwards.
    Call(F_Sprite_Assign, {static_cast<double>(m_strip), static_cast<double>(m_strip)});
    const CSprite& self = *Sprite_Get(m_strip);
    EXPECT_EQ(self.frameCount, 3);
    EXPECT_EQ(self.bitmaps.size(), 3u);
    EXPECT_TRUE(s_raised.empty());
}

TEST_F(SpriteAssignTest, RefusalsComeInOrder)
{
    struct Case {
        int destinationType, sourceType;
        bool sourceMissing;
        const char* text;
    };
    // The second row shows the order: both sprites are of a refused kind, and the message about
    // the vector destination is the one expected, not the one about the skeleton source.
    const Case cases[] = {
        {SPRITE_TYPE_BITMAP, SPRITE_TYPE_BITMAP, true, "Cannot assign to or from non-existing sprite"},
        {SPRITE_TYPE_VECTOR, SPRITE_TYPE_SKELETON, false,
            "sprite_assign: not supported for vector sprites - destination sprite is a vector sprite"},
        {SPRITE_TYPE_BITMAP, SPRITE_TYPE_VECTOR, false,
            "sprite_assign: not supported for vector sprites - source sprite is a vector sprite"},
        {SPRITE_TYPE_SKELETON, SPRITE_TYPE_BITMAP, false,
            "sprite_assign: not supported for skeleton based sprites - destination sprite is a skeleton sprite"},
        {SPRITE_TYPE_BITMAP, SPRITE_TYPE_SKELETON, false,
            "sprite_assign: not supported for skeleton based sprites - source sprite is a skeleton sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s_raised.clear();
        // Only the type label changes; the sprites still hold plain bitmaps.
        Sprite_Get(m_small)->type = c.destinationType;
        Sprite_Get(m_strip)->type = c.sourceType;
        // Index 999 was never created in this test and plays the missing source.
        Call(F_Sprite_Assign, {static_cast<double>(m_small), c.sourceMissing ? 999.0 : static_cast<double>(m_strip)});
        // Comparing the whole list also proves that one refusal raises exactly one message.
        EXPECT_EQ(s_raised, std::vector<std::string>{c.text});
        // The source is 16 wide, so a width of 4 means the copy did not happen.
        EXPECT_EQ(Sprite_Get(m_small)->width, 4) << "nothing changes";
    }
    // Both labels return to bitmap, matching the data the sprites really hold, before TearDown
    // frees them.
    Sprite_Get(m_small)->type = Sprite_Get(m_strip)->type = SPRITE_TYPE_BITMAP;
}

TEST_F(SpriteAssignTest, MergeScalesTheSourceFramesToTheDestination)
{
    // A 16x16 destination takes two 32x32 frames whose left half is opaque: nearest-neighbour halving
    // keeps exactly the left 8 columns of each.
    const int destination = Sprite_CreateEmpty();
    FillTestSprite(Sprite_Get(destination), 16, 16, 1, [](int, int, int) { return true; });
    const int source = Sprite_CreateEmpty();
    FillTestSprite(Sprite_Get(source), 32, 32, 2, [](int, int x, int) { return x < 16; });
    Call(F_Sprite_Merge, {static_cast<double>(destination), static_cast<double>(source)});
    const CSprite& merged = *Sprite_Get(destination);
    // The source's two frames are added after the destination's own one: 1 + 2 = 3.
    ASSERT_EQ(merged.frameCount, 3);
    EXPECT_EQ(merged.width, 16);
    // Frame 0 is the destination's own opaque frame, so the check starts at the first merged one.
    for (int frame = 1; frame < 3; ++frame) {
        const CBitmap32& bitmap = *merged.bitmaps[static_cast<size_t>(frame)];
        ASSERT_EQ(bitmap.GetWidth(), 16);
        ASSERT_EQ(bitmap.GetHeight(), 16);
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(bitmap.GetPixels()[5 * 16 + x] >> 24, x < 8 ? 0xFFu : 0u) << "frame " << frame << " x " << x;
    }
    EXPECT_EQ(Sprite_Get(source)->width, 32) << "the source keeps its size";
    EXPECT_TRUE(s_raised.empty());
}

TEST_F(SpriteAssignTest, AlphaFromSpriteCyclesTheSourceFrames)
{
    // Five opaque frames; the source's frame 0 is black (alpha 0 from it), frame 1 white.
    const int target = Sprite_CreateEmpty();
    FillTestSprite(Sprite_Get(target), 4, 1, 5, [](int, int, int) { return true; });
    CSprite& source = *Sprite_Get(m_small);
    // The frames are replaced by hand, so the count has to be set to match the two bitmaps added
    // below, and the entries are made once both are in place.
    source.frameCount = 2;
    source.bitmaps.clear();
    source.bitmaps.emplace_back(CBitmap32::CreateFilled(4, 1, 0x000000));
    source.bitmaps.emplace_back(CBitmap32::CreateFilled(4, 1, 0xFFFFFF));
    source.CreateEntries();
    Call(F_Sprite_Set_Alpha_From_Sprite, {static_cast<double>(target), static_cast<double>(m_small)});
    std::vector<uint32_t> alphas;
    for (const auto& bitmap : Sprite_Get(target)->bitmaps)
        alphas.push_back(bitmap->GetPixels()[0] >> 24);
    // Five target frames over two source frames read the source as 0, 1, 0, 1, 0.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{0, 255, 0, 255, 0}));

    TPAGEntry gameDataEntry{};
    // An entry the sprite does not own stands for one that came with the game data, which the
    // built-in must refuse as a source.
    source.entries = {&gameDataEntry};
    source.entriesOwned = false;
    Call(F_Sprite_Set_Alpha_From_Sprite, {static_cast<double>(target), static_cast<double>(m_small)});
    // The list was not cleared in between, so this also shows that the first call raised nothing.
    EXPECT_EQ(s_raised,
        std::vector<std::string>{"sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated"});
    // The entry is a local variable, so its address must leave the sprite before the test returns
    // and TearDown frees the sprites.
    source.entries.clear();
}

}  // namespace
