// Copy, cut and paste wired to the document: the CHR page's working copy and the nametable bytes after
// each, the clipboard hand-over, and the Edit keys in the hotkey chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/StampSelections_test.h"
#include "document/Tools.h"

namespace {

using namespace stamp_test;

// Runs each test body inside the application's frame loop. A body may call the copy and paste
// scripts directly, but only from a frame on which the pictures those scripts read exist.
class StampCopyPaste : public AppHarness {
protected:
    // The code run once the first frame has drawn the views' pictures, which the copies read.
    int AfterTheFirstDraw(void (*code)())
    {
        // Frame 1 only passes, so its draw can finish. The code runs on frame 2, and returning
        // false ends the run there. As code is a plain function pointer, the lambdas given to it
        // cannot capture and keep their values inside.
        return Run([code](int frame) {
            if (frame < 2)
                return true;
            code();
            return false;
        });
    }
};
using Bytes = std::vector<uint8_t>;

constexpr int COPY_BYTES = 128 * 128 * 4;
// Values of drawwhere, the view the pointer works on. StampCut switches it for its deletions and
// then puts it back.
constexpr int ON_NAMETABLE = 1;
constexpr int ON_CHR = 3;
constexpr uint8_t GREYS[4] = {0, 50, 100, 180};

// A live view of page 0's working copy: four bytes a pixel, 128 pixels a row. It shows later
// changes, so a test that compares before and after takes PageBytes, which copies.
std::span<uint8_t> Page() { return krl::bytes(qor::ChrWorkingCopy(0)).Span(0, COPY_BYTES); }
Bytes PageBytes()
{
    const std::span<uint8_t> page = Page();
    return Bytes(page.begin(), page.end());
}
// Reads a pixel's first channel, which is enough because Seed writes the same grey to all three.
// Pixel (8, 8) is at byte (8 * 128 + 8) * 4 = 4128.
uint8_t Grey(const Bytes& page, int x, int y) { return page[static_cast<size_t>((y * 128 + x) * 4)]; }

// Page 0 drawn in a pattern of the four pixel values that differs from tile to tile, shown in 8x8 order, nothing selected.
void Seed()
{
    g.set_active_chr(0);
    g.set_spr8x16mode(false);
    std::span<uint8_t> page = Page();
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const size_t at = static_cast<size_t>((y * 128 + x) * 4);
            // Integer division by 5 comes before the modulo. Pixel (0, 0) gets value 0, grey 0;
            // pixel (8, 0), the same corner of the next tile, gives 1048 / 5 = 209, value 1, grey
            // 50. A paste from the wrong tile therefore shows.
            page[at] = page[at + 1] = page[at + 2] = GREYS[(x * 131 + y * 71 + x * y * 13) / 5 % 4];
            page[at + 3] = 255;
        }
    }
    // StampCopy takes its pixels from the page's surface, not from these bytes, so the surface has
    // to follow the new pattern before a test copies.
    qor::RefillChrSurface(0);
    g.set_supertiling(false);
    ClearSelections();
}

TEST_F(StampCopyPaste, ATileCopyPastedAtTheChrSelection)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        // The corners come in reverse order: tile 34 is column 2, row 2 and tile 17 is column 1,
        // row 1. The copy must still be the 16 x 16 pixels starting at (8, 8).
        SelectChrTiles(34, 17);
        krl::CallScript(StampCopy);
        EXPECT_EQ(g.stampCopyW(), 16);
        EXPECT_EQ(g.stampCopyH(), 16);
        const Bytes before = PageBytes();
        SelectChrTiles(5, 5);
        krl::CallScript(StampPasteCommand);
        const Bytes after = PageBytes();
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Tile 5 starts at (40, 0), so pixel (40, 0) must now hold what (8, 8) held. Every
                // pixel outside the 16 x 16 target must be unchanged.
                const bool pasted = x >= 40 && x < 56 && y < 16;
                ASSERT_EQ(Grey(after, x, y), pasted ? Grey(before, x - 40 + 8, y + 8) : Grey(before, x, y))
                    << x << "," << y;
            }
        EXPECT_EQ(g.chrchanged(), 0);
    }));
}

