// CBitmap32: conversions with the background passes, bounds, rectangles and resizing.

#include "Files/Graphics/Graphics_Bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Platform/TBitmap.h"

namespace {

// The passes compare the low 24 bits, so what matters in these words is that their colours differ
// and that their alpha is 255.
constexpr uint32_t MAGENTA = 0xFFFF00FFu;
constexpr uint32_t RED = 0xFF0000FFu;
constexpr uint32_t GREEN = 0xFF00FF00u;

// A 32-bit TBitmap of the words, row by row.
std::unique_ptr<TBitmap> Source(int width, int height, const std::vector<uint32_t>& words)
{
    // The format is not set here: the tests rely on TBitmap_Create giving a 32-bit bitmap. The
    // list must hold width * height words, as its length decides how much is copied.
    std::unique_ptr<TBitmap> bitmap(TBitmap_Create());
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    std::memcpy(bitmap->Lock(0, nullptr, nullptr), words.data(), words.size() * 4);
    return bitmap;
}

std::vector<uint32_t> Words(const CBitmap32& bitmap)
{
    // The two pointers select the vector's range constructor, so this is a copy that outlives
    // later changes to the bitmap.
    return {bitmap.GetPixels(), bitmap.GetPixels() + bitmap.GetWidth() * bitmap.GetHeight()};
}

TEST(Bitmap32, MagentaKeyIsRemovedFilledAndSmoothed)
{
    // The key is the first pixel of the last row.
    const auto source = Source(2, 2, {RED, MAGENTA, MAGENTA, GREEN});
    std::unique_ptr<CBitmap32> removed(CBitmap32::CreateFromBitmap32(source.get(), true, false));
    // Each takes its first opaque neighbour: left, right, the row above, the row below.
    EXPECT_EQ(Words(*removed), (std::vector<uint32_t>{RED, RED & 0xFFFFFF, GREEN & 0xFFFFFF, GREEN}));

    // Pixel 0 touches the transparent pixels on its right and below it, so its alpha is 255 - 32 -
    // 32 = 191.
    std::unique_ptr<CBitmap32> smoothed(CBitmap32::CreateFromBitmap32(source.get(), true, true));
    EXPECT_EQ(smoothed->GetPixels()[0] >> 24, 191u) << "next to two transparent pixels";
    EXPECT_EQ(smoothed->GetPixels()[1] >> 24, 0u);

    std::unique_ptr<CBitmap32> unsmoothed(CBitmap32::CreateFromBitmap32(source.get(), false, true));
    EXPECT_EQ(Words(*unsmoothed), (std::vector<uint32_t>{RED, MAGENTA, MAGENTA, GREEN})) << "smooth needs removeBack";
}

TEST(Bitmap32, GeneralConversionMakesOpaqueAndThe32BitOneKeepsAlpha)
{
    // An alpha of 0 in the source tells the two conversions apart: one overwrites it with 255, the
    // other keeps it.
    const auto source = Source(1, 1, {0x00123456u});
    std::unique_ptr<CBitmap32> general(CBitmap32::CreateFromBitmap(source.get(), false, false));
    EXPECT_EQ(Words(*general), std::vector<uint32_t>{0xFF123456u});
    std::unique_ptr<CBitmap32> kept(CBitmap32::CreateFromBitmap32(source.get(), false, false));
    EXPECT_EQ(Words(*kept), std::vector<uint32_t>{0x00123456u});
    // Switching the same source to 24-bit shows that the 32-bit conversion refuses by format,
    // although pixels were there before.
    source->SetFormat(BITMAP_FORMAT_24);
    std::unique_ptr<CBitmap32> refused(CBitmap32::CreateFromBitmap32(source.get(), false, false));
    EXPECT_FALSE(refused->IsValid());
    std::unique_ptr<CBitmap32> none(CBitmap32::CreateFromBitmap(nullptr, false, false));
    EXPECT_FALSE(none->IsValid());
}

TEST(Bitmap32, ResizeKeepsNearestSourcePixels)
{
    // Each word carries its own index, so the result shows which pixels were read: columns 0 and 2
    // of rows 0 and 2, which are 0, 2, 8 and 10.
    std::vector<uint32_t> words(16);
    for (uint32_t i = 0; i < 16; ++i)
        words[i] = 0xFF000000u | i;
    const auto source = Source(4, 4, words);
    std::unique_ptr<CBitmap32> bitmap(CBitmap32::CreateFromBitmap32(source.get(), false, false));
    bitmap->Resize(2, 2);
    EXPECT_EQ(Words(*bitmap), (std::vector<uint32_t>{words[0], words[2], words[8], words[10]}));
    EXPECT_EQ(bitmap->GetByteSize(), 16);
}

TEST(Bitmap32, BoundsRectanglesFillAndMask)
{
    std::unique_ptr<CBitmap32> clear(CBitmap32::CreateFilled(10, 8, 0));
    // CreateFilled makes opaque words even for colour 0, so the 10 x 8 = 80 words are cleared by
    // hand to leave no opaque pixel.
    std::fill(clear->GetPixels(), clear->GetPixels() + 80, 0u);
    float* bounds = clear->GetOpaqueBounds();
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{9, 7, 0, 0}));
    MEM_FREE(bounds);
    CBitmap32 invalid;
    bounds = invalid.GetOpaqueBounds();
    EXPECT_EQ(std::vector<float>(bounds, bounds + 4), (std::vector<float>{0, 0, 0, 0}));
    MEM_FREE(bounds);

    std::unique_ptr<CBitmap32> red(CBitmap32::CreateFilled(0, 0, 255));
    EXPECT_EQ(Words(*red), std::vector<uint32_t>{0xFFFF0000u});
    // One column too far: 1 + 10 exceeds the width of 10.
    std::unique_ptr<CBitmap32> past(CBitmap32::CreateFromRect(*clear, 1, 0, 10, 1));
    EXPECT_FALSE(past->IsValid());
    // The last pixel still fits, as 9 + 1 = 10 and 7 + 1 = 8 equal the size.
    std::unique_ptr<CBitmap32> inside(CBitmap32::CreateFromRect(*clear, 9, 7, 1, 1));
    EXPECT_TRUE(inside->IsValid());

    // The grey of 0x303030 is 0x30, below the red pixel's 0xFF, so the mask decides; byte 3 of the
    // converted pixel is that alpha.
    std::unique_ptr<CBitmap32> mask(CBitmap32::CreateFilled(1, 1, 0x303030));
    red->ClampAlphaToMask(mask.get());
    EXPECT_EQ(Words(*red), std::vector<uint32_t>{0x30FF0000u});
    std::unique_ptr<TBitmap> back(red->CreateTBitmap());
    EXPECT_EQ(back->GetFormat(), BITMAP_FORMAT_32);
    EXPECT_EQ(back->Pixels()[3], 0x30);
}

}  // namespace
