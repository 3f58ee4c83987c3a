// Sprite frames trimmed and laid on pages: where each trimmed part lands, what the page holds there,
// and the sizes the packer refuses.

#include "SpritePack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

namespace gamedata {
namespace {

// A clear width x height image with an opaque block whose pixels encode their own position.
SpriteImage Image(int width, int height, int left, int top, int blockWidth, int blockHeight)
{
    // The zero fill gives every pixel outside the block an alpha of 0, and a block of 0 x 0 leaves
    // the whole image clear. The cast keeps the size product in size_t rather than int.
    SpriteImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    for (int y = top; y < top + blockHeight; ++y) {
        for (int x = left; x < left + blockWidth; ++x) {
            // Rows are stored top down with four bytes a pixel: (5, 7) in an image 16 wide starts
            // at byte (7 * 16 + 5) * 4 = 468.
            uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            // The image width tells images of different widths apart once they share a page, where
            // position alone could match by chance.
            pixel[2] = static_cast<uint8_t>(width);
            pixel[3] = 255;
        }
    }
    return image;
}

SpriteSource Source(const char* name, std::vector<SpriteImage> frames)
{
    SpriteSource source;
    source.fields.name = name;
    source.frames = std::move(frames);
    return source;
}

// Skips the 16 header bytes in front of the pixels, so it suits only raw pages that hold their
// data. The coordinates are not checked.
const uint8_t* PagePixel(const TexturePage& page, int x, int y)
{
    return page.data->data() + 16 + (static_cast<size_t>(y) * page.width + x) * 4;
}

TEST(SpritePack, TrimmedFramesKeepTheirPlaceInsideTheFrame)
{
    const std::vector<SpriteSource> sprites = {
        Source("spr_a", {Image(16, 16, 5, 7, 6, 4), Image(16, 16, 0, 0, 16, 16)}),
        Source("spr_b", {Image(10, 20, 2, 3, 4, 12)}),
    };
    std::string error;
    const std::optional<SpriteLayout> layout = LayOutSprites(sprites, 64, error);
    ASSERT_TRUE(layout) << error;
    // An assertion rather than an expectation, because the next line indexes the first page.
    ASSERT_EQ(layout->pages.size(), 1u);
    const TexturePage& page = layout->pages[0];
    EXPECT_EQ(std::memcmp(page.data->data(), "RAW ", 4), 0);

    struct Expected {
        size_t sprite, frame;
        int16_t targetX, targetY, width, height, boundingWidth, boundingHeight;
    };
    // The two frames of sprite 0 and the one of sprite 1. The target position is the block's
    // corner in its own image, and the bounding size is the untrimmed image.
    const Expected cases[] = {{0, 0, 5, 7, 6, 4, 16, 16}, {0, 1, 0, 0, 16, 16, 16, 16}, {1, 0, 2, 3, 4, 12, 10, 20}};
    for (const Expected& c : cases) {
        const TexturePageEntry& entry = layout->entries[c.sprite][c.frame];
        EXPECT_EQ(entry.targetX, c.targetX);
        EXPECT_EQ(entry.targetY, c.targetY);
        EXPECT_EQ(entry.sourceWidth, c.width);
        EXPECT_EQ(entry.sourceHeight, c.height);
        EXPECT_EQ(entry.targetWidth, c.width);
        EXPECT_EQ(entry.boundingWidth, c.boundingWidth);
        EXPECT_EQ(entry.boundingHeight, c.boundingHeight);
        EXPECT_EQ(entry.texture, 0);
        // Every pixel of the part sits on the page at the entry's place.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint8_t* pixel = PagePixel(page, entry.sourceX + x, entry.sourceY + y);
                // The pixel still carries its position in the untrimmed image, so target plus
                // offset must match what the page holds; a part copied from the wrong corner fails
                // here.
                ASSERT_EQ(pixel[0], c.targetX + x);
                ASSERT_EQ(pixel[1], c.targetY + y);
                ASSERT_EQ(pixel[2], c.boundingWidth);
                ASSERT_EQ(pixel[3], 255);
            }
        }
    }
    // Tallest first on one shelf, two pixels apart.
    EXPECT_EQ(layout->entries[0][1].sourceX, 0);
    // The heights are 16, 12 and 4. The 16-wide part ends at 16, so the next starts at 18; that
    // one is 4 wide and ends at 22, so the last starts at 24.
    EXPECT_EQ(layout->entries[1][0].sourceX, 18);
    EXPECT_EQ(layout->entries[0][0].sourceX, 24);
}

