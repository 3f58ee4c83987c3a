// A frame's texture value and coordinates for scripts, the global texture scale, and the struct that
// describes a sprite.

#include <gtest/gtest.h>

#include <vector>

#include "Files/Background/Background_TestChunk_test.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_NineSlice.h"
#include "Files/Sprite/Sprite_TextureBuiltins.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

using builtin_calls::Call;

// Runs the script builtins against one fixture: a white 64 x 32 page and a sprite whose two frames
// are entries on it, the first whole and the second trimmed. Tests go through Call and then check
// both the returned value and the texts gathered in Reports(). Sprites, textures, entry handles
// and the texture scale outlive a single test, so TearDown resets them.
class SpriteTextureTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        Sprite_Init();
        std::vector<uint8_t> pixels(64 * 32 * 4, 0xFF);
        page = GR_Texture_Create_From_Data(64, 32, pixels.data(), static_cast<int>(pixels.size()));
        // Frame 1 trimmed to 10 x 12 at (3, 2) of a 16 x 16 image, stored at (32, 8) on the page.
        entries[0] = {0, 0, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(page)};
        entries[1] = {32, 8, 10, 12, 3, 2, 10, 12, 16, 16, static_cast<int16_t>(page)};
        sprite = Sprite_CreateEmpty();
        CSprite& record = *Sprite_Get(sprite);
        record.frameCount = 2;
        record.width = record.height = 16;
        // The sprite borrows pointers to the fixture's own array, so that a test can compare a
        // looked-up entry by address.
        record.entries = {&entries[0], &entries[1]};
    }
    void TearDown() override
    {
        // The borrowed entries leave the sprite before it is freed, so the freeing meets no
        // pointer into the fixture.
        Sprite_Get(sprite)->entries.clear();
        Sprite_Free();
        GR_TPAGEntry_Forget_All();
        GR_Texture_Free_All();
        // The scale is global and one test leaves it at 4; without this the next test would start
        // from that value.
        Image_SetTextureScale(1);
        ErrorRecorder::TearDown();
    }

    // Anything but an array gives an empty list, so a call that fails shows up as a mismatch
    // against the expected eight numbers.
    static std::vector<double> Reals(const RValue& value)
    {
        std::vector<double> reals;
        if (value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr)
            for (int i = 0; i < value.pRefArray->length; ++i)
                reals.push_back(value.pRefArray->items[i].val);
        return reals;
    }

    int page = -1;
    int sprite = -1;
    TPAGEntry entries[2]{};
};

TEST_F(SpriteTextureTest, AFramesTextureIsAHandleOfItsEntry)
{
    // Frame 3 of a sprite with two frames wraps to 3 % 2 = 1, the trimmed one; frame 5 further
    // down lands there too.
    const RValue texture = Call(F_Sprite_Get_Texture, {static_cast<double>(sprite), 3.0});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(reinterpret_cast<intptr_t>(texture.ptr)), &entries[1]);
    // The entry spans 32 to 32 + 10 = 42 across and 8 to 8 + 12 = 20 down, divided by the page's
    // 64 and 32. Then come the trim offsets in pixels, and the stored size as a share of the 16 x
    // 16 image.
    EXPECT_EQ(Reals(Call(F_Texture_Get_Uvs, {texture})),
        (std::vector<double>{32 / 64.0, 8 / 32.0, 42 / 64.0, 20 / 32.0, 3, 2, 10 / 16.0, 12 / 16.0}));
    // The width is the entry's share of its page, not a pixel count.
    EXPECT_EQ(Call(F_Texture_Get_Width, {texture}).val, 10 / 64.0);
    EXPECT_EQ(Call(F_Texture_Get_Height, {texture}).val, 12 / 32.0);
    EXPECT_EQ(
        Reals(Call(F_Sprite_Get_Uvs, {static_cast<double>(sprite), 5.0})), Reals(Call(F_Texture_Get_Uvs, {texture})));
    // A texture number (not an entry) has the whole texture's coordinates.
    EXPECT_EQ(
        Reals(Call(F_Texture_Get_Uvs, {static_cast<double>(page)})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SpriteTextureTest, SpritesThatCannotAnswerRaiseTheirTexts)
{
    // The frames and entries are still there, so it is the sprite's type alone that makes the call
    // refuse.
    Sprite_Get(sprite)->type = SPRITE_TYPE_VECTOR;
    EXPECT_EQ(Call(F_Sprite_Get_Texture, {static_cast<double>(sprite), 0.0}).val, -1.0);
    Call(F_Sprite_Get_Uvs, {static_cast<double>(sprite), 0.0});
    Sprite_Get(sprite)->type = SPRITE_TYPE_SKELETON;
    EXPECT_EQ(Call(F_Sprite_Get_Texture, {static_cast<double>(sprite), 0.0}).val, -1.0);
    Call(F_Sprite_Get_Texture, {40.0, 0.0});
    // The texts are compared in call order: two for the vector type, one for the skeleton type,
    // one for index 40, which holds no sprite.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"sprite_get_texture: not supported for vector sprites",
            "sprite_get_uvs: not supported for vector sprites",
            "sprite_get_texture: not supported for skeleton based sprites",
            "Trying to get texture from non-existing sprite."}));
}

