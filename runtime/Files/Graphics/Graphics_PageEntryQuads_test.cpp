// Page-entry quads on the null device: where each form puts its corners, which part of the page it
// maps, how it packs colour and alpha, and how the tiled form covers the view. Vertices are read back
// from the bytes the batch hands the device.

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_PageEntryQuads.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

using platform::gpu::CallKind;
using primitives::TexturedVertex;

namespace {

// The page is 64 x 32, so a texel is 1/64 wide and 1/32 high.
constexpr int PAGE_WIDTH = 64;
constexpr int PAGE_HEIGHT = 32;

// Gives each test a fresh page texture and an entry trimmed on all four sides, so offsets,
// clipping and bounding size produce different numbers. Tests draw, then call Drawn() to collect
// the vertices written since the previous read; the size checks rely on that.
class PageEntryQuadsTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        // Opaque white pixels, four bytes each, so the size passed below is 64 * 32 * 4 = 8192
        // bytes.
        const std::vector<uint32_t> pixels(PAGE_WIDTH * PAGE_HEIGHT, 0xFFFFFFFFu);
        page = GR_Texture_Create_From_Data(PAGE_WIDTH, PAGE_HEIGHT, pixels.data(), PAGE_WIDTH * PAGE_HEIGHT * 4);
        // Stops the test when creation fails, since a negative index would otherwise be stored in
        // the entry as its page.
        ASSERT_GE(page, 0);
        // A 20 x 12 image trimmed to the 16 x 8 at (2, 3), stored at (8, 4) on the page.
        entry = {8, 4, 16, 8, 2, 3, 16, 8, 20, 12, static_cast<int16_t>(page)};
    }

    void TearDown() override
    {
        // Tests change shared draw state such as depth and cornerId; without this reset the values
        // would carry over into the next test.
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    int page = -1;
    // Tests may edit this freely, because SetUp fills it again for each one.
    TPAGEntry entry{};
};

struct Corner {
    float x, y, u, v;
};

// The quad's four corners (top-left, top-right, bottom-right, bottom-left) from its six vertices.
std::vector<Corner> Corners(const std::vector<TexturedVertex>& quad)
{
    // Any other vertex count gives an empty list, so the size assertion in ExpectCorners reports
    // it instead of indexes running past the end.
    if (quad.size() != 6)
        return {};
    std::vector<Corner> corners;
    // Indexes 3 and 5 repeat corners of the two triangles. The tiled form orders its vertices
    // differently, so its tests index them directly rather than through this helper.
    for (int i : {0, 1, 2, 4})
        corners.push_back({quad[i].x, quad[i].y, quad[i].u, quad[i].v});
    return corners;
}

void ExpectCorners(const std::vector<TexturedVertex>& quad, const std::vector<Corner>& expected, const char* name)
{
    const std::vector<Corner> corners = Corners(quad);
    // A failed assertion leaves this helper but not the calling test, so later table cases still
    // run; the name tells which case failed.
    ASSERT_EQ(corners.size(), expected.size()) << name;
    for (size_t i = 0; i < corners.size(); ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-4) << name << " corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-4) << name << " corner " << i;
        // Texture coordinates get a tighter tolerance than positions, since a whole texel is just
        // 1/64 or 1/32 here.
        EXPECT_NEAR(corners[i].u, expected[i].u, 1e-6) << name << " corner " << i;
        EXPECT_NEAR(corners[i].v, expected[i].v, 1e-6) << name << " corner " << i;
    }
}

// The box (left, top, right, bottom) with texture coordinates (u0, v0, u1, v1), corners in quad order.
std::vector<Corner> Box(float left, float top, float right, float bottom, float u0, float v0, float u1, float v1)
{
    return {{left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1}, {left, bottom, u0, v1}};
}

// The source rectangle (8, 4, 16, 8) on the 64 x 32 page.
constexpr float U0 = 8.0f / 64, V0 = 4.0f / 32, U1 = 24.0f / 64, V1 = 12.0f / 32;

