// Sprites from image files: strips cut into frames, the background colour removed in every frame,
// and the table's indices when loads fail and sprites are deleted.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Function/Function_DS.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_PageEntryHandles.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_WritePNG.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Sprite/Sprite_Builtins.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorBodies_test.h"
#include "Files/Value/Error.h"

namespace {

// Copied bytewise into the strip, so on a little-endian machine the bytes in memory run 80 40 20
// FF.
constexpr uint32_t BACKGROUND = 0xFF204080u;  // red 0x20, green 0x40, blue 0x80 as 0xAABBGGRR bytes
constexpr uint8_t MARK_RED = 0xF0;
// At namespace scope because the reporter lambda in the merge test captures nothing; that test
// clears it before use.
std::vector<std::string> s_raised;

// Each test starts with an empty sprite table, so its first sprite gets index 0 and the name
// "__newsprite0". Several tests rely on these numbers. Files written through the fixture go to the
// sandbox's save area below root.
class SpriteImagesTest : public SandboxTestAreas {
protected:
    void SetUp() override
    {
        SandboxTestAreas::SetUp();
        Sprite_Init();
    }
    void TearDown() override
    {
        // Sprites free their textures through the texture table, so they have to go before the
        // table itself is emptied.
        Sprite_Free();
        GR_Texture_Free_All();
        SandboxTestAreas::TearDown();
    }