TEST_F(StampCopyPaste, APixelPasteChangesOnlyThePixelsUnderTheImage)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        SelectChrPixels(9, 9, 0, 0);  // 10 x 10 from the top-left
        krl::CallScript(StampCopy);
        // A pixel copy empties the tile list, so ids from an earlier tile copy cannot go with it.
        EXPECT_EQ(g.stamptiles().ArrayLength(), 0);
        const Bytes before = PageBytes();
        SelectChrPixels(13, 5, 13, 5);
        krl::CallScript(StampPaste);
        const Bytes after = PageBytes();
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                // Neither the 10 x 10 size nor the target (13, 5) fits the 8-pixel tile grid, so a
                // paste rounded to whole tiles would fail here.
                const bool pasted = x >= 13 && x < 23 && y >= 5 && y < 15;
                ASSERT_EQ(Grey(after, x, y), pasted ? Grey(before, x - 13, y - 5) : Grey(before, x, y))
                    << x << "," << y;
            }
    }));
}

TEST_F(StampCopyPaste, NothingCopiedOrNoStampSurfaceLeavesTheDocument)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        const Bytes page = PageBytes();
        const Bytes nametables(qor::NametableBytes().begin(), qor::NametableBytes().end());
        g.set_stampCopyW(0);
        g.set_stampCopyH(0);
        krl::CallScript(StampPasteCommand);
        krl::CallScript(StampPasteCommandExternal);
        krl::CallScript(StampPasteSpecial);
        // A copy, then the stamp's surfaces freed.
        SelectChrTiles(0, 0);
        krl::CallScript(StampCopy);
        krl::CallScript(DestroyStampSurfs);
        SelectChrTiles(9, 9);
        krl::CallScript(StampPaste);
        // Nothing to copy with the pencil: nor a cut.
        g.set_activetool(0);
        // CopyRect gives no area for this tool, so StampCopy returns before it reaches StampCut,
        // although the cut was asked for.
        krl::CallScript(StampCopy, true);
        EXPECT_EQ(PageBytes(), page);
        EXPECT_EQ(Bytes(qor::NametableBytes().begin(), qor::NametableBytes().end()), nametables);
    }));
}

TEST_F(StampCopyPaste, ANametableCutClearsTheCopiedCellsWhereverThePointerWorks)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        g.set_active_nam(0);
        // The fill below uses only ids 0 to 49, so a cell that reads 200 can only have been
        // cleared.
        g.set_emptytilenam(200);
        std::span<uint8_t> nam = qor::NametableBytes();
        for (int i = 0; i < 960; ++i)
            nam[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 50);
        const Bytes page = PageBytes();
        SelectNamTiles(2, 1, 5, 2);  // 4 x 2 cells
        g.set_drawwhere(ON_CHR);     // the last press was on the CHR view
        // Lowered first, so that finding it raised at the end shows the cut raised it.
        g.set_save(false);
        krl::CallScript(StampCopy, true);
        EXPECT_EQ(g.stampCopyW(), 32);
        EXPECT_EQ(g.stampCopyH(), 16);
        // One attribute per copied cell makes 4 x 2 = 8. CopyAttributes leaves older entries
        // beyond those in place, so the list may be longer.
        EXPECT_GE(g.namattrselection().ArrayLength(), 8);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 8; ++column) {
                // The loop covers a border around the cut as well. Cell (2, 1) is index 34 and
                // goes from 34 to 200, while its left neighbour keeps 33.
                const bool cut = column >= 2 && column <= 5 && row >= 1 && row <= 2;
                EXPECT_EQ(nam[static_cast<size_t>(row * 32 + column)], cut ? 200 : (row * 32 + column) % 50);
            }
        EXPECT_EQ(PageBytes(), page);  // the CHR page is not wiped
        // StampCut points drawwhere at the nametable for its deletions, then restores the value it
        // found.
        EXPECT_EQ(g.drawwhere(), ON_CHR);
        EXPECT_TRUE(g.save());
    }));
}

