// The document as start-up lays it out: buffer sizes, the grey codes of the working copies, the
// default system palette and the canvas rule.

#include <gtest/gtest.h>

#include <vector>

#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using DocumentBuffers = AppHarness;

TEST_F(DocumentBuffers, EveryBufferHasItsSize)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            int buffer;
            int size;
        };
        const Case cases[] = {{g.buffer_chr_nes(), 12288}, {g.buffer_nam_nes(), 4096}, {g.buffer_dat_nes(), 32},
            {g.buffer_oam_nes(), 256}, {g.buffer_reg_nes(), 32}, {g.buffer_ppu_nes(), 16384},
            {g.buffer_chr2_nes(), 4096}, {g.buffer_chr0_rgba(), 65536}, {g.buffer_chr1_rgba(), 65536},
            {g.buffer_chr2_rgba(), 65536}, {g.buffer_4nams_rgba(), 983040}, {g.buffer_mmc5exram(), 1024}};
        for (const Case& c : cases)
            EXPECT_EQ(krl::buffer_get_size(c.buffer).Int(), c.size) << c.buffer;
        // A write past the end of a fixed buffer is refused.
        const std::vector<uint8_t> oam = BufferBytes(g.buffer_oam_nes());
        krl::buffer_seek(g.buffer_oam_nes(), buffer_seek_start, 256);
        krl::buffer_write(g.buffer_oam_nes(), buffer_u8, 7);
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), oam);
        EXPECT_EQ(krl::buffer_get_size(g.buffer_oam_nes()).Int(), 256);
    }));
}

// A text into a buffer: the low byte of each character's code, no terminator, a growable buffer
// extended to hold it and a fixed one cut at its end.
TEST_F(DocumentBuffers, TextIntoABuffer)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value grow = krl::buffer_create(2, buffer_grow, 1);
        krl::CallScript(str2buffer, grow, 1, "A\u00e9\u0142");
        EXPECT_EQ(BufferBytes(grow), (std::vector<uint8_t>{0, 'A', 0xE9, 0x42}));
        const krl::Value fixed = krl::buffer_create(3, buffer_fixed, 1);
        krl::CallScript(str2buffer, fixed, 1, "xyz");
        EXPECT_EQ(BufferBytes(fixed), (std::vector<uint8_t>{0, 'x', 'y'}));
        krl::buffer_delete(grow);
        krl::buffer_delete(fixed);
    }));
}

TEST_F(DocumentBuffers, GreyLevelsAndTheDefaultSystemPalette)
{
    ExpectCleanRun(RunInFrame([] {
        // Level of value v in set k: the grey of the base level plus 10 k.
        const auto grey = [](int level) { return level + 256 * level + 65536 * level; };
        EXPECT_EQ(g.rawattrcolors(0).Real(), 0);
        EXPECT_EQ(g.rawattrcolors(3).Real(), grey(180));
        EXPECT_EQ(g.rawattrcolors(5).Real(), grey(60));
        EXPECT_EQ(g.rawattrcolors(15).Real(), grey(210));
        EXPECT_EQ(g.nespalettefile(0x0D).Real(), 0);
        EXPECT_EQ(g.nespalettefile(0x30).Real(), 0xFFFFFF);
        // #0058DE in the engine's order: red low.
        EXPECT_EQ(g.nespalettefile(0x11).Real(), 0x00 + 256 * 0x58 + 65536 * 0xDE);
        for (int entry = 0; entry < 32; entry += 4)
            EXPECT_EQ(g.defaultpal(entry).Real(), 0x0F) << entry;
    }));
}

TEST_F(DocumentBuffers, TheCanvasFollowsTheScaleOnlyForKnownScales)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            double scale;
            double width, height;
        };
        // Each case starts from the canvas the one before left.
        const Case cases[] = {{2, 384, 360}, {4, 384, 360}, {1, 768, 720}, {3, 256, 240}, {2.5, 256, 240}};
        for (const Case& c : cases) {
            g.set_scale(c.scale);
            krl::CallScript(SetAddresses);
            EXPECT_EQ(g.canvaswid(), c.width) << c.scale;
            EXPECT_EQ(g.canvashei(), c.height) << c.scale;
        }
        EXPECT_EQ(g.ppu_addr_chr2(), g.ppu_addr_nam0());
    }));
}

}  // namespace