TEST_F(PageEntryQuadsTest, EachFormPlacesTheStoredPartWhereItSitsInTheImage)
{
    // Extended case: left is (2 - 10) * 2 = -16 and right is -16 + 16 * 2 = 16; top is (3 - 6) *
    // 0.5 = -1.5 and bottom is -1.5 + 8 * 0.5 = 2.5. Part past the far edges: left 10 becomes 10 -
    // 2 = 8 inside the stored part, so width 50 is cut to 16 - 8 = 8; top 7 becomes 4, so height
    // is cut to 8 - 4 = 4.
    const struct {
        const char* name;
        std::function<bool(TPAGEntry*)> draw;
        std::vector<Corner> corners;
    } cases[] = {
        {"draw at the target offset", [](TPAGEntry* e) { return GR_TPAGEntry_Draw(e, 100, 50); },
            Box(102, 53, 118, 61, U0, V0, U1, V1)},
        {"ext with origin and scale",
            [](TPAGEntry* e) { return GR_TPAGEntry_Draw_Ext(e, 10, 6, 100, 50, 2, 0.5f, 0, 0xFFFFFF, 1); },
            Box(100 - 16, 50 - 1.5f, 100 + 16, 50 + 2.5f, U0, V0, U1, V1)},
        {"part of the whole image clipped to the stored part",
            [](TPAGEntry* e) { return GR_TPAGEntry_Draw_Part(e, 0, 0, 20, 12, 100, 50, 1, 1, 0, 0xFFFFFF, 1); },
            Box(102, 53, 118, 61, U0, V0, U1, V1)},
        {"part inside the stored part",
            [](TPAGEntry* e) { return GR_TPAGEntry_Draw_Part(e, 6, 5, 4, 2, 100, 50, 2, 2, 0, 0xFFFFFF, 1); },
            Box(100, 50, 108, 54, 12.0f / 64, 6.0f / 32, 16.0f / 64, 8.0f / 32)},
        {"part running past the stored part's far edges",
            [](TPAGEntry* e) { return GR_TPAGEntry_Draw_Part(e, 10, 7, 50, 50, 0, 0, 1, 1, 0, 0xFFFFFF, 1); },
            Box(0, 0, 8, 4, 16.0f / 64, 8.0f / 32, U1, V1)},
        {"general as the part form",
            [](TPAGEntry* e) { return GR_TPAGEntry_Draw_General(e, 0, 0, 20, 12, 100, 50, 1, 1, 0, 0, 0, 0, 0, 1); },
            Box(102, 53, 118, 61, U0, V0, U1, V1)},
        {"pos stretches the source onto the points",
            [](TPAGEntry* e) {
                // Deliberately not a rectangle: the points must come back unchanged, with no
                // target offset added.
                const float points[8] = {0, 0, 40, 5, 45, 30, -5, 25};
                return GR_TPAGEntry_Draw_Pos(e, points, 0xFFFFFF, 1);
            },
            {{0, 0, U0, V0}, {40, 5, U1, V0}, {45, 30, U1, V1}, {-5, 25, U0, V1}}},
    };
    for (const auto& c : cases) {
        // The forms take a non-const entry and can store a corrected target size in it, so each
        // case starts from its own copy.
        TPAGEntry copy = entry;
        EXPECT_TRUE(c.draw(&copy)) << c.name;
        ExpectCorners(Drawn(), c.corners, c.name);
    }
}

// Every form writes the current draw depth as the z of its vertices, and so does a whole texture.
TEST_F(PageEntryQuadsTest, EveryFormWritesTheCurrentDrawDepth)
{
    const std::function<bool()> forms[] = {
        [&] { return GR_TPAGEntry_Draw(&entry, 3, 4); },
        [&] { return GR_TPAGEntry_Draw_Ext(&entry, 1, 1, 3, 4, 2, 1, 0.5f, 0xFFFFFF, 1); },
        [&] { return GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 25, 7, 1, 1, true, false, 0xFFFFFF, 1); },
        [&] { return GR_Texture_Draw(page, 3, 4); },
    };
    // Must be set before drawing, because the depth is read while vertices are written. The value
    // is exact in a float, which allows the equality check below.
    Draw_State().depth = -150.0f;
    for (size_t form = 0; form < std::size(forms); ++form) {
        SCOPED_TRACE(form);
        ASSERT_TRUE(forms[form]());
        const std::vector<TexturedVertex> vertices = Drawn();
        // Without this, a form that drew nothing would pass the loop below unnoticed.
        ASSERT_FALSE(vertices.empty());
        for (const TexturedVertex& vertex : vertices)
            EXPECT_EQ(vertex.z, -150.0f);
    }
}