TEST_F(StampCopyPaste, TheTileToolPastesTileIdsAtThePointerInsideTheNametable)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        g.set_active_nam(0);
        std::span<uint8_t> nam = qor::NametableBytes();
        for (size_t i = 0; i < nam.size(); ++i)
            nam[i] = 0x33;
        // These four cells share the top-left quadrant of the first attribute byte. In 0x33 its
        // two low bits are 3, the palette the paste must carry over.
        SelectNamTiles(0, 0, 1, 1);
        krl::CallScript(StampCopy);
        // The nametable holds 0x33 throughout, so pasting copied ids would change nothing visible.
        // Four distinct ids also tell which cell of the stamp landed.
        krl::Value tiles = krl::Value::Array();
        for (int i = 0; i < 4; ++i)
            tiles.SetAt(i, 10 + i);
        g.set_stamptiles(tiles);
        g.set_drawpixeltoggle(true);
        g.set_drawattrtoggle(true);
        g.set_drawwhere(ON_NAMETABLE);
        const Bytes before(nam.begin(), nam.end());
        // The bottom-right cell: the others of the 2 x 2 paste are off the screen.
        g.set_nampixelx(250);
        g.set_nampixely(235);
        krl::CallScript(StampPaste, false);
        const Bytes after(nam.begin(), nam.end());
        // Pointer (250, 235) is in column 31, row 29, the last cell. It takes 10, the stamp's
        // top-left id; the other three would fall in column 32 or row 30.
        EXPECT_EQ(after[29 * 32 + 31], 10);
        for (size_t i = 0; i < after.size(); ++i)
            if (i != 29 * 32 + 31 && !(i >= 960 && i < 1024)) {
                EXPECT_EQ(after[i], before[i]) << i;
            }
        // Only the cell's quadrant (top right) of the last attribute byte changes, to the copied palette.
        EXPECT_EQ(after[1023], (before[1023] & ~0x0C) | (3 << 2));
        for (size_t i = 960; i < 1023; ++i)
            EXPECT_EQ(after[i], before[i]) << i;
        EXPECT_TRUE(g.namschanged());
    }));
}

TEST_F(StampCopyPaste, SuperTiledPastesAtThePointerLandOnTheCopiedSizesGrid)
{
    SetDrawn(true);
    ExpectCleanRun(AfterTheFirstDraw([] {
        Seed();
        g.set_active_nam(0);
        std::span<uint8_t> nam = qor::NametableBytes();
        std::fill(nam.begin(), nam.begin() + 960, 0);
        SelectNamTiles(0, 0, 1, 1);
        krl::CallScript(StampCopy);
        krl::Value tiles = krl::Value::Array();
        for (int i = 0; i < 4; ++i)
            tiles.SetAt(i, 1 + i);
        g.set_stamptiles(tiles);
        g.set_drawpixeltoggle(true);
        g.set_drawwhere(ON_NAMETABLE);
        g.set_supertiling(true);
        // Pressed at (20, 20): the tile tool's grid of 16 x 16 starts at (0, 0).
        g.set_lastmousepressedx(20);
        g.set_lastmousepressedy(20);
        // Positions round down to multiples of 16 pixels, two cells. For (45, 50) that is (32,
        // 48), column 4, row 6; for (52, 20) it is (48, 16), column 6, row 2.
        const struct {
            int x, y, column, row;
        } pastes[] = {{45, 50, 4, 6}, {52, 20, 6, 2}};
        for (const auto& paste : pastes) {
            g.set_nampixelx(paste.x);
            g.set_nampixely(paste.y);
            krl::CallScript(StampPaste, false);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(nam[static_cast<size_t>((paste.row + i / 2) * 32 + paste.column + i % 2)], 1 + i)
                    << paste.x << "," << paste.y;
        }
        // The pastes do not overlap and their ids are nonzero, so exactly eight cells may have
        // stopped being zero. A stray write elsewhere would lower the count.
        EXPECT_EQ(std::count(nam.begin(), nam.begin() + 960, 0), 960 - 8);
    }));
}

TEST_F(StampCopyPaste, ACopyExportHandsOverOneInstanceThatCleansUp)
{
    SetDrawn(true);
    // Starting at -1 makes both counts fail if their frame is never reached.
    static double during = -1, after = -1;
    const std::string file = root + "/save/_qor_tempclipboarddata.png";
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            Seed();
            SelectChrTiles(0, 17);
            krl::CallScript(StampCopyExternal);
            during = krl::instance_number(qor::object::obj_clipboard).Real();
            // The clipboard argument counts as true when missing, so it takes an explicit false to
            // copy without a hand-over.
            krl::CallScript(StampCopyExternal, false, false);
            return true;
        }
        after = krl::instance_number(qor::object::obj_clipboard).Real();
        return false;
    }));
    EXPECT_EQ(during, 1);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Ctrl+C copies tile 0 and Ctrl+V pastes it on tile 40, each held over frames, then `undoKeys` plays
// its keys from frame 10 on; the page before the paste, after it and at frame 14.
struct PasteThenUndo {
    double copied = -1;
    Bytes before, pasted, undone;
};
// Shared between frames, since each step of the script is a separate call. The test resets it
// before each case.
PasteThenUndo s_paste;

