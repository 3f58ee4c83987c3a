// Sprite frames drawn on the OpenGL device (SDL's offscreen driver): a frame trimmed on its page lands
// where the untrimmed image would, plain and turned with a scale; the pixels are computed here.

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Graphics_API/RenderStateManager.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_DrawBuiltins.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 64;

// The untrimmed 16 x 16 frame is clear but for a 6 x 4 block at (5, 7); the page (16 x 8) holds only
// that block, at (2, 3).
constexpr int CROP_X = 5, CROP_Y = 7, CROP_W = 6, CROP_H = 4, PAGE_X = 2, PAGE_Y = 3;

Rgba ImagePixel(int x, int y)
{
    if (x < CROP_X || x >= CROP_X + CROP_W || y < CROP_Y || y >= CROP_Y + CROP_H)
        return BLACK;  // what the clear target shows through
    return {static_cast<uint8_t>(40 * (x - CROP_X) + 20), static_cast<uint8_t>(50 * (y - CROP_Y) + 30), 200, 255};
}

class SpriteGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        std::vector<Rgba> page(16 * 8, Rgba{255, 0, 255, 255});
        for (int y = 0; y < CROP_H; ++y)
            for (int x = 0; x < CROP_W; ++x)
                page[static_cast<size_t>(PAGE_Y + y) * 16 + PAGE_X + x] = ImagePixel(CROP_X + x, CROP_Y + y);
        texture = GR_Texture_Create_From_Data(16, 8, page.data(), static_cast<int>(page.size() * 4));
        ASSERT_GE(texture, 0);
        entry = {PAGE_X, PAGE_Y, CROP_W, CROP_H, CROP_X, CROP_Y, CROP_W, CROP_H, 16, 16, static_cast<int16_t>(texture)};
        sprite.frameCount = 1;
        sprite.width = sprite.height = 16;
        sprite.xOrigin = sprite.yOrigin = 8;
        sprite.entries = {&entry};
        sprite.name = "spr_trimmed";
        sprite.ComputeCullRadius();
        GR_Texture_Set_Filter(false);

        target = PushRenderTarget(TARGET, TARGET);
    }

    void TearDown() override
    {
        sprite.entries.clear();
        PopRenderTarget(target);
        GR_Texture_Free_All();
        GraphicsFixture::TearDown();
    }

    std::vector<Rgba> Read() { return Graphics_ReadTarget(target, TARGET, TARGET); }

    int texture = -1;
    TPAGEntry entry{};
    CSprite sprite;
    TextureObject* target = nullptr;
};

TEST_F(SpriteGlTest, ATrimmedFrameLandsWhereTheWholeImageWould)
{
    ASSERT_TRUE(s_offscreen);
    sprite.DrawSimple(0, 20, 10);
    const std::vector<Rgba> pixels = Read();
    for (int y = 0; y < TARGET; ++y)
        for (int x = 0; x < TARGET; ++x)
            ASSERT_EQ(pixels[y * TARGET + x], ImagePixel(x - 20 + 8, y - 10 + 8)) << x << "," << y;
}

TEST_F(SpriteGlTest, ATurnedAndScaledFrameCoversThePixelsItsTransformGives)
{
    // A quarter turn: the local point (px, py) lands at (x + py, y - px), with px scaled by 2.
    sprite.Draw(0, 30, 40, 2, 1, 90, 0xFFFFFF, 1.0f);
    const std::vector<Rgba> pixels = Read();
    for (int y = 0; y < TARGET; ++y) {
        for (int x = 0; x < TARGET; ++x) {
            const float py = x + 0.5f - 30, px = -(y + 0.5f - 40);
            const int ix = static_cast<int>(std::floor(px / 2 + 8)), iy = static_cast<int>(std::floor(py + 8));
            ASSERT_EQ(pixels[y * TARGET + x], ImagePixel(ix, iy)) << x << "," << y;
        }
    }
}

