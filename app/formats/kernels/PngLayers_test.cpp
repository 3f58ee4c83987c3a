// The layers and source rectangles of the canvas and CHR page PNG exports.

#include "formats/kernels/PngLayers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace qor::formats;

void ExpectPart(const std::optional<ImagePart>& got, const std::optional<ImagePart>& expected, const char* name)
{
    // ASSERT leaves only this helper, not the calling test, so the caller's loop goes on with its
    // next case.
    ASSERT_EQ(got.has_value(), expected.has_value()) << name;
    // Both are empty here, so there is nothing to compare and `got` must not be dereferenced.
    if (!got)
        return;
    EXPECT_FLOAT_EQ(got->left, expected->left) << name;
    EXPECT_FLOAT_EQ(got->top, expected->top) << name;
    EXPECT_FLOAT_EQ(got->width, expected->width) << name;
    EXPECT_FLOAT_EQ(got->height, expected->height) << name;
    EXPECT_FLOAT_EQ(got->x, expected->x) << name;
    EXPECT_FLOAT_EQ(got->y, expected->y) << name;
    EXPECT_FLOAT_EQ(got->scale, expected->scale) << name;
}

TEST(CanvasExportLayers, FollowTheMasksTheNametableAndTheView)
{
    // The unscrolled window at zoom 1, shared by the cases where the view is in its starting
    // state.
    const ImagePart home{0, 0, 256, 240, 0, 0, 1};
    // Zoom 2 halves the source window to 128x120 and draws it at scale 2. A 768x720 canvas at zoom
    // 1 gives a window larger than one nametable, and it is not cut. With scroll 64, 30 at zoom 2,
    // nametable 1 starts at 32 + 256 = 288 and 15 + 0 = 15. Nametables 5 and 1.5 lose the
    // nametable layer but keep the background colour and the sprites.
    const struct {
        const char* name;
        CanvasView view;
        bool backgroundColour;
        std::optional<ImagePart> sprites, nametable;
    } cases[] = {
        {"both masks off", {false, false, 0, 0, 0, 1, 256, 240}, false, std::nullopt, std::nullopt},
        {"sprites only", {false, true, 0, 0, 0, 1, 256, 240}, false, home, std::nullopt},
        {"zoom 1, UI scale 3", {true, true, 0, 0, 0, 1, 256, 240}, true, home, home},
        {"zoom 2", {true, true, 0, 0, 0, 2, 256, 240}, true, ImagePart{0, 0, 128, 120, 0, 0, 2},
            ImagePart{0, 0, 128, 120, 0, 0, 2}},
        {"UI scale 1", {true, true, 0, 0, 0, 1, 768, 720}, true, ImagePart{0, 0, 768, 720, 0, 0, 1},
            ImagePart{0, 0, 768, 720, 0, 0, 1}},
        {"zoom 2 scrolled", {true, false, 1, 64, 30, 2, 256, 240}, true, std::nullopt,
            ImagePart{288, 15, 128, 120, 0, 0, 2}},
        {"nametable 3", {true, false, 3, 0, 0, 1, 256, 240}, true, std::nullopt,
            ImagePart{256, 240, 256, 240, 0, 0, 1}},
        {"nametable 2", {true, false, 2, 0, 0, 1, 256, 240}, true, std::nullopt, ImagePart{0, 240, 256, 240, 0, 0, 1}},
        {"no such nametable", {true, true, 5, 0, 0, 1, 256, 240}, true, home, std::nullopt},
        {"not a whole nametable", {true, true, 1.5, 0, 0, 1, 256, 240}, true, home, std::nullopt},
    };
    for (const auto& c : cases) {
        const CanvasLayers layers = CanvasExportLayers(c.view);
        EXPECT_EQ(layers.backgroundColour, c.backgroundColour) << c.name;
        ExpectPart(layers.sprites, c.sprites, c.name);
        ExpectPart(layers.nametable, c.nametable, c.name);
    }
}

TEST(ChrExportLayers, PagePaletteOrderAndPart)
{
    const ImagePart whole{0, 0, 128, 128, 0, 0, 1};
    // The views stop at the zoom, so the rectangle keeps its default of 128x128 at 0, 0. Colour
    // index 16 is the first of the sprite half and lifts sub-palette 2 to 6. Scroll 32, 16 at zoom
    // 2 starts at 16, 8 and leaves 128 - 16 = 112 by 128 - 8 = 120 pixels. Scroll -8 shows 120
    // columns drawn from X 8.
    const struct {
        const char* name;
        ChrView view;
        int page;
        int subpalette;
        std::array<int, 2> flags;
        std::optional<ImagePart> part;
    } cases[] = {
        {"home view", {0, false, 3, 2, 0, 0, 1}, 0, 2, {0, -1}, whole},
        {"a sprite colour", {1, false, 16, 2, 0, 0, 1}, 1, 6, {1, -1}, whole},
        {"8x16 order", {1, true, 31, 3, 0, 0, 1}, 1, 7, {1, 9}, whole},
        {"page 2", {2, true, 0, 0, 0, 0, 1}, 2, 0, {6, 10}, whole},
        {"no such page takes page 2", {7, false, 0, 0, 0, 0, 1}, 2, 0, {6, -1}, whole},
        {"scrolled at zoom 2, drawn at scale 1 and cut at the edge", {0, false, 0, 0, 32, 16, 2}, 0, 0, {0, -1},
            ImagePart{16, 8, 112, 120, 0, 0, 1}},
        {"scrolled before the page", {0, false, 0, 0, -8, 0, 1}, 0, 0, {0, -1}, ImagePart{0, 0, 120, 128, 8, 0, 1}},
        {"scrolled past the page", {0, false, 0, 0, 128, 0, 1}, 0, 0, {0, -1}, std::nullopt},
    };
    for (const auto& c : cases) {
        const ChrLayers layers = ChrExportLayers(c.view);
        EXPECT_EQ(layers.page, c.page) << c.name;
        // Compared with the input, since the 8x16 setting is passed through unchanged.
        EXPECT_EQ(layers.tall, c.view.tall) << c.name;
        EXPECT_EQ(layers.subpalette, c.subpalette) << c.name;
        // The second flag is -1 unless the view is in 8x16 order.
        EXPECT_EQ(layers.flags, c.flags) << c.name;
        ExpectPart(layers.part, c.part, c.name);
    }
}

}  // namespace