TEST_F(SpriteTextureTest, ATilesetsTextureIsAHandleOfItsPageEntry)
{
    // Slot 0 gets a tileset and slot 1 stays empty, which gives the last part of the test an index
    // inside the table with nothing in it.
    background_test::Chunk chunk({background_test::Tileset("tiles"), std::nullopt});
    ASSERT_TRUE(chunk.Load());
    Background_Get(0)->pageEntry = &entries[1];
    const RValue texture = Call(F_Tileset_Get_Texture, {0.0});
    ASSERT_EQ(texture.Kind(), VALUE_PTR);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(reinterpret_cast<intptr_t>(texture.ptr)), &entries[1]);
    EXPECT_EQ(Reals(Call(F_Tileset_Get_Uvs, {0.0})), Reals(Call(F_Texture_Get_Uvs, {texture})));
    Background_Get(0)->pageEntry = nullptr;
    EXPECT_EQ(Reals(Call(F_Tileset_Get_Uvs, {0.0})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}))
        << "no page entry: the defaults";
    EXPECT_TRUE(Reports().empty());

    // The empty slot and an index past the table are no tilesets.
    Call(F_Tileset_Get_Texture, {1.0});
    // The coordinates builtin reports the same words as the texture one, hence the repeated text
    // below.
    Call(F_Tileset_Get_Uvs, {9.0});
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Trying to get texture from non-existing background.",
            "Trying to get texture from non-existing background."}));
    Background_Free();
}

TEST_F(SpriteTextureTest, TheGlobalScaleTakesOnlyPowersOfTwo)
{
    for (const double refused : {3.0, 0.0, -2.0}) {
        // Clearing in each round makes the count of one belong to the value just tried; the scale
        // must also still be 1 after each refusal.
        Reports().clear();
        Call(F_Texture_Global_Scale, {refused});
        EXPECT_EQ(Reports().size(), 1u) << refused;
        EXPECT_EQ(Image_TextureScale(), 1);
    }
    Call(F_Texture_Global_Scale, {4.0});
    EXPECT_EQ(Image_TextureScale(), 4);
}

TEST_F(SpriteTextureTest, ADeletedSpritesOwnEntriesFindNothing)
{
    // The borrowed entries go first, so the entry looked up below is one that CreateEntries made
    // for the new sprite.
    Sprite_Get(sprite)->entries.clear();
    const int added = Sprite_CreateEmpty();
    CSprite& record = *Sprite_Get(added);
    record.bitmaps.emplace_back(CBitmap32::CreateFilled(4, 4, 0xFF));
    record.frameCount = 1;
    record.CreateTextures();
    record.CreateEntries();
    // The handle is taken while the sprite lives and looked up again after the deletion, where it
    // must give null and not a pointer to a freed entry.
    const int64_t handle = record.GetTexture(0);
    ASSERT_NE(GR_TPAGEntry_From_Handle(handle), nullptr);
    ASSERT_TRUE(Sprite_Delete(added));
    EXPECT_EQ(GR_TPAGEntry_From_Handle(handle), nullptr);
}

TEST_F(SpriteTextureTest, InfoDescribesTheSpriteAndEachFramesEntry)
{
    EXPECT_TRUE(builtin_calls::IsUndefined(Call(F_Sprite_Get_Info, {40.0})));
    CSprite& record = *Sprite_Get(sprite);
    // Origin and box edge get values of their own, so a member filled from the wrong field would
    // show.
    record.xOrigin = 8;
    record.bboxRight = 15;
    const RValue info = Call(F_Sprite_Get_Info, {static_cast<double>(sprite)});
    ASSERT_EQ(info.Kind(), uint32_t(VALUE_OBJECT));
    WZObjectBase* object = info.pObj;
    struct Member {
        const char* name;
        double value;
    };
    for (const Member& m : {Member{"width", 16}, Member{"height", 16}, Member{"xoffset", 8}, Member{"type", 0},
             Member{"bbox_right", 15}, Member{"num_subimages", 2}, Member{"frame_speed", 1}, Member{"frame_type", -1}})
        EXPECT_EQ(object->FindMember(m.name)->val, m.value) << m.name;
    EXPECT_EQ(builtin_calls::TextOf(*object->FindMember("name")), "__newsprite0");
    EXPECT_TRUE(builtin_calls::IsUndefined(*object->FindMember("nineslice")));
    EXPECT_TRUE(builtin_calls::IsUndefined(*object->FindMember("frame_info")));
    const RValue& frames = *object->FindMember("frames");
    ASSERT_EQ(frames.Kind(), uint32_t(VALUE_ARRAY));
    ASSERT_EQ(frames.pRefArray->length, 2);
    // Item 1 is the trimmed frame, where position, stored size, trim offset and original size all
    // differ; its texture member is the page's number, not a handle.
    WZObjectBase* trimmed = frames.pRefArray->items[1].pObj;
    for (const Member& m : {Member{"x", 32}, Member{"y", 8}, Member{"w", 10}, Member{"h", 12}, Member{"x_offset", 3},
             Member{"y_offset", 2}, Member{"crop_width", 10}, Member{"crop_height", 12}, Member{"original_width", 16},
             Member{"original_height", 16}, Member{"texture", static_cast<double>(page)}})
        EXPECT_EQ(trimmed->FindMember(m.name)->val, m.value) << m.name;

    // Only the type changes here, and the frames member is then absent altogether, not undefined.
    record.type = SPRITE_TYPE_VECTOR;
    const RValue vector = Call(F_Sprite_Get_Info, {static_cast<double>(sprite)});
    EXPECT_FALSE(vector.pObj->HasMember("frames"));
    record.type = SPRITE_TYPE_BITMAP;

    auto* settings = new CNineSliceData();
    record.SetNineSlice(settings);
    const RValue sliced = Call(F_Sprite_Get_Info, {static_cast<double>(sprite)});
    const RValue& member = *sliced.pObj->FindMember("nineslice");
    ASSERT_EQ(member.Kind(), uint32_t(VALUE_OBJECT));
    // The struct hands out the sprite's own settings object, not a copy, so the pointers must be
    // equal.
    EXPECT_EQ(member.pObj, settings);
}

}  // namespace
