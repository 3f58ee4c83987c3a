// Nine-slice frames drawn on the OpenGL device (SDL's offscreen driver). The 32 x 32 frame's pixel
// (x, y) has red 8x and green 8y, so every drawn pixel tells which frame pixel it shows; borders are 8.

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_NineSlice.h"

namespace {

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba BLACK = {0, 0, 0, 255};
constexpr int TARGET = 128;
constexpr int FRAME = 32;
// Where the draws put the frame's origin (its top-left corner).
constexpr int AT_X = 10, AT_Y = 20;

Rgba FramePixel(int x, int y) { return {static_cast<uint8_t>(8 * x), static_cast<uint8_t>(8 * y), 77, 255}; }

// The frame column (or row) a drawn column shows, -1 for none.
using AxisMap = std::function<int(int)>;

// Borders 8 and a centre of 16 scaled by `scale` to cover `size`.
AxisMap Stretched(int size, int scale)
{
    return [=](int d) {
        if (d < 0 || d >= size)
            return -1;
        if (d < 8)
            return d;
        if (d < size - 8)
            return 8 + (d - 8) / scale;
        return 24 + d - (size - 8);
    };
}

class NineSliceGlTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        std::vector<Rgba> page;
        for (int y = 0; y < FRAME; ++y)
            for (int x = 0; x < FRAME; ++x)
                page.push_back(FramePixel(x, y));
        texture = GR_Texture_Create_From_Data(FRAME, FRAME, page.data(), static_cast<int>(page.size() * 4));
        ASSERT_GE(texture, 0);
        entry = {0, 0, FRAME, FRAME, 0, 0, FRAME, FRAME, FRAME, FRAME, static_cast<int16_t>(texture)};
        sprite.frameCount = 1;
        sprite.width = sprite.height = FRAME;
        sprite.entries = {&entry};
        sprite.name = "spr_panel";
        sprite.ComputeCullRadius();
        settings = new CNineSliceData();
        settings->left = settings->top = settings->right = settings->bottom = 8;
        settings->enabled = true;
        sprite.SetNineSlice(settings);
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

    std::vector<Rgba> Drawn(const std::function<void()>& draw)
    {
        Graphics::Clear(0xFF000000u, 1.0f, 0, 1);
        draw();
        return Graphics_ReadTarget(target, TARGET, TARGET);
    }

    // Every pixel of the target against the frame pixel the maps give for it (black for none).
    static void ExpectShows(const std::vector<Rgba>& pixels, int left, int top, const AxisMap& column,
        const AxisMap& row, bool mirrored = false)
    {
        for (int y = 0; y < TARGET; ++y) {
            for (int x = 0; x < TARGET; ++x) {
                const int fx = column(mirrored ? left - 1 - x : x - left), fy = row(y - top);
                const Rgba expected = fx < 0 || fy < 0 ? BLACK : FramePixel(fx, fy);
                ASSERT_EQ(pixels[y * TARGET + x], expected) << x << "," << y;
            }
        }
    }

    int texture = -1;
    TPAGEntry entry{};
    CSprite sprite;
    CNineSliceData* settings = nullptr;
    TextureObject* target = nullptr;
};

TEST_F(NineSliceGlTest, CornersKeepTheirPixelsWhileTheCentreScales)
{
    ASSERT_TRUE(s_offscreen);
    // 64 x 48: the centre's 16 x 16 pixels scale 3 across and 2 down.
    const auto pixels = Drawn([&] { sprite.Draw(0, AT_X, AT_Y, 2, 1.5f, 0, 0xFFFFFF, 1); });
    ExpectShows(pixels, AT_X, AT_Y, Stretched(64, 3), Stretched(48, 2));
}

TEST_F(NineSliceGlTest, ANarrowDrawCutsTheRightBorder)
{
    // 12 wide: the left border whole, then the left 4 pixels of the right border; no centre.
    const auto column = [](int d) { return d < 0 || d >= 12 ? -1 : (d < 8 ? d : 24 + d - 8); };
    const auto pixels = Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 12, 32, 0xFFFFFF, 1); });
    ExpectShows(pixels, AT_X, AT_Y, column, Stretched(32, 1));
}

TEST_F(NineSliceGlTest, ANegativeWidthMirrors)
{
    // Width -64 from x = 80: column 79 shows the frame's column 0.
    const auto pixels = Drawn([&] { sprite.Draw(0, 80, AT_Y, -2, 1, 0, 0xFFFFFF, 1); });
    ExpectShows(pixels, 80, AT_Y, Stretched(64, 3), Stretched(32, 1), true);
}

TEST_F(NineSliceGlTest, ARepeatedCentreLaysWholeTilesAndCutsTheLast)
{
    settings->tileMode[4] = NINE_SLICE_REPEAT;
    // 56 wide: the centre covers 40 pixels with tiles of 16, the third cut after 8.
    const auto pixels = Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 56, 32, 0xFFFFFF, 1); });
    for (int dy = 8; dy < 24; ++dy) {
        for (int dx = 0; dx < 56; ++dx) {
            const int fx = dx < 8 ? dx : (dx < 48 ? 8 + (dx - 8) % 16 : 24 + dx - 48);
            ASSERT_EQ(pixels[(AT_Y + dy) * TARGET + AT_X + dx], FramePixel(fx, dy)) << dx << "," << dy;
        }
    }
    EXPECT_EQ(pixels[(AT_Y + 8) * TARGET + AT_X + 56], BLACK);
}

