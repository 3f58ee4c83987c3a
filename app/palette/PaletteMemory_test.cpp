// The palette scripts in the editor: palette memory in the document buffer, the active entry
// following the module's half, the shaders' colour table, the backdrop, and the register switches
// with their unsaved mark.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using PaletteScripts = AppHarness;
using Var = QorController::Var;

// Palette memory starts at byte 0 of the document buffer, so an entry number is also an index into
// these bytes.
std::vector<uint8_t> PaletteBytes() { return AppHarness::BufferBytes(g.buffer_dat_nes()); }

// A system palette in use whose colours tell their numbers apart.
void NumberedSystemPalette()
{
    krl::Value palette = krl::Value::Array();
    // Colour n is (n, 255 - n, 4n). The largest blue is 4 * 63 = 252, so each part fits a byte and
    // no two colours are equal.
    for (int colour = 0; colour < 64; ++colour)
        palette.SetAt(colour, krl::make_color_rgb(colour, 255 - colour, 4 * colour));
    g.set_nespalette(palette);
}

TEST_F(PaletteScripts, EntriesAreReadAndWrittenInTheDocument)
{
    ExpectCleanRun(RunInFrame([] {
        // 20 is a multiple of 4 and opens sub-palette 5, so the write must reach all eight openers
        // and the editor's background colour.
        krl::CallScript(SetIndexedColor, 20, 0x0F);
        std::vector<uint8_t> bytes = PaletteBytes();
        for (int entry = 0; entry < 32; entry += 4)
            EXPECT_EQ(bytes[static_cast<size_t>(entry)], 0x0F) << entry;
        EXPECT_EQ(g.bgcolor(), 0x0F);

        const std::vector<uint8_t> before = PaletteBytes();
        // 21 is an own colour of that sub-palette: one byte changes, and the background colour
        // stays.
        krl::CallScript(SetIndexedColor, 21, 0x2C);
        bytes = PaletteBytes();
        for (size_t entry = 0; entry < 32; ++entry)
            EXPECT_EQ(bytes[entry], entry == 21 ? 0x2C : before[entry]) << entry;
        EXPECT_EQ(g.bgcolor(), 0x0F);

        // No entry of palette memory: nothing is written, nothing read.
        const std::vector<uint8_t> whole = AppHarness::BufferBytes(g.buffer_dat_nes());
        // 32 and -4 are multiples of 4 too. Without the range check they could pass for openers
        // and change the shared colour.
        krl::CallScript(SetIndexedColor, 32, 0x01);
        krl::CallScript(SetIndexedColor, -4, 0x01);
        EXPECT_EQ(AppHarness::BufferBytes(g.buffer_dat_nes()), whole);
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(GetIndexedColor, 40)).Truthy());

        // The poke goes around SetIndexedColor to leave a byte above the last colour. Reading 0x40
        // gives 63, so the number is limited to the top and does not wrap to 0.
        krl::buffer_poke(g.buffer_dat_nes(), 9, buffer_u8, 0x40);
        EXPECT_EQ(krl::CallScript(GetIndexedColor, 9).Int(), 63);
        EXPECT_EQ(krl::CallScript(GetIndexedColor, 21).Int(), 0x2C);
    }));
}

TEST_F(PaletteScripts, TheActiveEntryFollowsTheModulesHalf)
{
    struct Case {
        // Module 2 moves entry 7 up by 16 to 23 and module 1 moves 23 down to 7. Modules 3 and 4
        // show both halves, so the active entry and the selection stay as they are.
        int module, active, expected;
    } cases[] = {{2, 7, 23}, {1, 23, 7}, {3, 23, 23}, {4, 7, 7}};
    ExpectCleanRun(RunInFrame([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.module);
            g.set_currentmodule(c.module);
            g.set_activecolindex(c.active);
            // Everything is selected first, so that a flag found off afterwards was cleared by the
            // call.
            for (int entry = 0; entry < 32; ++entry)
                krl::CallScript(PalSelectionSet, entry, true);
            krl::CallScript(UpdateActivecolorindex);
            EXPECT_EQ(g.activecolindex(), c.expected);
            const bool both = c.module == 3 || c.module == 4;
            // Index 16 lies on the seam between the halves: module 1 keeps it and module 2 clears
            // it, while 17 goes the other way.
            EXPECT_EQ(g.selectedcolindexes(16).Truthy(), both || c.module == 1);
            EXPECT_EQ(g.selectedcolindexes(17).Truthy(), both || c.module == 2);
            EXPECT_TRUE(g.selectedcolindexes(c.expected).Truthy());
        }
        // Entry 16 keeps its flag in the sprite half when it becomes the active entry.
        g.set_currentmodule(2);
        g.set_activecolindex(0);
        // Active entry 0 becomes 16. The clearing pass drops flag 16 and the last step of the
        // script sets it again; in the opposite order the active entry would end up unselected.
        krl::CallScript(UpdateActivecolorindex);
        EXPECT_TRUE(g.selectedcolindexes(16).Truthy());
    }));
}

