// PPU and OAM dumps: the layouts by size, the palette rule, the registers as far as a dump holds
// them, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Commands.h"
#include "formats/FormatFixtures.h"
#include "formats/Formats.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using namespace qor::formats::fixtures;
using Dumps = AppHarness;

// The fill for the four document buffers, from which a test can tell what a load left alone.
constexpr uint8_t BEFORE = 0xEE;

// A repeatable dump of any size. The i / 256 term makes neighbouring 256-byte blocks differ, since
// 13 * 256 is a multiple of 256: byte 0 is 0 and byte 256 is 1. A block read from the wrong offset
// therefore does not match.
Bytes Dump(int size)
{
    Bytes bytes(static_cast<size_t>(size));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>((i * 13 + i / 256) % 256);
    const Bytes registers = {0x08, 0x10, 33, 44};
    // The registers follow the OAM bytes in the order control, mask, scroll x, scroll y, as far as
    // the size reaches: a dump of 16642 bytes gets 0x08 and 0x10 but no scroll.
    for (size_t i = 0; i < registers.size() && 16640 + i < bytes.size(); ++i)
        bytes[16640 + i] = registers[i];
    return bytes;
}

void Fill(const krl::Value& buffer, uint8_t value)
{
    krl::BufferBytes bytes = krl::bytes(buffer);
    for (int i = 0; i < bytes.Size(); ++i)
        bytes[i] = value;
}

// The register values here differ from those Dump writes (0 and 0x08, 0x1E and 0x10, 5 and 33, 6
// and 44), so each check can tell a loaded register from an untouched one.
void FillDocument()
{
    Fill(g.buffer_chr_nes(), BEFORE);
    Fill(g.buffer_nam_nes(), BEFORE);
    Fill(g.buffer_oam_nes(), BEFORE);
    Fill(g.buffer_dat_nes(), BEFORE);
    g.set_reg_ppuctrl(0);
    g.set_reg_ppumask(0x1E);
    g.set_ppu_scrollx(5);
    g.set_ppu_scrolly(6);
    g.set_viewx(5);
    g.set_viewy(6);
    g.set_drawsprites(true);
}

// The range must lie within the bytes; it is not checked.
Bytes Slice(const Bytes& bytes, size_t from, size_t count)
{
    return {
        bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// The palette as the editor stores a dump's: colours past the last NES colour become 63, and every
// sub-palette's first entry is the first one's.
Bytes WithPaletteRule(Bytes palette)
{
    // Capping comes first, so the entry copied below is already capped: a first byte of 133
    // becomes 63, and so do entries 4, 8 and on to 28.
    for (uint8_t& colour : palette)
        colour = std::min<uint8_t>(colour, 63);
    for (size_t i = 4; i < palette.size(); i += 4)
        palette[i] = palette[0];
    return palette;
}

TEST_F(Dumps, PpuDumpsLoadTheirLayoutBySize)
{
    enum Layout { PPUMEM, PPU, PPUOAM };
    // From 16640 to 16644 bytes each further byte adds one register, and 16645 and 16646 add
    // nothing more. At 16647 the layout is the plain PPU one again, which leaves OAM and registers
    // alone.
    const struct {
        int size;
        Layout layout;
    } cases[] = {{12576, PPUMEM}, {16384, PPU}, {16640, PPUOAM}, {16641, PPUOAM}, {16642, PPUOAM}, {16643, PPUOAM},
        {16644, PPUOAM}, {16645, PPUOAM}, {16646, PPUOAM}, {16647, PPU}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes dump = Dump(c.size);
        WriteFile(root + "/save/dump.bin", AsText(dump));
        ExpectCleanRun(RunInFrame([&] {
            FillDocument();
            krl::CallScript(LoadPPUDumpFile, "dump.bin");
            // The PPUMEM layout is packed: 8192 bytes of CHR, 4096 of nametables, 256 of OAM from
            // 12288 and 32 of palette from 12544, 12576 in all. The other layouts keep the PPU's
            // own addresses.
            const size_t nametables = c.layout == PPUMEM ? 8192 : 0x2000;
            const size_t palette = c.layout == PPUMEM ? 12544 : 0x3F00;
            Bytes chr = Slice(dump, 0, 8192);
            // A dump holds two CHR pages of 4096 bytes; the editor's third page must stay as it
            // was.
            chr.insert(chr.end(), 4096, BEFORE);
            EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
            EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), Slice(dump, nametables, 4096));
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), WithPaletteRule(Slice(dump, palette, 32)));
            // Dump gives 49 at 12544 and 63 at 0x3F00, so the cap does not change this byte here;
            // a larger first byte has its own test below.
            EXPECT_EQ(g.bgcolor(), std::min<uint8_t>(dump[palette], 63));
            const Bytes oam = c.layout == PPUMEM ? Slice(dump, 12288, 256)
                : c.layout == PPUOAM             ? Slice(dump, 16384, 256)
                                                 : Bytes(256, BEFORE);
            EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), oam);
            // A register changes only if the dump reaches its byte: 16641 bytes set the control
            // register, and the mask keeps 0x1E until 16642.
            EXPECT_EQ(g.reg_ppuctrl(), c.layout == PPUOAM && c.size > 16640 ? 0x08 : 0);
            EXPECT_EQ(g.reg_ppumask(), c.layout == PPUOAM && c.size > 16641 ? 0x10 : 0x1E);
            EXPECT_EQ(g.ppu_scrollx(), c.layout == PPUOAM && c.size > 16642 ? 33 : 5);
            EXPECT_EQ(g.ppu_scrolly(), c.layout == PPUOAM && c.size > 16643 ? 44 : 6);
            // With both scroll bytes present, the view and the sprite offset must follow the
            // scroll.
            if (c.layout == PPUOAM && c.size > 16643) {
                EXPECT_EQ(g.viewx(), 33);
                EXPECT_EQ(g.viewy(), 44);
                EXPECT_EQ(g.spr_scroll_offsetx(), 33);
                EXPECT_EQ(g.spr_scroll_offsety(), 44);
            }
            // "ppu" hides the sprites; "ppuoam" shows them as the mask's bit 4 says.
            EXPECT_EQ(g.drawsprites() > 0.5, c.layout != PPU);
            EXPECT_EQ(g.active_chr(), g.bgbank());
        }));
    }
}