TEST_F(NineSliceGlTest, HidingEveryEdgeAndTheCentreLeavesTheCorners)
{
    for (int32_t& mode : settings->tileMode)
        mode = NINE_SLICE_HIDE;
    const auto corner = [](int size) {
        return [size](int d) {
            return d < 0 || d >= size ? -1 : (d < 8 ? d : (d >= size - 8 ? 24 + d - (size - 8) : -1));
        };
    };
    const auto pixels = Drawn([&] { sprite.Draw(0, AT_X, AT_Y, 2, 1.5f, 0, 0xFFFFFF, 1); });
    ExpectShows(pixels, AT_X, AT_Y, corner(64), corner(48));
}

TEST_F(NineSliceGlTest, TheTileCacheIsRebuiltOnlyWhenStaleOrForAnotherSizeOrFrame)
{
    settings->tileMode[0] = NINE_SLICE_MIRROR;
    Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 56, 32, 0xFFFFFF, 1); });
    EXPECT_FALSE(settings->geometry.stale);
    const int built = settings->geometry.Count();
    ASSERT_GT(built, 0);
    EXPECT_EQ(built % 3, 0);

    // A mark in the cache survives a draw of the same size: nothing was rebuilt.
    settings->geometry.coordinates[0] = 123.0f;
    Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 56, 32, 0xFFFFFF, 1); });
    settings->enabled = false;  // as the enabled property does: the cache stays valid
    settings->enabled = true;
    Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 56, 32, 0xFFFFFF, 1); });
    EXPECT_EQ(settings->geometry.coordinates[0], 123.0f);

    struct Change {
        const char* what;
        std::function<void()> apply;
        float width;
    };
    const Change changes[] = {
        {"a border set", [&] { settings->geometry.stale = true; }, 56},
        {"another size", [] {}, 40},
    };
    for (const Change& change : changes) {
        settings->geometry.coordinates[0] = 123.0f;
        change.apply();
        Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, change.width, 32, 0xFFFFFF, 1); });
        EXPECT_NE(settings->geometry.coordinates[0], 123.0f) << change.what;
        EXPECT_EQ(settings->geometry.width, change.width) << change.what;
    }
}

TEST_F(NineSliceGlTest, AQuarterTurnTurnsTheFrameAboutItsPosition)
{
    // At 32 x 32 every cell keeps its size: the frame's pixel (px, py) lands at (60 + py, 59 - px),
    // drawn through the nine quads and through the tile cache alike.
    for (const int32_t centre : {NINE_SLICE_STRETCH, NINE_SLICE_REPEAT}) {
        settings->tileMode[4] = centre;
        const auto pixels = Drawn([&] { sprite.Draw(0, 60, 60, 1, 1, 90, 0xFFFFFF, 1); });
        for (int y = 30; y < 58; y += 3)
            for (int x = 62; x < 90; x += 3)
                ASSERT_EQ(pixels[y * TARGET + x], FramePixel(59 - y, x - 60)) << x << "," << y << " " << centre;
    }
}

TEST_F(NineSliceGlTest, ATrimmedFrameShowsOnlyItsStoredPartInEveryCell)
{
    // The page holds the frame's part from (4, 4) to (28, 28): it reaches into every cell.
    std::vector<Rgba> part;
    for (int y = 4; y < 28; ++y)
        for (int x = 4; x < 28; ++x)
            part.push_back(FramePixel(x, y));
    const int trimmed = GR_Texture_Create_From_Data(24, 24, part.data(), static_cast<int>(part.size() * 4));
    ASSERT_GE(trimmed, 0);
    entry = {0, 0, 24, 24, 4, 4, 24, 24, FRAME, FRAME, static_cast<int16_t>(trimmed)};
    const auto stored = [](const AxisMap& map) {
        return [map](int d) {
            const int f = map(d);
            return f >= 4 && f < 28 ? f : -1;
        };
    };
    for (const int32_t centre : {NINE_SLICE_STRETCH, NINE_SLICE_REPEAT}) {
        settings->tileMode[4] = centre;
        settings->tileMode[0] = centre;  // the left edge, which the part enters from above
        SCOPED_TRACE(centre);
        // 64 x 48 stretched; with the repeated centre and left edge only the unscaled size is checked.
        if (centre == NINE_SLICE_STRETCH) {
            const auto pixels = Drawn([&] { sprite.Draw(0, AT_X, AT_Y, 2, 1.5f, 0, 0xFFFFFF, 1); });
            ExpectShows(pixels, AT_X, AT_Y, stored(Stretched(64, 3)), stored(Stretched(48, 2)));
        }
        const auto pixels = Drawn([&] { sprite.Draw(0, AT_X, AT_Y, 1, 1, 0, 0xFFFFFF, 1); });
        ExpectShows(pixels, AT_X, AT_Y, stored(Stretched(32, 1)), stored(Stretched(32, 1)));
    }
}

TEST_F(NineSliceGlTest, BordersAtTheIntEdgesDrawTheLeftColumnOnly)
{
    // A script may set any int: the left border then covers the whole width.
    settings->left = settings->right = INT32_MAX;
    settings->top = settings->bottom = 0;
    for (const bool tiled : {false, true}) {
        settings->tileMode[4] = tiled ? NINE_SLICE_REPEAT : NINE_SLICE_STRETCH;
        const auto pixels = Drawn([&] { sprite.DrawStretched(0, AT_X, AT_Y, 16, 32, 0xFFFFFF, 1); });
        EXPECT_EQ(pixels[AT_Y * TARGET + AT_X + 1], FramePixel(1, 0)) << tiled;
    }
}

}  // namespace
