// The two CHR forms and the pixel look-up: bit order, red bytes off the grey levels, page bounds
// and the 8x16 view order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chr/Chr.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using ChrPixels = AppHarness;

constexpr int PAGE_BYTES = 4096;

void ClearPage(int page)
{
    krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
    for (int at = 0; at < PAGE_BYTES; ++at)
        chr[page * PAGE_BYTES + at] = 0;
}

uint8_t RedAt(double image, int x, int y) { return krl::bytes(static_cast<int>(image))[(y * 128 + x) * 4]; }

TEST_F(ChrPixels, PlaneBytesGiveTheirValuesInBitOrder)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            int tile;
            uint8_t plane0;
            uint8_t plane1;
            std::vector<int> greys;  // pixel columns 0-7 of the tile's top row
        };
        const Case cases[] = {
            {0, 0x80, 0x80, {180, 0, 0, 0, 0, 0, 0, 0}},
            {1, 0xFF, 0x00, {50, 50, 50, 50, 50, 50, 50, 50}},
            {2, 0x00, 0xFF, {100, 100, 100, 100, 100, 100, 100, 100}},
            {17, 0x01, 0x00, {0, 0, 0, 0, 0, 0, 0, 50}},
        };
        ClearPage(0);
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (const Case& c : cases) {
            chr[c.tile * 16] = c.plane0;
            chr[c.tile * 16 + 8] = c.plane1;
        }
        krl::CallScript(PrerenderChr, 0);
        for (const Case& c : cases) {
            const int x = (c.tile % 16) * 8;
            const int y = (c.tile / 16) * 8;
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(RedAt(g.buffer_chr0_rgba(), x + column, y), c.greys[column]) << c.tile << " " << column;
            // The rest of the tile is value 0.
            for (int row = 1; row < 8; ++row)
                EXPECT_EQ(RedAt(g.buffer_chr0_rgba(), x, y + row), 0) << c.tile;
        }
        // Tile 17 starts at raw byte 272 and its top-left pixel at working byte 4,128.
        EXPECT_EQ(krl::bytes(g.buffer_chr0_rgba())[4128 + 7 * 4], 50);
        EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 0, 0, 0).Real(), 3);
        EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 0, 1, 0).Real(), 0);
    }));
}

TEST_F(ChrPixels, RedBytesOffTheGreyLevels)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            uint8_t red;
            int rawValue;    // what the conversion back takes
            int shownValue;  // what the look-up returns
        };
        const Case cases[] = {{0, 0, 0}, {50, 1, 1}, {100, 2, 2}, {180, 3, 3}, {37, 1, 0}, {51, 3, 0}};
        for (const Case& c : cases) {
            krl::BufferBytes image = krl::bytes(g.buffer_chr1_rgba());
            image[0] = c.red;
            krl::CallScript(ChrRenderToRaw, 1);
            const krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
            const int value = (chr[PAGE_BYTES] >> 7 & 1) | (chr[PAGE_BYTES + 8] >> 7 & 1) << 1;
            EXPECT_EQ(value, c.rawValue) << int(c.red);
            EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 1, 0, 0).Real(), c.shownValue) << int(c.red);
        }
    }));
    EXPECT_NE(Output().find("Error getting chr tile pixel col. Returning color 0 as default. chrpage:, 1, xx:, 0, yy:, "
                            "0, red:, 37, srcbuff:"),
        std::string::npos);
}

TEST_F(ChrPixels, ConversionsStayOnTheirPage)
{
    ExpectCleanRun(RunInFrame([] {
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (int at = 0; at < chr.Size(); ++at)
            chr[at] = static_cast<uint8_t>(at * 7 + at / 256);
        const std::vector<uint8_t> before = AppHarness::BufferBytes(g.buffer_chr_nes());
        // Page 2 round trip rewrites only bytes 8,192-12,287, each to what it was.
        krl::CallScript(PrerenderChr, 2);
        krl::CallScript(ChrRenderToRaw, 2);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr_nes()), before);
        // Scribbling on page 2's working copy changes page 2 only.
        krl::bytes(g.buffer_chr2_rgba())[0] = 180;
        krl::CallScript(ChrRenderToRaw, 2);
        const std::vector<uint8_t> after = AppHarness::BufferBytes(g.buffer_chr_nes());
        for (int at = 0; at < 2 * PAGE_BYTES; ++at)
            ASSERT_EQ(after[at], before[at]) << at;
        EXPECT_EQ(after[2 * PAGE_BYTES] & 0x80, 0x80);

        const std::vector<uint8_t> image = AppHarness::BufferBytes(g.buffer_chr0_rgba());
        krl::CallScript(PrerenderChr, 3);
        krl::CallScript(ChrRenderToRaw, 3);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr_nes()), after);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr0_rgba()), image);
    }));
    EXPECT_NE(Output().find("error trying to prerender a bogus bank number: , 3"), std::string::npos);
    EXPECT_NE(Output().find("error trying to render a bogus bank number CHR to RAW. bank: , 3"), std::string::npos);
}

TEST_F(ChrPixels, ViewPixelsInBothOrders)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            bool pairs;  // 8x16 sprites in a sprite module
            double x, y;
            double offset;
        };
        const Case cases[] = {
            {false, 0, 0, 0}, {false, 127, 127, 65532}, {false, 8, 8, 4128},
            {true, 8, 0, 64},     // view cell 1 shows tile 2
            {true, 0, 8, 32},     // view cell 16 shows tile 1
            {true, 9, 10, 1124},  // view cell 17 shows tile 3, at (24, 0): pixel (1, 2) of it
        };
        for (const Case& c : cases) {
            g.set_spr8x16mode(c.pairs);
            g.set_currentmodule(c.pairs ? 3 : 1);
            EXPECT_EQ(krl::CallScript(GetRGBAOffset, c.x, c.y).Real(), c.offset) << c.x << "," << c.y;
        }
        // 8x16 sprites outside the sprite modules keep the 8x8 order.
        g.set_spr8x16mode(true);
        g.set_currentmodule(1);
        EXPECT_EQ(krl::CallScript(GetRGBAOffset, 8, 0).Real(), 32);
    }));
}

TEST_F(ChrPixels, TheLookUpFollowsTheViewOrder)
{
    ExpectCleanRun(RunInFrame([] {
        ClearPage(0);
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        chr[1 * 16] = 0x80;  // tile 1: value 1 at its top-left pixel
        krl::CallScript(PrerenderChr, 0);
        g.set_spr8x16mode(true);
        g.set_currentmodule(2);
        EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 0, 0, 8).Real(), 1);
        EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 0, 8, 0).Real(), 0);
        g.set_currentmodule(4);
        EXPECT_EQ(krl::CallScript(GetChrTilePixelColor, 0, 8, 0).Real(), 1);
    }));
}

}  // namespace