// A dump whose first palette byte is past the 64 NES colours: the shared colour is kept as 63, and
// the modules that draw it draw it.
TEST_F(Dumps, APaletteByteFromOutsideTheColoursIsCappedAndDrawn)
{
    Bytes dump = Dump(16384);
    dump[0x3F00] = 133;
    // 0x40 is 64, the first value past the last colour, while 133 is far past it.
    dump[0x3F01] = 0x40;
    WriteFile(root + "/save/dump.bin", AsText(dump));
    SetDrawn(true);
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            krl::CallScript(LoadPPUDumpFile, "dump.bin");
            EXPECT_EQ(g.bgcolor(), 63);
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes())[0], 63);
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes())[1], 63);
            // A register block from elsewhere may still hold one.
            g.set_bgcolor(133);
            krl::CallScript(BtScrModulePrev);
        }
        // The frames after the import are the ones in which the out-of-range colour set above gets
        // drawn.
        return frame < 4;
    }));
}

TEST_F(Dumps, SizesOfNoLayoutAreRefusedWithTheWarning)
{
    // Mostly sizes one byte off a layout: around 12576, around 16384, and 16639, just short of a
    // full OAM block.
    for (const int size : {0, 12575, 12577, 16000, 16383, 16385, 16639}) {
        SCOPED_TRACE(size);
        WriteFile(root + "/save/dump.bin", AsText(Dump(size)));
        ExpectCleanRun(RunInFrame([&] {
            FillDocument();
            krl::CallScript(LoadPPUDumpFile, "dump.bin");
            EXPECT_EQ(g.warning_txt(),
                "Error: File is " + std::to_string(size) + " bytes long.\r\n\t\tIt must be at least 16384 bytes big.");
            // The refusal must come before anything is stored, so all four buffers still hold the
            // fill.
            for (const double buffer : {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_oam_nes(), g.buffer_dat_nes()})
                EXPECT_EQ(BufferBytes(buffer), Bytes(BufferBytes(buffer).size(), BEFORE));
            EXPECT_TRUE(g.drawsprites() > 0.5);
        }));
    }
}

// An entry is four bytes, so 10 bytes give two entries and the last two bytes are dropped; 300
// bytes are cut to the 256 that OAM holds. On the NES a sprite with a Y of 255 is off the screen,
// so the filled entries show nothing.
TEST_F(Dumps, OamDumpsTakeWholeEntriesAndFillTheRestWith255)
{
    const struct {
        int size;
        int taken;
    } cases[] = {{4, 4}, {10, 8}, {256, 256}, {300, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const Bytes dump = Dump(c.size);
        WriteFile(root + "/save/oam.bin", AsText(dump));
        ExpectCleanRun(RunInFrame([&] {
            FillDocument();
            krl::CallScript(LoadOAMDumpFile, "oam.bin");
            Bytes expected = Slice(dump, 0, static_cast<size_t>(c.taken));
            expected.resize(256, 255);
            EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), expected);
        }));
    }
}

TEST_F(Dumps, AnOamDumpWithoutOneWholeEntryIsRefused)
{
    // Three bytes are one short of an entry.
    for (const int size : {0, 3}) {
        SCOPED_TRACE(size);
        WriteFile(root + "/save/oam.bin", AsText(Dump(size)));
        ExpectCleanRun(RunInFrame([&] {
            FillDocument();
            krl::CallScript(LoadOAMDumpFile, "oam.bin");
            EXPECT_EQ(g.warning_txt(),
                "Error: File is " + std::to_string(size) + " bytes long.\r\n\t\tIt must be at least 4 bytes big.");
            EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Bytes(256, BEFORE));
        }));
    }
}

TEST_F(Dumps, TheOamExportIsThe256Bytes)
{
    const Bytes oam = Dump(256);
    ExpectCleanRun(RunInFrame([&] {
        // Written straight into the buffer, so the export is compared with exactly these bytes.
        krl::BufferBytes sprites = krl::bytes(g.buffer_oam_nes());
        for (int i = 0; i < 256; ++i)
            sprites[i] = oam[i];
        krl::CallScript(SaveOamFile, "oam.bin");
    }));
    EXPECT_EQ(AsBytes(SaveFile("oam.bin")), oam);
}

TEST_F(Dumps, AMissingDumpChangesNothing)
{
    ExpectCleanRun(RunInFrame([] {
        FillDocument();
        // Emptied first so that the check below proves no warning was given: a missing file,
        // unlike one of a wrong size, must leave the text empty.
        g.set_warning_txt("");
        krl::CallScript(LoadPPUDumpFile, "missing.bin");
        krl::CallScript(LoadOAMDumpFile, "missing.bin");
        EXPECT_EQ(g.warning_txt(), "");
        EXPECT_EQ(BufferBytes(g.buffer_oam_nes()), Bytes(256, BEFORE));
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), Bytes(BufferBytes(g.buffer_chr_nes()).size(), BEFORE));
    }));
}

}  // namespace
