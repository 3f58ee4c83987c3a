// The panel's and the grid's input in the editor: the pointer is kept still and the panel is moved
// under it, so each case puts a known cell beneath the pointer.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "palette/Palette.h"
#include "base/Controller.h"

namespace {

using PaletteStepScripts = AppHarness;

// The bytes come back by value, so a result taken before a step still holds the old palette to
// compare with afterwards.
std::vector<uint8_t> PaletteBytes() { return AppHarness::BufferBytes(g.buffer_dat_nes()); }

// PaletteStep reads these three globals into its Buttons as it starts, so they must be set before
// each call. A click takes two steps: pressed and held together, then released alone.
void LeftButton(bool pressed, bool held, bool released)
{
    krl::SetGlobal<"MouseCheckPressL">(pressed);
    krl::SetGlobal<"MouseCheckL">(held);
    krl::SetGlobal<"MouseCheckReleaseL">(released);
}

// The panel's corner placed so the pointer lies at (px, py) from it; the grid far away.
void PointerOnPanel(double px, double py)
{
    g.set_palette_x(krl::device_mouse_x(0).Real() - px);
    g.set_palette_y(krl::device_mouse_y(0).Real() - py);
    // The panel and the grid share palette_y, so only a sideways shift can take the grid from
    // under the pointer.
    g.set_nespal_x(-10000);
}

// Aims at the middle of an 8 pixel cell, 16 cells to a row: colour 0x21 is column 1, row 2, so the
// pointer lies at (12, 20) from the grid's corner.
void PointerOnGrid(int colour)
{
    g.set_nespal_x(krl::device_mouse_x(0).Real() - (colour % 16) * 8 - 4);
    g.set_palette_y(krl::device_mouse_y(0).Real() - (colour / 16) * 8 - 4);
    g.set_palette_x(-10000);
}

// Each entry holds its own number plus one, so a test can tell an entry's index from its colour:
// entry 6 holds 7.
void NumberedPalette()
{
    for (int entry = 31; entry >= 0; --entry)
        krl::CallScript(SetIndexedColor, entry, entry + 1);
    // Four distinct values show which one the step picked by the active entry modulo 4.
    for (int value = 0; value < 4; ++value)
        g.set_rawattrcolors(value, 100 + value);
}

TEST_F(PaletteStepScripts, APlainClickMakesTheEntryActiveAndTheDrawingColourFollow)
{
    ExpectCleanRun(RunInFrame([] {
        NumberedPalette();
        g.set_currentmodule(3);
        PointerOnPanel(110, 5);  // entry 6: sub-palette 1, colour 2
        LeftButton(true, true, false);
        krl::CallScript(PaletteStep);
        EXPECT_EQ(g.activecolindex(), 6);
        for (int entry = 0; entry < 32; ++entry)
            EXPECT_EQ(krl::Value(g.selectedcolindexes(entry)).Truthy(), entry == 6) << entry;
        EXPECT_EQ(g.syspal_selected(), 7);
        EXPECT_EQ(g.subpal(), 1);
        // Entry 6 is colour 2 of its sub-palette, hence 100 + 2.
        EXPECT_EQ(g.truecolor(), 102);
        EXPECT_EQ(g.mousecontext(), 3);
        EXPECT_EQ(g.drawwhere(), 4);
    }));
}

TEST_F(PaletteStepScripts, HeldOverAGapTheStepEndsBeforeTheDrawingColour)
{
    ExpectCleanRun(RunInFrame([] {
        NumberedPalette();
        g.set_currentmodule(3);
        // A value no raw attribute colour has, so any write by the step would show.
        g.set_truecolor(-7);
        PointerOnPanel(33, 5);  // the gap in front of sub-palette 0's own cells
        LeftButton(true, true, false);
        krl::CallScript(PaletteStep);
        // The context and the draw target are set before the cell is looked up, so they change
        // even over a gap; PaletteStep then returns before it sets the drawing colour.
        EXPECT_EQ(g.mousecontext(), 3);
        EXPECT_EQ(g.drawwhere(), 4);
        EXPECT_EQ(g.truecolor(), -7);
    }));
}

// The selected sprites take the sub-palette under the pointer; only a changed byte marks the OAM
// edited, so a pick with nothing selected or of the sub-palette they have makes no undo level.
TEST_F(PaletteStepScripts, InTheOamModuleTheSelectedSpritesTakeTheSubPalette)
{
    struct Case {
        const char* what;
        std::vector<int> sprites;
        uint8_t attributes;
        bool edited;
    };
    static const Case cases[] = {
        {"two sprites", {3, 9}, 0xF2, true},
        {"no sprite selected", {}, 0xF2, false},
        {"the sub-palette they have", {3, 9}, 0xF1, false},
    };
    for (const Case& c : cases) {
        // The lambda captures nothing, so the current case reaches it through a static, assigned
        // again on each round.
        static const Case* s_case;
        s_case = &c;
        ExpectCleanRun(RunInFrame([] {
            NumberedPalette();
            g.set_currentmodule(2);
            krl::Value sprites = krl::Value::Array();
            for (size_t i = 0; i < s_case->sprites.size(); ++i)
                sprites.SetAt(static_cast<int>(i), s_case->sprites[i]);
            g.set_selectedsprites(sprites);
            const std::span<uint8_t> oam = krl::bytes(g.buffer_oam_nes()).Span(0, 256);
            for (uint8_t& byte : oam)
                byte = s_case->attributes;
            // Cleared first, so a true flag afterwards can only come from the step.
            g.set_oamchanged(false);
            PointerOnPanel(110, 20);  // the sprite half alone: entry 22
            LeftButton(true, true, false);
            krl::CallScript(PaletteStep);
            EXPECT_EQ(g.activecolindex(), 22) << s_case->what;
            for (size_t at = 0; at < oam.size(); ++at) {
                // The attribute byte is the third of a sprite's four: 4 * 3 + 2 = 14 and 4 * 9 + 2
                // = 38. Sub-palette 1 replaces the low two bits, turning 0xF2 into 0xF1 and
                // leaving 0xF1 as it was.
                const bool selected = !s_case->sprites.empty() && (at == 14 || at == 38);
                EXPECT_EQ(oam[at], selected ? 0xF1 : s_case->attributes) << s_case->what << " byte " << at;
            }
            EXPECT_EQ(g.oamchanged(), s_case->edited) << s_case->what;
        }));
    }
}

TEST_F(PaletteStepScripts, AShiftFreeGridPickWritesTheSelectedEntriesAndOneSnapshotAtTheRelease)
{
    ExpectCleanRun(RunInFrame([] {
        NumberedPalette();
        g.set_currentmodule(3);
        g.set_activecolindex(2);
        for (int entry = 0; entry < 32; ++entry)
            krl::CallScript(PalSelectionSet, entry, entry == 2 || entry == 5);
        // The press keeps this as the old colour. It must differ from the picked one, because the
        // release saves only when the two differ.
        g.set_syspal_selected(0x20);
        g.set_save(false);
        PointerOnGrid(0x0D);
        LeftButton(true, true, false);
        krl::CallScript(PaletteStep);
        EXPECT_EQ(g.syspal_selected(), 13);
        EXPECT_EQ(g.mousecontext(), 7);
        EXPECT_EQ(g.drawwhere(), 5);
        // The grid selects 0x0D itself, but the entries receive the colour GridWrittenColour gives
        // for it, 0x0F.
        EXPECT_EQ(PaletteBytes()[2], 0x0F);
        EXPECT_EQ(PaletteBytes()[5], 0x0F);
        // Entry 6 is not selected and keeps its numbered colour.
        EXPECT_EQ(PaletteBytes()[6], 7);
        EXPECT_FALSE(g.save());
        LeftButton(false, false, true);
        // The pointer still lies on the grid, which the release needs: GridPart returns early when
        // no grid colour is beneath it.
        krl::CallScript(PaletteStep);
        EXPECT_TRUE(g.save());
    }));
}

TEST_F(PaletteStepScripts, ThePaletteModuleWithTheLibraryHiddenOnlySelectsTheSystemColour)
{
    ExpectCleanRun(RunInFrame([] {
        NumberedPalette();
        g.set_currentmodule(4);
        // Module 4 with this toggle off is the one combination in which the grid neither writes
        // entries while held nor saves at the release.
        g.set_librariestoggle(false);
        g.set_save(false);
        const std::vector<uint8_t> before = PaletteBytes();
        PointerOnGrid(0x21);
        LeftButton(true, true, false);
        krl::CallScript(PaletteStep);
        LeftButton(false, false, true);
        krl::CallScript(PaletteStep);
        EXPECT_EQ(g.syspal_selected(), 0x21);
        EXPECT_EQ(PaletteBytes(), before);
        EXPECT_FALSE(g.save());
    }));
}

}  // namespace