TEST_F(SpriteGlTest, ACopyOfAHalfSizedPageDrawsAtTheFullFrameSize)
{
    Sprite_Init();
    const int original = Sprite_CreateEmpty();
    CSprite& stored = *Sprite_Get(original);
    // The page holds the 6 x 4 crop at half the frame's scale: it stands for 12 x 8 at (10, 14) of a
    // 32 x 32 frame.
    TPAGEntry half = {PAGE_X, PAGE_Y, CROP_W, CROP_H, 10, 14, 12, 8, 32, 32, static_cast<int16_t>(texture)};
    // A crop whose target is narrower than itself (0) reads back at scale 1, not a division by 0.
    TPAGEntry narrow = {PAGE_X, PAGE_Y, CROP_W, CROP_H, 5, 7, 0, 4, 16, 16, static_cast<int16_t>(texture)};
    // Both read back as 16 x 16 frames with the crop at (5, 7); the copy of the half-sized one draws
    // at 32 x 32 again.
    struct Case {
        TPAGEntry* entry;
        int drawnWidth;
    };
    for (const Case& c : {Case{&half, 32}, Case{&narrow, 16}}) {
        stored.frameCount = 1;
        stored.width = stored.height = c.entry->boundingWidth;
        stored.entries = {c.entry};
        stored.entriesOwned = false;
        const int copy = Sprite_Duplicate(original);
        ASSERT_GE(copy, 0);
        const CSprite& duplicate = *Sprite_Get(copy);
        ASSERT_EQ(duplicate.bitmaps.size(), 1u);
        EXPECT_EQ(duplicate.bitmaps[0]->GetWidth(), 16);
        ASSERT_EQ(duplicate.ownedEntries.size(), 1u);
        EXPECT_EQ(duplicate.ownedEntries[0].targetWidth, c.drawnWidth);
        EXPECT_EQ(duplicate.ownedEntries[0].boundingWidth, c.drawnWidth);
        const uint32_t word = duplicate.bitmaps[0]->GetPixels()[7 * 16 + 5];
        const Rgba first = ImagePixel(CROP_X, CROP_Y);
        EXPECT_EQ(word, 0xFF000000u | uint32_t{first[0]} << 16 | uint32_t{first[1]} << 8 | first[2]);
    }
    stored.entries.clear();
    Sprite_Free();
}

// Four 1 x 1 frames of four colours on one page: the drawn colour tells which frame a draw chose.
class SpriteFrameGlTest : public SpriteGlTest {
protected:
    void SetUp() override
    {
        SpriteGlTest::SetUp();
        const Rgba colours[4] = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
        frames = GR_Texture_Create_From_Data(4, 1, colours, sizeof colours);
        ASSERT_GE(frames, 0);
        for (int16_t frame = 0; frame < 4; ++frame)
            frameEntries[frame] = {frame, 0, 1, 1, 0, 0, 1, 1, 1, 1, static_cast<int16_t>(frames)};
        sprite.frameCount = 4;
        sprite.width = sprite.height = 1;
        sprite.xOrigin = sprite.yOrigin = 0;
        sprite.entries = {&frameEntries[0], &frameEntries[1], &frameEntries[2], &frameEntries[3]};
        sprite.ComputeCullRadius();
    }
    void TearDown() override
    {
        GR_Texture_Free_All();
        SpriteGlTest::TearDown();
    }

    // The frame whose colour the top-left pixel shows after the draw; -1 for none.
    int FrameDrawn(const std::function<void()>& draw)
    {
        Graphics::Clear(0xFF000000u, 1.0f, 0, 1);
        draw();
        const Rgba pixel = Read()[0];
        return pixel[0] == 0 ? -1 : pixel[0] / 10 - 1;
    }

    int frames = -1;
    TPAGEntry frameEntries[4]{};
};