TEST(SpritePack, FullShelvesAndPagesStartNewOnes)
{
    // On a page of 44, two frames take 20 + 2 + 20 = 42 across and the same down. A third in
    // either direction would start at 44, so four fill a page and the fifth opens another.
    std::vector<SpriteImage> frames(5, Image(20, 20, 0, 0, 20, 20));
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].pixels[0] = static_cast<uint8_t>(i);  // each a picture of its own, so each takes a place
    std::string error;
    const std::optional<SpriteLayout> layout = LayOutSprites(std::vector{Source("spr", frames)}, 44, error);
    ASSERT_TRUE(layout) << error;
    ASSERT_EQ(layout->pages.size(), 2u);
    const std::vector<TexturePageEntry>& entries = layout->entries[0];
    // Each row is the expected x, y and page number.
    const int16_t expected[5][3] = {{0, 0, 0}, {22, 0, 0}, {0, 22, 0}, {22, 22, 0}, {0, 0, 1}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].sourceX, expected[i][0]) << i;
        EXPECT_EQ(entries[i].sourceY, expected[i][1]) << i;
        EXPECT_EQ(entries[i].texture, expected[i][2]) << i;
    }
}

TEST(SpritePack, AFrameHeldAgainSharesThePlaceOfItsFirstShowing)
{
    const SpriteImage held = Image(8, 8, 1, 1, 6, 6);
    const SpriteImage other = Image(8, 8, 2, 2, 4, 4);
    std::string error;
    const std::optional<SpriteLayout> layout = LayOutSprites(
        std::vector{Source("spr_a", {held, held, other, held})}, 64, error);
    ASSERT_TRUE(layout) << error;
    // Compares position and page together, so equal coordinates on different pages do not count as
    // the same place.
    const auto place = [&](size_t sprite, size_t frame) {
        const TexturePageEntry& entry = layout->entries[sprite][frame];
        return std::tuple{entry.sourceX, entry.sourceY, entry.texture};
    };
    EXPECT_EQ(place(0, 1), place(0, 0));
    EXPECT_EQ(place(0, 3), place(0, 0));
    // Guards against the packer giving every frame one place, which would also satisfy the two
    // checks above.
    EXPECT_NE(place(0, 2), place(0, 0));
}

TEST(SpritePack, AClearFrameKeepsOnePixel)
{
    std::string error;
    // The 0 x 0 block means no pixel is opaque, so trimming has nothing to keep. The part still
    // needs a size of 1, while the bounding width stays 8.
    const std::optional<SpriteLayout> layout
        = LayOutSprites(std::vector{Source("spr", {Image(8, 8, 0, 0, 0, 0)})}, 16, error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->entries[0][0].sourceWidth, 1);
    EXPECT_EQ(layout->entries[0][0].boundingWidth, 8);
}

TEST(SpritePack, AMaskHasABitForEachOpaquePixel)
{
    // 10 x 3, opaque block at (7, 1) of 3 x 2: rows of two bytes, bits past the width clear.
    const std::vector<uint8_t> mask = SpriteMask(Image(10, 3, 7, 1, 3, 2));
    // The leftmost pixel is the highest bit. Pixel 7 is the last bit of the first byte, 0x01, and
    // pixels 8 and 9 are the top two of the second, 0xC0; row 0 is clear.
    EXPECT_EQ(mask, (std::vector<uint8_t>{0x00, 0x00, 0x01, 0xC0, 0x01, 0xC0}));
}

TEST(SpritePack, FramesThatCannotBeLaidOutAreRefusedByName)
{
    SpriteImage broken = Image(4, 4, 0, 0, 4, 4);
    // A 4 x 4 image needs 64 bytes; this one keeps its stated size with 63.
    broken.pixels.pop_back();
    struct Case {
        std::vector<SpriteImage> frames;
        const char* message;
    };
    // The page size is 32 below, so a 40-wide opaque frame cannot fit even after trimming.
    const Case cases[] = {
        {{Image(40, 4, 0, 0, 40, 4)}, "spr_x: frame 0 does not fit on a page"},
        {{Image(4, 4, 0, 0, 4, 4), Image(5, 4, 0, 0, 5, 4)}, "spr_x: frame 1 differs in size from frame 0"},
        {{broken}, "spr_x: frame 0 has no image of its size"},
    };
    for (const Case& c : cases) {
        // A new message and writer for each case, so nothing carries over from the one before.
        std::string error;
        GameDataWriter writer;
        EXPECT_FALSE(AddPackedSprites(writer, std::vector{Source("spr_x", c.frames)}, 32, false, error));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace gamedata