TEST_F(PaletteScripts, TheColourTableTakesTheSystemPaletteInUse)
{
    ExpectCleanRun(RunInFrame([] {
        // This replaces the whole system palette, so it has to come before the two single colours
        // set below.
        NumberedSystemPalette();
        krl::CallScript(SetIndexedColor, 5, 0x30);
        // 0x7F is past the last colour and must take the colour of 0x3F.
        krl::buffer_poke(g.buffer_dat_nes(), 30, buffer_u8, 0x7F);
        g.set_nespalette(0x30, krl::make_color_rgb(255, 182, 138));
        g.set_nespalette(0x3F, krl::make_color_rgb(1, 2, 3));
        const krl::Value table = krl::CallScript(GetSubpalColors);
        ASSERT_EQ(table.ArrayLength(), 128);
        // The table holds four reals for each entry, so entry 5 starts at 20 with red 255 / 255,
        // then green and blue. 122 is the blue of entry 30: 30 * 4 + 2.
        EXPECT_DOUBLE_EQ(table[20].Real(), 1.0);
        EXPECT_DOUBLE_EQ(table[21].Real(), 182 / 255.0);
        EXPECT_DOUBLE_EQ(table[22].Real(), 138 / 255.0);
        EXPECT_DOUBLE_EQ(table[122].Real(), 3 / 255.0);
        // The fourth real of each entry is its alpha, 1 throughout, the shared background
        // included.
        for (int alpha = 3; alpha < 128; alpha += 4)
            EXPECT_EQ(table[alpha].Real(), 1) << alpha;
    }));
}

TEST_F(PaletteScripts, PanelPointsUseTheSelectedSubpalette)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_subpal(3);
        // With sub-palette 3 selected, the upper row gives its first entry in the background half,
        // 3 * 4 = 12, and the lower row the same place in the sprite half, 12 + 16 = 28. A point
        // off the colours gives -1.
        EXPECT_EQ(krl::CallScript(PaletteIndexGetClicked, 10, 20, 0).Int(), 28);
        EXPECT_EQ(krl::CallScript(PaletteIndexGetClicked, 10, 10, 0).Int(), 12);
        EXPECT_EQ(krl::CallScript(PaletteIndexGetClicked, 40, 33, 0).Int(), -1);
    }));
}

TEST_F(PaletteScripts, TheBackdropIsTheSharedColourOrARawAttributeColour)
{
    ExpectCleanRun(RunInFrame([] {
        NumberedSystemPalette();
        g.set_bgcolor(0x21);
        // The script leaves its draw colour set, so the test can read the choice from there
        // without looking at pixels. -1 and undefined both mean the shared colour; 0 is a real
        // attribute colour and must not be taken for a missing one.
        krl::CallScript(DrawBGColorRect, 0, 0, 1, 1, -1);
        EXPECT_EQ(krl::draw_get_colour().Int(), g.nespalette(0x21).Int());
        krl::CallScript(DrawBGColorRect, 0, 0, 1, 1, krl::Value());
        EXPECT_EQ(krl::draw_get_colour().Int(), g.nespalette(0x21).Int());
        krl::CallScript(DrawBGColorRect, 0, 0, 1, 1, 0);
        EXPECT_EQ(krl::draw_get_colour().Int(), g.rawattrcolors(0).Int());
    }));
}

TEST_F(PaletteScripts, FlagSwitchesStoreTruthValuesAndMarkTheDocument)
{
    ExpectCleanRun(RunInFrame([] {
        const auto check = [](auto command, krl::Variable<QorController> flag, bool tint) {
            // Starting from the number 1 shows that the switch stores a real truth value and does
            // not hand a number on.
            g.set_value(flag, krl::Value(1));  // as the register block gives it back
            g.set_qorunsaved(false);
            // All eleven flags are cleared so that any found set afterwards comes from this click.
            // A tint switch must mark every slot, the others none.
            for (int slot = 0; slot < 11; ++slot)
                g.set_surfneedsupdate(slot, false);
            krl::CallScript(command);
            EXPECT_TRUE(krl::is_bool(g.value(flag)).Truthy());
            EXPECT_FALSE(g.value(flag).Truthy());
            EXPECT_TRUE(g.qorunsaved());
            for (int slot = 0; slot < 11; ++slot)
                EXPECT_EQ(g.surfneedsupdate(slot).Truthy(), tint) << slot;
            // The second click must bring the flag back on, again as a truth value.
            krl::CallScript(command);
            EXPECT_TRUE(krl::is_bool(g.value(flag)).Truthy());
            EXPECT_TRUE(g.value(flag).Truthy());
        };
        check(BtDrawSprSwitch, Var::drawsprites, false);
        check(BtDrawBgSwitch, Var::drawbg, false);
        check(BtLeftColBgSwitch, Var::leftcolbg, false);
        check(BtLeftColSprSwitch, Var::leftcolspr, false);
        check(BtVramAddr, Var::vramaddr, false);
        check(BtPPUMaster, Var::ppumaster, false);
        check(BtGenNMI, Var::gennmi, false);
        check(BtGraymodeSwitch, Var::graymode, true);
        check(BtEmphRedSwitch, Var::emphred, true);
        check(BtEmphGreenSwitch, Var::emphgreen, true);
        check(BtEmphBlueSwitch, Var::emphblue, true);
    }));
}

TEST_F(PaletteScripts, TheNametableAddressCountsThroughFourAndLogsEachClick)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_basenamadrL(0);
        g.set_basenamadrH(0);
        g.set_qorunsaved(false);
        // The pair counts as a two-bit number, low bit first: 1, 2, 3, then back to 0.
        const std::pair<int, int> expected[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
        for (const auto& [low, high] : expected) {
            krl::CallScript(BtNamAddr);
            EXPECT_EQ(krl::IsTrue(g.basenamadrL()), low == 1);
            EXPECT_EQ(krl::IsTrue(g.basenamadrH()), high == 1);
        }
        EXPECT_TRUE(g.qorunsaved());
    }));
    const std::string output = Output();
    int clicked = 0;
    int done = 0;
    // Stepping at past each match is what ends the loop; searching again from the same place would
    // find the same word forever.
    for (size_t at = 0; (at = output.find("clicked", at)) != std::string::npos; ++at)
        ++clicked;
    for (size_t at = 0; (at = output.find(": done", at)) != std::string::npos; ++at)
        ++done;
    EXPECT_EQ(clicked, 4);
    EXPECT_EQ(done, 4);
}

}  // namespace