TEST_F(SpriteFrameGlTest, FrameNumbersWrapIntoTheFrameCount)
{
    struct Case {
        float frame;
        int drawn;
    };
    for (const Case c : {Case{-1, 3}, Case{2.7f, 2}, Case{-0.5f, 3}, Case{5, 1}, Case{-6, 2}}) {
        EXPECT_EQ(FrameDrawn([&] { sprite.Draw(c.frame, 0, 0, 1, 1, 0, 0xFFFFFF, 1); }), c.drawn) << c.frame;
        // The plain form truncates toward zero.
        const int truncated = c.frame == -0.5f ? 0 : c.drawn;
        EXPECT_EQ(FrameDrawn([&] { sprite.DrawSimple(c.frame, 0, 0); }), truncated) << c.frame;
    }
    // A sprite played by a sequence draws nothing for a negative frame.
    sprite.hasSequence = true;
    EXPECT_EQ(FrameDrawn([&] { sprite.Draw(-1, 0, 0, 1, 1, 0, 0xFFFFFF, 1); }), -1);
    EXPECT_EQ(FrameDrawn([&] { sprite.DrawSimple(-1, 0, 0); }), -1);
    EXPECT_EQ(FrameDrawn([&] { sprite.Draw(1, 0, 0, 1, 1, 0, 0xFFFFFF, 1); }), 1);
}

TEST_F(SpriteFrameGlTest, MinusOneTakesTheCallersImageIndexWholeOrFloored)
{
    using builtin_calls::Call;
    Sprite_Init();
    const int index = Sprite_CreateEmpty();
    CSprite& tabled = *Sprite_Get(index);
    tabled.frameCount = 4;
    tabled.width = tabled.height = 1;
    tabled.entries = sprite.entries;
    tabled.ComputeCullRadius();
    CInstance instance(0, 0, 100200, 0, false);
    const RValue s = index;
    struct Case {
        BuiltinFunction function;
        std::vector<RValue> rest;  // after sprite and subimg
        double subimg;
        float imageIndex;
        int drawn;
    };
    const std::vector<RValue> at{0.0, 0.0};
    const std::vector<RValue> ext{0.0, 0.0, 1.0, 1.0, 0.0, double(0xFFFFFF), 1.0};
    const std::vector<RValue> part{0.0, 0.0, 1.0, 1.0, 0.0, 0.0};
    const Case cases[] = {
        {F_Draw_Sprite, at, -1, 2.7f, 2},
        {F_Draw_Sprite, at, -1.000001, 3.2f, 3},
        {F_Draw_Sprite, at, -2, 0.0f, 2},
        {F_Draw_Sprite_Ext, ext, -1, 2.7f, 2},
        {F_Draw_Sprite_Ext, ext, -1, -0.5f, 3},
        {F_Draw_Sprite_Part, part, -1, 2.7f, 2},
        {F_Draw_Sprite_Part, part, -1, 1.0f, 1},
        {F_Draw_Sprite_Part, part, -3, 0.0f, 1},
    };
    for (const Case& c : cases) {
        instance.image_index = c.imageIndex;
        std::vector<RValue> args{s, RValue(c.subimg)};
        args.insert(args.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(FrameDrawn([&] { Call(c.function, args, &instance); }), c.drawn) << c.subimg << " " << c.imageIndex;
    }
    tabled.entries.clear();
    Sprite_Free();
}

TEST_F(SpriteFrameGlTest, AFrameWithoutAnEntryReportsEveryDraw)
{
    ConsoleRecorder consoles;
    sprite.entries[1] = nullptr;
    for (int draw = 0; draw < 2; ++draw)
        EXPECT_EQ(FrameDrawn([&] { sprite.Draw(1, 0, 0, 1, 1, 0, 0xFFFFFF, 1); }), -1);
    EXPECT_EQ(consoles.Debug(),
        (std::vector<std::string>{
            "Error attempting to draw sprite spr_trimmed\n", "Error attempting to draw sprite spr_trimmed\n"}));
    consoles.Clear();
    FrameDrawn([&] { sprite.DrawSimple(1, 0, 0); });
    FrameDrawn([&] { sprite.DrawStretched(1, 0, 0, 0, 4, 0xFFFFFF, 1); });
    EXPECT_EQ(consoles.Debug(), (std::vector<std::string>{"Error attempting to draw sprite (7) spr_trimmed\n"}));
}

}  // namespace
