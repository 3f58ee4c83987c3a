// TBitmap blocks, strides and copies; BitmapLoader's copies.

#include "Files/Platform/TBitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(TBitmap, LockMakesAZeroBlockOfStrideTimesHeightAfterTheHeader)
{
    std::unique_ptr<TBitmap> bitmap(TBitmap_Create());
    EXPECT_EQ(bitmap->ChangeCount(), -1);
    bitmap->SetFormat(BITMAP_FORMAT_32);
    bitmap->SetWidth(10);
    bitmap->SetHeight(5);
    uint8_t* row = nullptr;
    int stride = 0;
    // The row pointer is the base plus index times stride: ten pixels of four bytes give a stride
    // of 40, so row 2 starts 80 bytes in.
    uint8_t* base = bitmap->Lock(2, &row, &stride);
    EXPECT_EQ(row, base + 80);
    EXPECT_EQ(stride, 40);
    // 200 bytes of pixels (40 * 5) follow a 52-byte header.
    EXPECT_EQ(bitmap->BlockSize(), 252);
    EXPECT_EQ(bitmap->ChangeCount(), 2);
    EXPECT_EQ(bitmap->Lock(0, nullptr, nullptr), base) << "a second lock keeps the block";
}

TEST(TBitmap, StridesByFormat)
{
    struct Case {
        int format, width, stride;
    };
    // Strides are whole bytes, rounded down and not padded: nine pixels at format 1 take 9 / 8 = 1
    // byte, and at format 6 they take 27. Format 0 measures the same as format 7.
    for (const Case& c : {Case{1, 9, 1}, Case{2, 9, 4}, Case{3, 9, 9}, Case{4, 9, 18}, Case{5, 9, 18}, Case{6, 9, 27},
             Case{7, 9, 36}, Case{0, 9, 36}})
        EXPECT_EQ(TBitmap_StrideFor(c.format, c.width), c.stride) << c.format;
}

TEST(TBitmap, AssignCopiesTheBlockAndTakesTheHeader)
{
    const std::vector<uint8_t> pixels(3 * 2 * 4, 7);
    std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(pixels.data(), 3, 2));
    std::unique_ptr<TBitmap> source(loader->CreateBitmap(0));
    ASSERT_NE(source, nullptr);
    source->SetFormat(3);  // the header's bit count decides, not this field
    TBitmap copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.GetFormat(), BITMAP_FORMAT_32);
    // Packs both dimensions into one number, so 3 by 2 reads as 32.
    EXPECT_EQ(copy.GetWidth() * 10 + copy.GetHeight(), 32);
    EXPECT_NE(copy.Block(), source->Block());
    // Index 23 is the last of the 3 * 2 * 4 = 24 bytes, so the copy reached the end of the block.
    EXPECT_EQ(copy.Pixels()[23], 7);

    TBitmap empty;
    empty.SetWidth(4);
    empty.SetHeight(6);
    // A source without a block makes the target drop the one it had, and the size then comes from
    // the source's fields.
    copy.Assign(empty);
    EXPECT_EQ(copy.Block(), nullptr);
    EXPECT_EQ(copy.GetWidth() * 10 + copy.GetHeight(), 46);
}

TEST(BitmapLoader, HandsOutIndependentCopiesOfItsOneImage)
{
    const std::vector<uint8_t> pixels = {1, 2, 3, 4};
    std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(pixels.data(), 1, 1));
    EXPECT_FALSE(loader->HasFrames());
    EXPECT_EQ(loader->GetImageCount(), 1);
    EXPECT_EQ(loader->CreateBitmap(1), nullptr);
    std::unique_ptr<TBitmap> first(loader->CreateBitmap(0));
    std::unique_ptr<TBitmap> second(loader->CreateBitmap(0));
    EXPECT_NE(first->Block(), second->Block());
    // The 52-byte header plus one four-byte pixel.
    EXPECT_EQ(first->BlockSize(), 56);
    EXPECT_EQ(std::vector<uint8_t>(first->Pixels(), first->Pixels() + 4), pixels);
}
