// Frame textures put on and taken off the null device, the lines for sprites that cannot be handled,
// and walks over arrays that stop at the first such sprite.

#include "Files/Sprite/Sprite_PrefetchBuiltins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Masks_test.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace {

using builtin_calls::Call;

// Gives each test three sprites: a bitmap one with two frames, a vector one and a skeleton one.
// The tests compare the whole log, so anything logged along the way counts.
class SpritePrefetchTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Sprite_Init();
        // The order of creation matters: the expected lines name the vector sprite as id 1 and the
        // skeleton sprite as id 2.
        m_bitmap = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_Get(m_bitmap);
        FillTestSprite(sprite, 4, 4, 2, [](int, int, int) { return true; });
        sprite->CreateTextures();
        // The built-ins find a frame's texture through the entries when there are any, while
        // OnDevice reads textureIds, so both have to lead to the same textures.
        sprite->CreateEntries();
        m_vector = Sprite_CreateEmpty();
        Sprite_Get(m_vector)->type = SPRITE_TYPE_VECTOR;
        m_skeleton = Sprite_CreateEmpty();
        Sprite_Get(m_skeleton)->type = SPRITE_TYPE_SKELETON;
        // Cleared last, so that nothing logged during the setup shows up in a test's comparison.
        GraphicsTestLog().clear();
    }
    // Undoes SetUp in reverse: sprites, then their textures, then the base fixture.
    void TearDown() override
    {
        Sprite_Free();
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }

    // Whether every frame's texture has a device record.
    bool OnDevice() const
    {
        // Stops at the first frame without a record, so false means at least one texture is off
        // the device, not necessarily all.
        for (const int32_t texture : Sprite_Get(m_bitmap)->textureIds) {
            const TextureEntry* entry = GR_Texture_Get_Entry(texture);
            if (entry == nullptr || entry->object == nullptr || entry->object->device == nullptr)
                return false;
        }
        return true;
    }

    int m_bitmap = -1, m_vector = -1, m_skeleton = -1;
};

TEST_F(SpritePrefetchTest, SingleSpritesGoOnAndOffTheDevice)
{
    // Flushed directly rather than through the built-in, to start from a known state. If the
    // textures were already on the device, the prefetch check below would prove nothing.
    for (const int32_t texture : Sprite_Get(m_bitmap)->textureIds)
        Graphics::FlushTexture(GR_Texture_Get_Entry(texture)->object);
    ASSERT_FALSE(OnDevice());
    EXPECT_EQ(Call(F_Sprite_Prefetch, {double(m_bitmap)}).val, 0.0);
    EXPECT_TRUE(OnDevice());
    EXPECT_EQ(Call(F_Sprite_Flush, {double(m_bitmap)}).val, 0.0);
    EXPECT_FALSE(OnDevice());
    EXPECT_TRUE(GraphicsTestLog().empty());

    struct Case {
        BuiltinFunction builtin;
        int sprite;
        double result;
        std::string line;
    };
    // Id 40 was never created. A missing sprite is logged but still gives 0; only an unsupported
    // type gives -1.
    const Case cases[] = {
        {F_Sprite_Prefetch, 40, 0.0, "sprite_prefetch: Sprite id 40 not found\n"},
        {F_Sprite_Prefetch, m_vector, -1.0, "sprite_prefetch: not supported for vector sprites (sprite id 1)\n"},
        {F_Sprite_Prefetch, m_skeleton, -1.0, "sprite_prefetch: spine sprite does not have skeleton (sprite id 2)\n"},
        {F_Sprite_Flush, 40, 0.0, "sprite_flush: Sprite id 40 not found\n"},
        {F_Sprite_Flush, m_vector, -1.0, "sprite_flush: not supported for vector sprites (sprite id 1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each call must log exactly one line, so the previous case's line has to go first.
        GraphicsTestLog().clear();
        EXPECT_EQ(Call(c.builtin, {double(c.sprite)}).val, c.result);
        EXPECT_EQ(GraphicsTestLog(), std::vector<std::string>{c.line});
    }
}

TEST_F(SpritePrefetchTest, WalksStopAtTheFirstSpriteTheyCannotHandle)
{
    // A missing sprite is passed over; the vector sprite ends the walk before the sprite after it.
    EXPECT_EQ(Call(F_Sprite_Prefetch_Multi, {MakeArray({40, m_bitmap})}).val, 0.0);
    EXPECT_TRUE(OnDevice());
    EXPECT_EQ(GraphicsTestLog(), std::vector<std::string>{"sprite_prefetch_multi: Sprite id 40 not found\n"});
    GraphicsTestLog().clear();
    // The vector sprite comes first, so the walk returns -1 before it reaches the bitmap sprite.
    EXPECT_EQ(Call(F_Sprite_Flush_Multi, {MakeArray({m_vector, m_bitmap})}).val, -1.0);
    EXPECT_TRUE(OnDevice()) << "the sprite after the vector sprite is untouched";
    EXPECT_EQ(GraphicsTestLog(),
        std::vector<std::string>{"sprite_flush_multi: not supported for vector sprites (sprite id 1)\n"});
    // Flushing the bitmap sprite alone does work, which shows that the stop kept it on the device
    // above.
    EXPECT_EQ(Call(F_Sprite_Flush_Multi, {MakeArray({m_bitmap})}).val, 0.0);
    EXPECT_FALSE(OnDevice());

    GraphicsTestLog().clear();
    EXPECT_EQ(Call(F_Sprite_Prefetch_Multi, {RValue(3.0)}).val, -1.0);
    // An empty array is rejected as invalid with -1; it does not count as a finished walk.
    EXPECT_EQ(Call(F_Sprite_Flush_Multi, {MakeArray({})}).val, -1.0);
    EXPECT_EQ(GraphicsTestLog(),
        (std::vector<std::string>{"sprite_prefetch_multi: parameter should be array of sprite indices\n",
            "sprite_flush_multi: array parameter invalid\n"}));
}

}  // namespace