TEST_F(PageEntryQuadsTest, APartScalesFromTargetToSourceSize)
{
    // The stored part was shrunk to half its size on the page: 16 x 8 target pixels from 8 x 4 source pixels.
    entry.width = 8;
    entry.height = 4;
    // The part starts at (6 - 2, 5 - 3) = (4, 2) in the stored part. With a ratio of 8 / 16 = 0.5,
    // u0 is (8 + 4 * 0.5) / 64 = 10 / 64 and u1 is (10 + 4 * 0.5) / 64 = 12 / 64. The drawn size
    // stays 4 x 2, as the ratio affects texture coordinates alone.
    EXPECT_TRUE(GR_TPAGEntry_Draw_Part(&entry, 6, 5, 4, 2, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    ExpectCorners(Drawn(), Box(0, 0, 4, 2, 10.0f / 64, 5.0f / 32, 12.0f / 64, 6.0f / 32), "half-size source");
}

TEST_F(PageEntryQuadsTest, APartCutOnTheLeftMovesAlongTheRotatedAxis)
{
    // A quarter turn: what is cut off the left moves the quad up the screen, as the image's x axis points.
    const float angle = 3.14159265f / 2;
    // Two pixels are cut off the left, so y moves by 2 * sin(90 degrees) to 48 while x stays at
    // 100. The remaining width, 6 - 2 = 4, also runs upward and puts the top-right corner at 48 -
    // 4 = 44.
    EXPECT_TRUE(GR_TPAGEntry_Draw_Part(&entry, 0, 3, 6, 2, 100, 50, 1, 1, angle, 0xFFFFFF, 1));
    const std::vector<Corner> corners = Corners(Drawn());
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 100, 1e-4);
    EXPECT_NEAR(corners[0].y, 48, 1e-4);
    EXPECT_NEAR(corners[1].y, 44, 1e-4);
}

TEST_F(PageEntryQuadsTest, NothingToDrawAnswersTrueAndNothingUsableAnswersFalse)
{
    // Wholly inside the trimmed-away border: nothing drawn, yet true.
    EXPECT_TRUE(GR_TPAGEntry_Draw_Part(&entry, 0, 0, 2, 12, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    // The right border works the same way: left becomes 18 - 2 = 16, and 16 - 16 leaves no width.
    EXPECT_TRUE(GR_TPAGEntry_Draw_General(&entry, 18, 0, 2, 12, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_TRUE(Drawn().empty());

    TPAGEntry missing = entry;
    // An index with no usable texture behind it must end like a null entry: no page is acquired,
    // so each form answers false before emitting.
    missing.texture = 999;
    const float points[8] = {};
    for (TPAGEntry* e : {static_cast<TPAGEntry*>(nullptr), &missing}) {
        EXPECT_FALSE(GR_TPAGEntry_Draw(e, 0, 0));
        EXPECT_FALSE(GR_TPAGEntry_Draw_Ext(e, 0, 0, 0, 0, 1, 1, 0, 0, 1));
        EXPECT_FALSE(GR_TPAGEntry_Draw_Part(e, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 1));
        EXPECT_FALSE(GR_TPAGEntry_Draw_General(e, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
        EXPECT_FALSE(GR_TPAGEntry_Draw_Pos(e, points, 0, 1));
        // Scale 1 and a valid bounding size rule out the tiled form's other refusals, so the false
        // comes from the entry or its page.
        EXPECT_FALSE(GR_TPAGEntry_Draw_Tiled(e, 0, 0, 0, 0, 1, 1, true, true, 0, 1));
    }
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PageEntryQuadsTest, AZeroTargetSizeDrawsOnePixelAndIsKept)
{
    entry.targetWidth = 0;
    entry.targetHeight = 0;
    EXPECT_TRUE(GR_TPAGEntry_Draw(&entry, 0, 0));
    // The one-pixel box still maps the whole source rectangle, because those coordinates come from
    // the entry's source size, not its target size.
    ExpectCorners(Drawn(), Box(2, 3, 3, 4, U0, V0, U1, V1), "one pixel");
    EXPECT_EQ(entry.targetWidth, 1);
    EXPECT_EQ(entry.targetHeight, 1);
}

TEST_F(PageEntryQuadsTest, AlphaTruncatesInTheSingleColourFormsAndRoundsInTheGeneralForm)
{
    // A small view keeps the tiled form to a few tiles: with a period of 20, three columns and one
    // row.
    GR_D3D_SetViewArea(0, 0, 16, 16, 0);
    const std::function<void(TPAGEntry*, float)> truncating[] = {
        [](TPAGEntry* e, float a) { GR_TPAGEntry_Draw_Ext(e, 0, 0, 0, 0, 1, 1, 0, 0x123456, a); },
        [](TPAGEntry* e, float a) { GR_TPAGEntry_Draw_Part(e, 2, 3, 4, 4, 0, 0, 1, 1, 0, 0x123456, a); },
        [](TPAGEntry* e, float a) { GR_TPAGEntry_Draw_Tiled(e, 0, 0, 0, 0, 1, 1, true, false, 0x123456, a); },
    };
    const std::function<void(TPAGEntry*, float)> rounding[] = {
        [](TPAGEntry* e, float a) {
            GR_TPAGEntry_Draw_General(e, 2, 3, 4, 4, 0, 0, 1, 1, 0, 0x123456, 0x123456, 0x123456, 0x123456, a);
        },
    };
    // At 0.999 the two kinds part: 0.999 * 255 is about 254.7, which truncates to 254 and rounds
    // to 255. Values outside 0 to 1 are clamped in both.
    const struct {
        float alpha;
        uint32_t truncated, rounded;
    } cases[] = {{1.0f, 0xFF, 0xFF}, {1.5f, 0xFF, 0xFF}, {0.999f, 254, 255}, {-0.5f, 0, 0}};
    for (const auto& c : cases) {
        for (const auto& draw : truncating) {
            draw(&entry, c.alpha);
            // Alpha sits in the top byte, and the colour's lower 24 bits must come through
            // unchanged.
            for (const TexturedVertex& vertex : Drawn())
                EXPECT_EQ(vertex.colour, c.truncated << 24 | 0x123456u) << c.alpha;
        }
        for (const auto& draw : rounding) {
            draw(&entry, c.alpha);
            const std::vector<TexturedVertex> vertices = Drawn();
            EXPECT_FALSE(vertices.empty());
            for (const TexturedVertex& vertex : vertices)
                EXPECT_EQ(vertex.colour, c.rounded << 24 | 0x123456u) << c.alpha;
        }
    }
}

TEST_F(PageEntryQuadsTest, TheGeneralFormRotatesSmallerAnglesAndMarksItsCorners)
{
    const float angle = 0.0005f;
    EXPECT_TRUE(GR_TPAGEntry_Draw_Ext(&entry, 0, 0, 0, 0, 1, 1, angle, 0xFFFFFF, 1));
    // The angle is under the extended form's threshold, so no turn is applied and y is exactly 3.
    // A real turn would lift this corner by about 18 * 0.0005 = 0.009.
    EXPECT_EQ(Corners(Drawn()).at(1).y, 3.0f);
    Draw_State().cornerId = true;
    EXPECT_TRUE(
        GR_TPAGEntry_Draw_General(&entry, 2, 3, 16, 8, 0, 0, 1, 1, angle, 0x000000, 0x0000FF, 0xFF0000, 0xFFFFFF, 1));
    const std::vector<TexturedVertex> quad = Drawn();
    ASSERT_EQ(quad.size(), 6u);
    // The general form has a smaller threshold, so the same angle does turn the quad and the
    // top-right corner leaves y = 0, by about 16 * 0.0005 = 0.008.
    EXPECT_NE(quad[1].y, 0.0f);
    // Top-left none, top-right bit 0, bottom-right bit 16, bottom-left both: whatever the colour had there.
    EXPECT_EQ(quad[0].colour, 0xFF000000u);
    EXPECT_EQ(quad[1].colour, 0xFF0000FFu);
    EXPECT_EQ(quad[2].colour, 0xFFFE0000u | 0x10000u);
    EXPECT_EQ(quad[4].colour, 0xFFFFFFFFu);
}

TEST_F(PageEntryQuadsTest, TilesCoverTheViewByTheImagesBoundingSize)
{
    // Bounds -0.999 .. 64.999 wide: with a period of 20, six columns starting one period before the view.
    GR_D3D_SetViewArea(0, 0, 64, 32, 0);
    EXPECT_TRUE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 25, 7, 1, 1, true, false, 0xFFFFFF, 1));
    std::vector<TexturedVertex> tiles = Drawn();
    // The view spans 65.998, so the count is floor((65.998 + 20 - 1) / 20) + 2 = 4 + 2 = 6
    // columns. Vertical tiling is off, which leaves one row at the given y.
    ASSERT_EQ(tiles.size(), 6u * 6);
    // Repeats the calculation in Run: fmod(25.999, 20) is 5.999, and 5.999 - 0.999 - 20 gives -15.
    // Adding the target offset of 2 puts the first tile's left edge at -13.
    const float first = std::fmod(25 + 0.999f, 20.0f) - 0.999f - 20;
    for (int column = 0; column < 6; ++column) {
        const TexturedVertex* tile = &tiles[column * 6];
        // Bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
        EXPECT_NEAR(tile[1].x, first + column * 20 + 2, 1e-4) << column;
        EXPECT_NEAR(tile[1].y, 7 + 3, 1e-4) << column;
        EXPECT_NEAR(tile[0].y, 7 + 3 + 8, 1e-4) << column;
        EXPECT_NEAR(tile[2].x, tile[1].x + 16, 1e-4) << column;
        EXPECT_EQ(tile[1].u, U0);
        EXPECT_EQ(tile[0].v, V1);
        EXPECT_EQ(tile[4].u, U1);
        // The first and last vertices are the same bottom-left corner, so they must match in every
        // byte, colour and depth included.
        EXPECT_EQ(std::memcmp(&tile[0], &tile[5], sizeof(TexturedVertex)), 0);
    }

    // A mirrored tile runs left of where it is placed.
    EXPECT_TRUE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 25, 7, -1, 1, true, true, 0xFFFFFF, 1));
    tiles = Drawn();
    ASSERT_FALSE(tiles.empty());
    // The width takes the scale's sign, 16 * -1 = -16, while period and target offset use its
    // absolute value; the corner called top-right therefore lies 16 to the left.
    EXPECT_NEAR(tiles[2].x, tiles[1].x - 16, 1e-4);
}

TEST_F(PageEntryQuadsTest, TheTiledFormFallsBackToOneImageOrRefuses)
{
    GR_D3D_SetViewArea(0, 0, 64, 32, 0);
    EXPECT_TRUE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 100, 50, 1, 1, false, false, 0xFFFFFF, 1));
    // With no direction tiled, the call goes on to the extended form, so the vertices have the
    // order Corners expects.
    ExpectCorners(Drawn(), Box(102, 53, 118, 61, U0, V0, U1, V1), "untiled");
    EXPECT_FALSE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 0, 0, 0.00005f, 1, true, true, 0xFFFFFF, 1));
    entry.boundingWidth = 0;
    // A bounding width of 0 gives a period of 0, which Run would divide by; the tiled form refuses
    // before that.
    EXPECT_FALSE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 0, 0, 1, 1, true, true, 0xFFFFFF, 1));
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PageEntryQuadsTest, ManyTilesGoOutInWholeTilesOfAtMostTheBatchLimit)
{
    // One-pixel tiles over a 200 x 100 view: far more than one allocation holds.
    entry = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, static_cast<int16_t>(page)};
    GR_D3D_SetViewArea(0, 0, 200, 100, 0);
    EXPECT_TRUE(GR_TPAGEntry_Draw_Tiled(&entry, 0, 0, 0, 0, 1, 1, true, true, 0xFFFFFF, 1));
    // Pushes out the last, partly filled batch so that its draw is counted too.
    Graphics::FlushBatch();
    int64_t total = 0;
    for (int64_t count : DrawCounts()) {
        // Each allocation is a multiple of six vertices, so no tile is split between two draws.
        EXPECT_EQ(count % 6, 0);
        EXPECT_LE(count, BATCH_VERTEX_LIMIT);
        total += count;
    }
    // With a period of 1 the counts are 201 + 2 = 203 columns and 101 + 2 = 103 rows: 20,909
    // tiles, or 125,454 vertices. An exact total shows that no tile is lost or doubled where one
    // allocation ends and the next begins.
    const int64_t columns = int64_t(std::floor(201.998f)) + 2, rows = int64_t(std::floor(101.998f)) + 2;
    EXPECT_EQ(total, columns * rows * 6);
}

}  // namespace