    // A 96 x 32 strip on the background colour (red, green, blue = 0x80, 0x40, 0x20 in bytes) with a
    // mark at column 32 x i + 5 of row 3 for each third i, and the pixel (x, y) of the rest plain.
    static void WriteStrip(const char* name)
    {
        std::vector<uint8_t> pixels(96 * 32 * 4);
        for (int i = 0; i < 96 * 32; ++i)
            std::memcpy(&pixels[static_cast<size_t>(i) * 4], &BACKGROUND, 4);
        for (int third = 0; third < 3; ++third) {
            // Since 32 x third is the left edge of a frame, each mark lands at column 5, row 3 of
            // its own frame once the strip is cut in three. For third 2 the pixel number is 288 +
            // 64 + 5 = 357.
            uint8_t* mark = &pixels[static_cast<size_t>(3 * 96 + 32 * third + 5) * 4];
            mark[0] = MARK_RED;
            // The green byte carries the number of the third, so a test can tell which part of the
            // strip a frame was cut from.
            mark[1] = static_cast<uint8_t>(third);
            mark[2] = 0;
            mark[3] = 255;
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the test then goes
        // on without the file.
        ASSERT_TRUE(write_png_file(name, pixels.data(), 96, 32));
    }

    // Built with the fixture, before SetUp runs. Only the download test reads it, and clears it
    // before each case.
    ConsoleRecorder consoles;
};

TEST_F(SpriteImagesTest, AStripIsCutIntoEquallyWideFrames)
{
    WriteStrip("strip.png");
    struct Case {
        int frames, count, width;
    };
    // The width is divided as integers: 96 / 5 gives 19, so five frames cover 95 columns and the
    // last column is dropped. Counts of zero or less act as one frame, and 200 is limited to 96 so
    // that a frame is at least one pixel wide.
    for (const Case c : {Case{3, 3, 32}, Case{0, 1, 96}, Case{5, 5, 19}, Case{-2, 1, 96}, Case{200, 96, 1}}) {
        // Sprites of earlier cases stay in the table, so every case gets a new index.
        const int index = Sprite_Add("strip.png", c.frames, false, false, false, 4, 6);
        const CSprite* sprite = Sprite_Get(index);
        ASSERT_NE(sprite, nullptr) << c.frames;
        EXPECT_EQ(sprite->frameCount, c.count) << c.frames;
        EXPECT_EQ(sprite->width, c.width) << c.frames;
        EXPECT_EQ(sprite->height, 32);
        EXPECT_EQ(sprite->xOrigin, 4);
        EXPECT_EQ(sprite->yOrigin, 6);
        // The sizes are asserted, not merely expected, because the loop below indexes these
        // vectors by frame.
        ASSERT_EQ(sprite->bitmaps.size(), static_cast<size_t>(c.count));
        ASSERT_EQ(sprite->entries.size(), static_cast<size_t>(c.count));
        for (int frame = 0; frame < c.count; ++frame) {
            EXPECT_EQ(sprite->bitmaps[static_cast<size_t>(frame)]->GetWidth(), c.width);
            EXPECT_EQ(sprite->entries[static_cast<size_t>(frame)]->width, c.width);
            EXPECT_GE(sprite->textureIds[static_cast<size_t>(frame)], 0);
        }
    }
}

TEST_F(SpriteImagesTest, FramesHoldTheImagePixelsAsAlphaRedGreenBlueWords)
{
    WriteStrip("strip.png");
    const CSprite* sprite = Sprite_Get(Sprite_Add("strip.png", 3, false, false, true, 0, 0));
    ASSERT_NE(sprite, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        const uint32_t* pixels = sprite->bitmaps[static_cast<size_t>(frame)]->GetPixels();
        // The bytes red, green, blue, alpha of the file become words with alpha on top, then red,
        // green and blue. In frame 2 the mark F0 02 00 FF reads 0xFFF00200, and the background 80
        // 40 20 FF reads 0xFF804020.
        EXPECT_EQ(pixels[3 * 32 + 5], 0xFF000000u | uint32_t{MARK_RED} << 16 | uint32_t(frame) << 8) << frame;
        // Smoothing without remove-background changes nothing.
        EXPECT_EQ(pixels[0], 0xFF804020u) << frame;
    }
}

TEST_F(SpriteImagesTest, RemovingTheBackgroundClearsItsColourInEveryFrame)
{
    WriteStrip("strip.png");
    const CSprite* sprite = Sprite_Get(Sprite_Add("strip.png", 3, false, true, false, 0, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->transparent);
    for (int frame = 0; frame < 3; ++frame) {
        const uint32_t* pixels = sprite->bitmaps[static_cast<size_t>(frame)]->GetPixels();
        // Only alpha is checked here: the bottom left pixel and one in the top row are background
        // and turn clear, while the mark stays opaque.
        EXPECT_EQ(pixels[31 * 32] >> 24, 0u) << frame;
        EXPECT_EQ(pixels[10] >> 24, 0u) << frame;
        EXPECT_EQ(pixels[3 * 32 + 5] >> 24, 0xFFu) << frame;
    }
    // The automatic box closes round the marks.
    EXPECT_EQ(sprite->bboxLeft, 5.0f);
    // The edges are inclusive pixel positions: a mark one pixel wide at column 5 gives 5 for both
    // left and right. All three frames have their mark at the same place, so the box is no larger
    // than one pixel.
    EXPECT_EQ(sprite->bboxTop, 3.0f);
    EXPECT_EQ(sprite->bboxRight, 5.0f);
    EXPECT_EQ(sprite->bboxBottom, 3.0f);
}

TEST_F(SpriteImagesTest, FailedLoadsGiveNoIndexAndDeletedSlotsAreNeverReused)
{
    WriteStrip("strip.png");
    WriteFile(root + "/save/notes.png", "plain text, not an image");
    // This file exists, but its extension is not the vector one, so it takes the image path and
    // fails there like the text file.
    WriteFile(root + "/save/skeleton.JSON", "{\"skeleton\": {}}");
    const int first = Sprite_Add("strip.png", 1, false, false, false, 0, 0);
    EXPECT_EQ(first, 0);
    EXPECT_STREQ(Sprite_GetName(first), "__newsprite0");
    // Sprite_Add appends a slot before it loads and takes it off again on failure. The table
    // therefore keeps its size of 1, and the name of the dropped slot is never registered.
    for (const char* failing : {"missing.png", "notes.png", "skeleton.JSON"})
        EXPECT_EQ(Sprite_Add(failing, 1, false, false, false, 0, 0), -1) << failing;
    // A null path is turned down before a slot is appended.
    EXPECT_EQ(Sprite_Add(nullptr, 1, false, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_TableSize(), 1);
    EXPECT_EQ(Sprite_Find("__newsprite1"), -1);

    const int second = Sprite_Add("strip.png", 1, false, false, false, 0, 0);
    // The failures above used index 1 only for a moment, so the next good load gets it.
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(Sprite_Delete(second));
    // Deleting empties the slot but leaves it in the table, so a second delete finds no sprite
    // there.
    EXPECT_FALSE(Sprite_Delete(second));
    EXPECT_FALSE(Sprite_Exists(second));
    EXPECT_STREQ(Sprite_GetName(second), "<undefined>");
    EXPECT_EQ(Sprite_Find("__newsprite1"), -1);
    // A new index is the table's size, and the emptied slot 1 still counts towards it. The table
    // ends with three slots, of which 0 and 2 are filled, hence the count of 2 below.
    EXPECT_EQ(Sprite_Add("strip.png", 1, false, false, false, 0, 0), 2);
    EXPECT_EQ(Sprite_Find("__newsprite2"), 2);
    EXPECT_EQ(Sprite_Count(), 2);
}

TEST_F(SpriteImagesTest, AVectorFileBecomesAVectorSpriteAndDamagedDataAddsNothing)
{
    const std::vector<uint8_t> body = VectorBody({});
    // The upper-case extension shows that vector files are recognised whatever the case of their
    // letters.
    WriteFile(root + "/save/shape.WZS", std::string(body.begin(), body.end()));
    // Only the first 40 bytes of the same body, so the data ends too early while the extension
    // still selects the vector loader.
    WriteFile(root + "/save/cut.wzs", std::string(body.begin(), body.begin() + 40));
    const CSprite* sprite = Sprite_Get(Sprite_Add("shape.WZS", 1, false, false, false, 2, 3));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->type, SPRITE_TYPE_VECTOR);
    EXPECT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->xOrigin, 2);
    EXPECT_EQ(sprite->yOrigin, 3);
    float bounds[4];
    sprite->GetFrameBounds(0, bounds);
    // The bounds are those of the shape and are not shifted by the origin (2, 3) given to
    // Sprite_Add.
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{0, 0, 10, 10}));
    EXPECT_EQ(sprite->GetTexture(0), -1);
    EXPECT_EQ(Sprite_Add("cut.wzs", 1, false, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_Add("missing.wzs", 1, false, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_TableSize(), 1);
}

TEST_F(SpriteImagesTest, ABundleFileIsFoundWhenTheSaveAreaHasNone)
{
    std::vector<uint8_t> pixel = {1, 2, 3, 255};
    ASSERT_TRUE(write_png_file("one.png", pixel.data(), 1, 1));
    // write_png_file writes to the save area, so the file is moved to the program area to leave
    // that as the only place it can be found.
    std::filesystem::rename(root + "/save/one.png", root + "/program/one.png");
    const CSprite* sprite = Sprite_Get(Sprite_Add("one.png", 1, false, false, false, 0, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->bitmaps[0]->GetPixels()[0], 0xFF010203u);
}

TEST_F(SpriteImagesTest, FrameTexturesAndBoundsWrapAndCrop)
{
    WriteStrip("strip.png");
    CSprite* sprite = Sprite_Get(Sprite_Add("strip.png", 3, false, true, false, 0, 0));
    ASSERT_NE(sprite, nullptr);
    // Frame numbers wrap round the three frames: -1 means frame 2 and 4 means frame 1. The handle
    // is turned back into its page entry and compared by address, which proves it is the very
    // entry of that frame.
    EXPECT_EQ(GR_TPAGEntry_From_Handle(sprite->GetTexture(-1)), sprite->entries[2]);
    EXPECT_EQ(GR_TPAGEntry_From_Handle(sprite->GetTexture(4)), sprite->entries[1]);
    float bounds[4];
    sprite->GetFrameBounds(1, bounds);
    EXPECT_EQ(bounds[0], 0.0f);
    EXPECT_EQ(bounds[2], 32.0f);
    // Unlike GetTexture, the bounds do not wrap: frame 3 is past the end and gives 0, where a
    // wrapped frame 0 would give 32.
    sprite->GetFrameBounds(3, bounds);
    EXPECT_EQ(bounds[2], 0.0f);

    // A page entry cropped to 10 x 12 at (3, 2) bounds that rectangle.
    TPAGEntry cropped{0, 0, 10, 12, 3, 2, 10, 12, 16, 16, 0};
    sprite->entries = {&cropped};
    // The entry is a local variable of this test, so the sprite must not count it as its own.
    sprite->entriesOwned = false;
    sprite->frameCount = 1;
    sprite->GetFrameBounds(0, bounds);
    // The right edge is 3 + 10 = 13 and the bottom edge 2 + 12 = 14; the full size of 16 x 16
    // plays no part.
    EXPECT_EQ((std::vector<float>(bounds, bounds + 4)), (std::vector<float>{3, 2, 13, 14}));
    // The sprite stays in the table until TearDown, after the local entry is gone, so the pointer
    // to it is dropped here.
    sprite->entries.clear();
}

TEST_F(SpriteImagesTest, TheBuiltInsAddMeasureAndDeleteSprites)
{
    using builtin_calls::Call;
    using builtin_calls::Text;
    WriteStrip("strip.png");
    // The built-in takes no argument for precise collision, unlike Sprite_Add; the sprite comes
    // out as not precise.
    const RValue added = Call(F_Sprite_Add, {Text("strip.png"), 3.0, 0.0, 0.0, 7.0, 9.0});
    ASSERT_EQ(added.val, 0.0);
    EXPECT_FALSE(Sprite_Get(0)->precise);
    struct Case {
        BuiltinFunction query;
        double existing, missing;
    };
    // Each query is asked about sprite 0 and about index 5, which was never filled. A missing
    // sprite answers -1, except for the existence query, which answers 0.
    const Case cases[] = {{F_Sprite_Exists, 1, 0}, {F_Sprite_Get_Number, 3, -1}, {F_Sprite_Get_Width, 32, -1},
        {F_Sprite_Get_Height, 32, -1}, {F_Sprite_Get_XOffset, 7, -1}, {F_Sprite_Get_YOffset, 9, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.query, {0.0}).val, c.existing);
        EXPECT_EQ(Call(c.query, {5.0}).val, c.missing);
    }
    EXPECT_EQ(builtin_calls::TextOf(Call(F_Sprite_Get_Name, {0.0})), "__newsprite0");
    EXPECT_EQ(Call(F_Sprite_Add, {Text("missing.png"), 1.0, 0.0, 0.0, 0.0, 0.0}).val, -1.0);
    EXPECT_EQ(Call(F_Sprite_Delete, {0.0}).val, 1.0);
    EXPECT_EQ(Call(F_Sprite_Delete, {0.0}).val, -1.0);
    EXPECT_EQ(builtin_calls::TextOf(Call(F_Sprite_Get_Name, {0.0})), "<undefined>");
}

TEST_F(SpriteImagesTest, ReplacingLoadsIntoTheSameSlotOrLeavesItAsItWas)
{
    using builtin_calls::Call;
    using builtin_calls::Text;
    WriteStrip("strip.png");
    const int index = Sprite_CreateEmpty();
    // A second slot behind the first, so that a replacement which appended or moved slots would
    // show in the table size.
    const int after = Sprite_CreateEmpty();
    const double replaced = Call(F_Sprite_Replace, {double(index), Text("strip.png"), 3.0, 0.0, 0.0, 4.0, 5.0}).val;
    EXPECT_EQ(replaced, 1.0);
    // Fetched after the call because a replacement puts a new CSprite object into the slot; a
    // pointer taken before it would dangle.
    const CSprite* sprite = Sprite_Get(index);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frameCount, 3);
    EXPECT_EQ(sprite->width, 32);
    EXPECT_EQ(sprite->xOrigin, 4);
    EXPECT_TRUE(sprite->precise) << "unlike sprite_add";
    EXPECT_EQ(sprite->index, index);
    EXPECT_EQ(Sprite_Find("__newsprite0"), index);
    EXPECT_EQ(Sprite_TableSize(), 2) << "no new slot";

    WriteFile(root + "/save/notes.png", "plain text, not an image");
    for (const char* failing : {"missing.png", "notes.png"}) {
        SCOPED_TRACE(failing);
        // The file is loaded into a separate sprite first, so a failure returns 0 and the three
        // frames from before remain.
        EXPECT_EQ(Call(F_Sprite_Replace, {double(index), Text(failing), 1.0, 0.0, 0.0, 0.0, 0.0}).val, 0.0);
        EXPECT_EQ(Sprite_Get(index)->frameCount, 3);
    }
    // An index with no sprite gives -1, which a script can tell from the 0 of a failed load.
    EXPECT_EQ(Call(F_Sprite_Replace, {40.0, Text("strip.png"), 1.0, 0.0, 0.0, 0.0, 0.0}).val, -1.0);

    // A slot emptied by a deletion is filled again with a name, so queries of it still answer.
    ASSERT_TRUE(Sprite_Delete(after));
    // Deletion also took the slot's name away, so the replacement has to build one again from the
    // index.
    EXPECT_TRUE(Sprite_Replace(after, "strip.png", 1, false, false, false, 0, 0));
    EXPECT_STREQ(Sprite_GetName(after), "__newsprite1");
    EXPECT_EQ(Sprite_Find("__newsprite1"), after);
    EXPECT_FALSE(Sprite_Replace(7, "strip.png", 1, false, false, false, 0, 0)) << "outside the table";
}

TEST_F(SpriteImagesTest, CopiesAndMergesWorkOnFrameBitmaps)
{
    using builtin_calls::Call;
    WriteStrip("strip.png");
    const int strip = Sprite_Add("strip.png", 3, false, false, false, 0, 0);
    const int copy = static_cast<int>(Call(F_Sprite_Duplicate, {static_cast<double>(strip)}).val);
    ASSERT_EQ(copy, strip + 1);
    EXPECT_STREQ(Sprite_GetName(copy), "__newsprite1");
    // The table holds sprites by pointer, so this reference stays valid when the Sprite_Add below
    // makes the table grow.
    const CSprite& duplicate = *Sprite_Get(copy);
    ASSERT_EQ(duplicate.frameCount, 3);
    EXPECT_EQ(duplicate.bitmaps[2]->GetPixels()[3 * 32 + 5], Sprite_Get(strip)->bitmaps[2]->GetPixels()[3 * 32 + 5]);
    // The copy has textures of its own, so deleting one sprite does not take them from the other.
    EXPECT_NE(duplicate.textureIds[0], Sprite_Get(strip)->textureIds[0]);
    EXPECT_EQ(Call(F_Sprite_Duplicate, {40.0}).val, -1.0);

    // A 96 x 32 frame merged into a 32 x 32 sprite is scaled to 32 x 32.
    const int wide = Sprite_Add("strip.png", 1, false, false, false, 0, 0);
    // The first argument is the destination: the copy grows from three frames to four, and its
    // page entries grow with it.
    Call(F_Sprite_Merge, {static_cast<double>(copy), static_cast<double>(wide)});
    ASSERT_EQ(duplicate.frameCount, 4);
    EXPECT_EQ(duplicate.bitmaps[3]->GetWidth(), 32);
    EXPECT_EQ(duplicate.entries.size(), 4u);
}

TEST_F(SpriteImagesTest, MergesThatCannotWorkRaiseTheirTexts)
{
    using builtin_calls::Call;
    // The previous reporter is kept and put back before the checks, so errors raised by later
    // tests do not end up in this list.
    const ErrorReporter previous = Error_SetReporter([](const char* text) { s_raised.push_back(text); });
    s_raised.clear();
    WriteStrip("strip.png");
    const int strip = Sprite_Add("strip.png", 3, false, false, false, 0, 0);
    const int empty = Sprite_CreateEmpty();
    Call(F_Sprite_Merge, {static_cast<double>(strip), 40.0});
    // The destination exists but has no frames of its own to add to, which raises the second text.
    Call(F_Sprite_Merge, {static_cast<double>(empty), static_cast<double>(strip)});
    // The type is switched by hand to reach the vector check without a vector file. The
    // destination is the same empty sprite as before, yet the text differs, so the source's type
    // is checked before the destination's frames.
    Sprite_Get(strip)->type = SPRITE_TYPE_VECTOR;
    Call(F_Sprite_Merge, {static_cast<double>(empty), static_cast<double>(strip)});
    // Set back so that the sprite is again what its bitmap data says before it is freed.
    Sprite_Get(strip)->type = SPRITE_TYPE_BITMAP;
    Error_SetReporter(previous);
    EXPECT_EQ(s_raised,
        (std::vector<std::string>{"Cannot merge to or from non-existing sprite",
            "sprite_merge() requires the destination sprite to have been duplicated",
            "sprite_merge: not supported for vector sprites - source sprite is a vector sprite"}));
    EXPECT_EQ(Sprite_Get(empty)->frameCount, 0);
}

// The value of a key of the map as a number, or its text; the map is destroyed by the caller.
RValue MapValue(int map, const char* key)
{
    RValue name;
    RValue::SetString(&name, key);
    // A handle without a map and a key that is not in the map both end in a default value, so a
    // caller need not check the handle first.
    const DsMapNode* node = DsMap_Get(map) != nullptr ? DsMap_Get(map)->Find(&name) : nullptr;
    return node != nullptr ? node->value : RValue();
}

// A current room whose instances draw with, or only collide as, a sprite.
class SpriteWorld : public world_test::WorldBuilder {
public:
    // The world lives as long as this object. As a local of a test it ends before TearDown, so the
    // instances are gone before the sprite table is freed.
    SpriteWorld()
    {
        BeginWorld();
        // EXPECT is used because a fatal assertion contains a return statement that a constructor
        // does not allow.
        EXPECT_TRUE(LoadObjects({world_test::Object("o")}));
    }
    ~SpriteWorld() { EndWorld(); }
    // An instance with a clean box.
    CInstance* Make(int sprite, int mask)
    {
        CInstance* instance = Create(0);
        instance->sprite_index = sprite;
        instance->mask_index = mask;
        // Cleared last, so that a dirty flag seen later was set by the code under test.
        instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
        return instance;
    }
};

bool BoxDirty(const CInstance* instance) { return (instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0; }

TEST_F(SpriteImagesTest, ADownloadFillsItsSpriteWhenItBringsAnImage)
{
    // The completion hands its result back as a DS map, so the lock of the data structures is set
    // up first.
    DS_InitLock();
    SpriteWorld world;
    WriteStrip("strip.png");
    const std::string png = ReadFile(root + "/save/strip.png");
    const std::string text = "<html>not an image</html>";
    // One finished request: the status and body that arrived, and what should follow from them.
    struct Case {
        int status;
        const std::string* body;
        int frames;      // after the completion
        bool reported;   // the decode failure line
        bool refreshed;  // the boxes of the instances drawn with the sprite
    };
    // A good image with status 404 is ignored without a message. Text with status 200 is reported
    // as undecodable, adds no frames, and still refreshes the boxes.
    const Case cases[] = {{200, &png, 3, false, true}, {404, &png, 0, false, false}, {200, &text, 0, true, true}};
    for (const Case& c : cases) {
        consoles.Clear();
        const int index = Sprite_CreateEmpty();
        const CInstance* drawn = world.Make(index, -1);
        const CInstance* masked = world.Make(-1, index);
        // The request is filled in by hand, with no network involved. Its buffer is created with
        // the size of the body, which the copy below depends on.
        auto* request = new HTTP_REQ_CONTEXT(
            "https://example.invalid/s.png", static_cast<int>(c.body->size()), nullptr, nullptr, nullptr, true);
        std::memcpy(request->data, c.body->data(), c.body->size());
        request->received = static_cast<int32_t>(c.body->size());
        request->status = c.status;
        // The fields are index, frames, x origin, y origin and flags. Sprite_Add packs precise in
        // bit 0, remove-background in bit 1 and smooth in bit 2, so the value 2 asks for
        // background removal only.
        auto* context = new SpriteAsyncContext{index, 3, 1, 2, 2};
        int map = -1;
        EXPECT_EQ(Sprite_AsyncLoadComplete(request, context, &map), 60);
        EXPECT_EQ(MapValue(map, "id").val, index);
        EXPECT_EQ(MapValue(map, "http_status").val, c.status);
        // This stays 0 in every case, even for the 404 and the undecodable text; the outcome of
        // the request shows in "http_status".
        EXPECT_EQ(MapValue(map, "status").val, 0.0);
        EXPECT_EQ(builtin_calls::TextOf(MapValue(map, "filename")), "https://example.invalid/s.png");
        EXPECT_EQ(Sprite_Get(index)->frameCount, c.frames) << c.status;
        // Compared as text: the sprite's name pointer must still refer to the name of its slot
        // after the completion has dealt with the sprite.
        EXPECT_EQ(Sprite_Get(index)->name, std::string(Sprite_GetName(index)));
        EXPECT_EQ(consoles.Debug().size(), c.reported ? 1u : 0u);
        EXPECT_EQ(BoxDirty(drawn), c.refreshed) << c.status;
        EXPECT_FALSE(BoxDirty(masked)) << "a mask alone is not refreshed";
        // Destroyed only after the last MapValue call, since those read from it.
        DsMap_Destroy(map);
        Sprite_AsyncFreeContext(request, context);
        // The request is still an argument of the call above, so it is removed last.
        Http_RemoveRequest(request);
    }
}

}  // namespace