void PlayPasteThenUndo(int frame, void (*undoKeys)(int frame))
{
    switch (frame) {
    case 2:
        Seed();
        // Seed writes the bytes directly, so the seeded page is saved here as the state the later
        // undo must return to.
        krl::CallScript(SaveTrue);
        SelectChrTiles(0, 0);
        // Cleared so that a width of 8 afterwards can only come from Ctrl+C.
        g.set_stampCopyW(0);
        break;
    case 4:
        AppHarness::PressKey(17);
        AppHarness::PressKey(67);
        break;
    case 6:
        s_paste.copied = g.stampCopyW();
        // Only C is let go. Ctrl stays down until frame 8, so the V pressed below still forms a
        // chord.
        AppHarness::ReleaseKey(67);
        SelectChrTiles(40, 40);
        s_paste.before = PageBytes();
        AppHarness::PressKey(86);
        break;
    case 8:
        AppHarness::ReleaseKey(86);
        AppHarness::ReleaseKey(17);
        break;
    case 10:
        s_paste.pasted = PageBytes();
        break;
    case 14:
        s_paste.undone = PageBytes();
        break;
    default:
        break;
    }
    // Called after the switch, so on frame 10 the pasted page is recorded before the undo keys go
    // down.
    undoKeys(frame);
}

TEST_F(StampCopyPaste, CtrlCCopiesAndCtrlZUndoesThroughTheHotkeyChain)
{
    SetDrawn(true);
    struct Case {
        const char* keys;
        void (*undoKeys)(int frame);
    };
    const Case cases[] = {
        {"Ctrl+Z held over frames",
            [](int frame) {
                if (frame == 10) {
                    PressKey(17);
                    PressKey(90);
                } else if (frame == 12) {
                    ReleaseKey(90);
                    ReleaseKey(17);
                }
            }},
        // As a quick chord arrives from the desktop: all four key events between two frames.
        {"Ctrl+Z pressed and let go within one frame",
            [](int frame) {
                if (frame == 10) {
                    PressKey(17);
                    PressKey(90);
                    ReleaseKey(90);
                    ReleaseKey(17);
                }
            }},
    };
    for (const Case& c : cases) {
        s_paste = {};
        // Static so that the lambda can use it without a capture. It is assigned separately
        // because a static's initialiser would run only for the first case.
        static void (*undoKeys)(int frame);
        undoKeys = c.undoKeys;
        ExpectCleanRun(Run([](int frame) {
            PlayPasteThenUndo(frame, undoKeys);
            return frame < 14;
        }));
        EXPECT_EQ(s_paste.copied, 8) << c.keys;
        // Without this check, a paste that did nothing would let the undo comparison pass.
        EXPECT_NE(s_paste.pasted, s_paste.before) << c.keys;
        EXPECT_EQ(s_paste.undone, s_paste.before) << c.keys;
    }
}

// As a quick chord arrives from the desktop, or during a slow frame: the keys pressed and let go
// between two frames still act, the history keys passing the frame on, with the modifiers let go too.
TEST_F(StampCopyPaste, AQuickChordActsThroughTheHotkeyChain)
{
    SetDrawn(true);
    struct Case {
        std::vector<int> keys;
        const char* log;
    };
    static const Case cases[] = {
        {{17, 67}, "copy (ctrl C)"},
        {{17, 16, 67}, "copy external (ctrl shift C)"},
        {{17, 18, 86}, "paste stretch (ctrl alt V)"},
    };
    for (const Case& c : cases) {
        static const Case* s_case;
        s_case = &c;
        static double copied;
        copied = -1;
        ExpectCleanRun(Run([](int frame) {
            if (frame == 2) {
                Seed();
                SelectChrTiles(0, 17);
                g.set_stampCopyW(0);
                for (const int key : s_case->keys)
                    PressKey(key);
                // Released in the order pressed, so Ctrl is already up before the letter is.
                for (const int key : s_case->keys)
                    ReleaseKey(key);
            }
            copied = g.stampCopyW();
            return frame < 4;
        }));
        // Copy and copy external both leave a width of 16, so only the logged name tells which
        // command ran. The paste case copies nothing, so its width is not checked.
        EXPECT_NE(Output().find(c.log), std::string::npos) << c.log;
        if (c.keys.back() == 67) {
            EXPECT_EQ(copied, 16) << c.log;
        }
    }
}

}  // namespace
