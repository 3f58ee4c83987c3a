// The CHR surfaces' wiring in the editor: which surface is the target, what is copied back into the
// working copies, which flags an edit raises, the rebuilds and the page commands. The null device
// keeps the pixels uploaded to a surface and reads them back, so "drawing" here is an upload; what
// the GPU draws is checked on the GL device.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "harness/ReferencePicture_test.h"

namespace {

using ChrSurfaces = AppHarness;
using Bytes = std::vector<uint8_t>;

// Flags 0 to 10. In the tests below, 8, 9 and 10 go with the arrangements of pages 0, 1 and 2.
constexpr int FLAG_COUNT = 11;
constexpr int IMAGE_BYTES = 128 * 128 * 4;
constexpr int PAGE_BYTES = 4096;

// Character n is flag n, counted from the left, so "10000000100" means that flags 0 and 8 are
// raised.
std::string Flags()
{
    std::string flags;
    for (int flag = 0; flag < FLAG_COUNT; ++flag)
        flags += g.surfneedsupdate(flag).Truthy() ? '1' : '0';
    return flags;
}

// Gives a test a known start, so that the flags it reads later were raised by its own calls.
void LowerAll()
{
    for (int flag = 0; flag < FLAG_COUNT; ++flag)
        g.set_surfneedsupdate(flag, false);
}

// A picture of one grey level per page, distinct from any page's own.
Bytes Picture(uint8_t level)
{
    // Every channel gets the level and then alpha is set to 255, because the tests compare whole
    // pictures, alpha included.
    Bytes bytes(IMAGE_BYTES, level);
    for (int pixel = 0; pixel < 128 * 128; ++pixel)
        bytes[static_cast<size_t>(pixel * 4 + 3)] = 255;
    return bytes;
}

// What a tool leaves on a surface.
void Paint(int surface, const Bytes& picture)
{
    // The upload goes through a temporary buffer, which this function owns and deletes once the
    // surface has taken the pixels.
    const krl::Value pixels = krl::CallScript(BufferCreate, IMAGE_BYTES, buffer_fast, 1);
    krl::BufferBytes view = krl::bytes(pixels);
    for (int at = 0; at < IMAGE_BYTES; ++at)
        view[at] = picture[static_cast<size_t>(at)];
    krl::buffer_set_surface(pixels, surface, 0);
    krl::CallScript(BufferDelete, pixels);
}

// The handle is looked up on each call, because a page whose surface was freed and rebuilt may
// have a different one.
int Copy(int page) { return g.get(qor::ChrForms(page).copy); }
int Flat(int page) { return g.get(qor::ChrForms(page).flat); }
int Arranged(int page) { return g.get(qor::ChrForms(page).arranged); }

// The end of a tool action as the tool dispatch makes it: each changed page marks the project
// changed and the nametables stale, then the mark is cleared.
void EndToolAction()
{
    for (int page = 0; page < 3; ++page) {
        // A mark of 3 stands for all pages, so it passes this test on each turn of the loop.
        if (g.chrchanged() == page || g.chrchanged() == 3) {
            krl::CallScript(SaveTrue);
            krl::CallScript(SetQorUnsaved);
            g.set_surfneedsupdate(2, true);
        }
    }
    // Only after the loop: cleared inside it, the mark would no longer match the pages still to
    // come.
    krl::CallScript(ChrChanged, -1);
}

void StartEditing(int module, bool pairs, int page)
{
    g.set_currentmodule(module);
    g.set_spr8x16mode(pairs);
    g.set_active_chr(page);
    // Runs once the mode is set, so pending updates are done for that mode; lowering the flags
    // afterwards keeps them out of the test's results.
    krl::CallScript(SurfacesUpdater);
    LowerAll();
}

TEST_F(ChrSurfaces, TheActivePagesSurfaceIsTheTargetAndBadPagesSetNone)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 2);
        // Remembered to show that resetting leads back to it and that a bad page leaves it in
        // place.
        const krl::Value screen = krl::surface_get_target();
        EXPECT_EQ(krl::CallScript(SetCHRSurf).Real(), 2);
        EXPECT_EQ(krl::surface_get_target().Int(), Flat(2));
        krl::surface_reset_target();
        // Only the sprite mode changes; the same page must now give its arrangement as the target.
        g.set_spr8x16mode(true);
        EXPECT_EQ(krl::CallScript(SetCHRSurf).Real(), 2);
        EXPECT_EQ(krl::surface_get_target().Int(), Arranged(2));
        krl::surface_reset_target();
        EXPECT_EQ(krl::surface_get_target(), screen);

        // The count shows that a bad page does not create a surface either, which the unchanged
        // target alone would not prove.
        const double surfaces = krl::ds_list_size(g.surfaces()).Real();
        // Beyond the last page, below the first, between two pages, and an empty value.
        for (const krl::Value& bad : {krl::Value(3), krl::Value(-1), krl::Value(0.5), krl::Value()}) {
            krl::CallScript(Set8x8SurfTarget, bad);
            krl::CallScript(Set8x16SurfTarget, bad);
            EXPECT_EQ(krl::surface_get_target(), screen);
        }
        EXPECT_EQ(krl::ds_list_size(g.surfaces()).Real(), surfaces);
        // A page that differs from a whole number by less than the runtime's tolerance is that page.
        krl::CallScript(Set8x8SurfTarget, 1 + 1e-9);
        EXPECT_EQ(krl::surface_get_target().Int(), Flat(1));
        krl::surface_reset_target();
    }));
}

TEST_F(ChrSurfaces, The8x8TargetIsRefilledFromTheWorkingCopy)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 0);
        // Makes the surface differ from its working copy. Setting the target must overwrite this
        // picture, so whatever is drawn on the surface has to be copied back before the target is
        // set again.
        Paint(Flat(0), Picture(180));
        krl::CallScript(Set8x8SurfTarget, 0);
        krl::surface_reset_target();
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(0)), BufferBytes(Copy(0)));
        // A lost surface is made anew from the working copy.
        krl::CallScript(SurfaceFree, Flat(1));
        krl::CallScript(Set8x8SurfTarget, 1);
        krl::surface_reset_target();
        ASSERT_TRUE(qor::SurfaceExists(Flat(1)));
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(1)), BufferBytes(Copy(1)));
        // Neither a refill nor making a lost surface counts as an edit.
        EXPECT_EQ(Flags(), "00000000000");
    }));
}

TEST_F(ChrSurfaces, The8x16TargetIsRedrawnOnlyWhenMissingOrFlagged)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 0);
        // With the surface present and no flag raised, the same handle must come back and no flag
        // may go up.
        const int kept = Arranged(0);
        krl::CallScript(Set8x16SurfTarget, 0);
        EXPECT_EQ(krl::surface_get_target().Int(), kept);
        krl::surface_reset_target();
        EXPECT_EQ(Arranged(0), kept);
        EXPECT_EQ(Flags(), "00000000000");

        krl::CallScript(SurfaceFree, Arranged(0));
        krl::CallScript(Set8x16SurfTarget, 0);
        ASSERT_TRUE(qor::SurfaceExists(Arranged(0)));
        EXPECT_EQ(krl::surface_get_target().Int(), Arranged(0));
        krl::surface_reset_target();
        // Redrawing page 0 raises flag 0 and the page's arrangement flag, 8; for page 1 further
        // down it is flags 1 and 9.
        EXPECT_EQ(Flags(), "10000000100");

        // A raised flag of the page says the arrangement is stale: it is drawn anew from the working
        // copy, which reaches the 8x8 surface first.
        LowerAll();
        g.set_surfneedsupdate(9, true);
        // A wrong picture on the 8x8 surface shows whether it was refilled: had the arrangement
        // been drawn from it as it stood, this grey would remain.
        Paint(Flat(1), Picture(50));
        krl::CallScript(Set8x16SurfTarget, 1);
        krl::surface_reset_target();
        EXPECT_EQ(Flags(), "01000000010");
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(1)), BufferBytes(Copy(1)));
    }));
}

TEST_F(ChrSurfaces, CopyBackTakesTheActivePageOrAllThree)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(1, false, 1);
        // Three different greys, so a copy taken from the wrong page would be recognised.
        const Bytes pictures[] = {Picture(50), Picture(100), Picture(180)};
        const Bytes before[] = {BufferBytes(Copy(0)), BufferBytes(Copy(1)), BufferBytes(Copy(2))};
        for (int page = 0; page < 3; ++page)
            Paint(Flat(page), pictures[page]);
        // No argument and an empty value both mean the active page alone, here page 1.
        krl::CallScript(ChrSurfToBuffer);
        krl::CallScript(ChrSurfToBuffer, krl::Value());
        EXPECT_EQ(BufferBytes(Copy(0)), before[0]);
        EXPECT_EQ(BufferBytes(Copy(1)), pictures[1]);
        EXPECT_EQ(BufferBytes(Copy(2)), before[2]);
        // All three; a lost surface is skipped and its working copy kept.
        krl::CallScript(SurfaceFree, Flat(2));
        // An explicit false takes all three pages, unlike an argument left out. Page 2 has no
        // surface at this point, and reading a blank one in its place would wipe its working copy.
        krl::CallScript(ChrSurfToBuffer, false);
        EXPECT_EQ(BufferBytes(Copy(0)), pictures[0]);
        EXPECT_EQ(BufferBytes(Copy(2)), before[2]);
    }));
}

TEST_F(ChrSurfaces, AnEditRaisesTheFlagsOfItsModuleAndRecordsThePage)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* name;
            int module;
            int page;
            krl::Value bgbank;
            std::string flags;
        };
        // An edit raises 8 + page in every module and adds the module's own flags: 0 in the CHR
        // case, 3, 4, 6 and 7 for OAM, 1 and 2 for the nametables. In the last case flag 1 goes up
        // although page 0 was edited, with the bank given as true instead of 1.
        const Case cases[] = {
            {"CHR module, page 0", 3, 0, krl::Value(0), "10000000100"},
            {"OAM module, page 2", 2, 2, krl::Value(0), "00011011001"},
            {"nametable module, bank 1, page 1", 1, 1, krl::Value(1), "01100000010"},
            {"nametable module, bank true, page 0", 1, 0, krl::Value(true), "01100000100"},
        };
        for (const Case& c : cases) {
            StartEditing(c.module, false, c.page);
            // Set through the variable's id with a krl::Value, so one table can hold both numbers
            // and a boolean.
            g.set_value(QorController::Var::bgbank, c.bgbank);
            // Clears the page recorded by the case before, which would otherwise still be there.
            g.set_chrchanged(-1);
            krl::CallScript(SetCHRSurf);
            krl::surface_reset_target();
            krl::CallScript(ChangedCHR);
            EXPECT_EQ(Flags(), c.flags) << c.name;
            EXPECT_EQ(g.chrchanged(), c.page) << c.name;
        }
        // The mark of all pages is never narrowed.
        krl::CallScript(ChrChanged, 3);
        krl::CallScript(ChangedCHR);
        EXPECT_EQ(g.chrchanged(), 3);
    }));
}

TEST_F(ChrSurfaces, AStrokeOnPage2LandsInItsWorkingCopyAndMarksItUntilTheActionEnds)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 2);
        g.set_save(false);
        g.set_qorunsaved(false);
        const Bytes before[] = {BufferBytes(Copy(0)), BufferBytes(Copy(1))};
        // Collects the mark at four moments: before the strokes, after each of the two, and after
        // the action ends. -1 means no page.
        std::vector<double> marks = {double(g.chrchanged())};
        // Two strokes in one action: the second must leave the mark at 2, since only the end of
        // the action clears it.
        for (const uint8_t level : {50, 100}) {
            krl::CallScript(SetCHRSurf);
            Paint(krl::surface_get_target().Int(), Picture(level));
            krl::surface_reset_target();
            krl::CallScript(ChangedCHR);
            marks.push_back(g.chrchanged());
            // ChangedCHR alone has brought the surface back into the copy; no other call in the
            // loop does so.
            EXPECT_EQ(BufferBytes(Copy(2)), Picture(level));
        }
        EndToolAction();
        marks.push_back(g.chrchanged());
        EXPECT_EQ(marks, std::vector<double>({-1, 2, 2, -1}));
        EXPECT_TRUE(g.save());
        EXPECT_TRUE(g.qorunsaved());
        EXPECT_EQ(BufferBytes(Copy(0)), before[0]);
        EXPECT_EQ(BufferBytes(Copy(1)), before[1]);
    }));
}

TEST_F(ChrSurfaces, RebuildsFromTheChosenSource)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 0);
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        Bytes pages[3];
        for (int page = 0; page < 3; ++page) {
            // The factors 3, 4 and 5 make the pages differ, and at / 97 keeps the pattern from
            // repeating every 256 bytes. Byte 300 of page 1 is 300 * 4 + 3 = 1203, stored as 179.
            for (int at = 0; at < PAGE_BYTES; ++at)
                chr[page * PAGE_BYTES + at] = static_cast<uint8_t>(at * (page + 3) + at / 97);
            const Bytes all = BufferBytes(g.buffer_chr_nes());
            pages[page] = Bytes(all.begin() + page * PAGE_BYTES, all.begin() + (page + 1) * PAGE_BYTES);
        }
        // Mode 3 rebuilds all three pages from the raw bytes, first the working copies and from
        // them the surfaces.
        krl::CallScript(ChrUpdate, 3);
        for (int page = 0; page < 3; ++page) {
            const Bytes expected = reference::Greys(reference::Page(pages[page]));
            EXPECT_EQ(BufferBytes(Copy(page)), expected) << page;
            EXPECT_EQ(AppHarness::PagePictureBytes(Flat(page)), expected) << page;
        }
        // Modes outside 0-15 do nothing.
        chr[0] = static_cast<uint8_t>(chr[0] ^ 0xFF);
        // The raw byte was changed without a conversion, so if one of these modes did rebuild the
        // page, the working copy would differ.
        const Bytes copy = BufferBytes(Copy(0));
        for (const double mode : {16.0, -1.0, 2.5})
            krl::CallScript(ChrUpdate, mode);
        EXPECT_EQ(BufferBytes(Copy(0)), copy);

        // From the working copy: page 1 alone gets a surface showing it.
        krl::bytes(Copy(1))[0] = 180;
        // Page 0's copy is changed too, though only page 1 is asked for: a rebuild that reached
        // too far would show on page 0's surface.
        krl::bytes(Copy(0))[0] = 50;
        const Bytes shown[] = {AppHarness::PagePictureBytes(Flat(0)), AppHarness::PagePictureBytes(Flat(2))};
        krl::CallScript(ChrUpdateFromRgba, 1);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(1)), BufferBytes(Copy(1)));
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(0)), shown[0]);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(2)), shown[1]);

        // From a surface, by mode: 8 + page.
        Paint(Flat(2), Picture(100));
        // 8 + 2: page 2's surface is the source and its working copy the destination, the reverse
        // of the step above.
        krl::CallScript(ChrUpdate, 10);
        EXPECT_EQ(BufferBytes(Copy(2)), Picture(100));
        // With 8x16 sprites the arrangements follow.
        g.set_spr8x16mode(true);
        // Freed so that its existence afterwards proves that mode 4 made it again.
        krl::CallScript(SurfaceFree, Arranged(0));
        krl::CallScript(ChrUpdate, 4);
        EXPECT_TRUE(qor::SurfaceExists(Arranged(0)));
    }));
}

TEST_F(ChrSurfaces, LostSourcesAreRebuiltFromTheWorkingCopyBeforeTheyAreRead)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 1);
        // Saved before any surface is lost; each step below must end with these same pixels.
        const Bytes copies[] = {BufferBytes(Copy(0)), BufferBytes(Copy(1)), BufferBytes(Copy(2))};
        krl::CallScript(SurfaceFree, Flat(0));
        // The surface is the source here, and it is gone. Read as a new blank surface it would
        // erase the page, so it has to be filled from the copy first.
        krl::CallScript(ChrUpdateFromSurf, 0);
        EXPECT_EQ(BufferBytes(Copy(0)), copies[0]);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(0)), copies[0]);

        krl::CallScript(SurfaceFree, Arranged(1));
        // The same rule for the other order: the lost arrangement is redrawn from the working copy
        // before its tiles are taken back.
        krl::CallScript(DeRender8x16Chr, 1);
        EXPECT_TRUE(qor::SurfaceExists(Arranged(1)));
        EXPECT_EQ(BufferBytes(Copy(1)), copies[1]);

        krl::CallScript(SurfaceFree, Flat(2));
        krl::CallScript(SurfaceFree, Arranged(2));
        // Both of page 2's surfaces are missing, so the copy is the only place that still holds
        // the page, and it must come through unchanged.
        krl::CallScript(ChrUpdate, 14);
        EXPECT_EQ(BufferBytes(Copy(2)), copies[2]);
        krl::CallScript(SurfaceFree, Flat(2));
        // Arranging reads the 8x8 surface, so that one has to be restored first.
        krl::CallScript(Render8x16Chr, 2);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(2)), copies[2]);
    }));
}

TEST_F(ChrSurfaces, TheColourFillRecordsThePageAndFlagsEverySurface)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 1);
        // The fill draws on a page's surface and must afterwards put back the target it found.
        const krl::Value screen = krl::surface_get_target();
        g.set_save(false);
        g.set_qorunsaved(false);
        krl::CallScript(BtScrFillCHR);
        EXPECT_EQ(g.chrchanged(), 1);
        EXPECT_EQ(Flags(), "11111111111");
        EXPECT_TRUE(g.save());
        EXPECT_TRUE(g.qorunsaved());
        EXPECT_EQ(krl::surface_get_target(), screen);
        // No such page: nothing is drawn, set or recorded.
        LowerAll();
        // There are pages 0 to 2 only, so 3 is the first number that has to be refused.
        g.set_active_chr(3);
        krl::CallScript(ChrChanged, -1);
        krl::CallScript(FillCHR);
        EXPECT_EQ(g.chrchanged(), -1);
        EXPECT_EQ(Flags(), "00000000000");
        EXPECT_EQ(krl::surface_get_target(), screen);
    }));
}

TEST_F(ChrSurfaces, GeneratingASurfaceRefillsItFromItsWorkingCopy)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, false, 0);
        for (int page = 0; page < 3; ++page)
            Paint(Flat(page), Picture(50));
        // Counted before the calls, to show at the end that freeing and remaking page 0's surface
        // leaves the number as it was.
        const double surfaces = krl::ds_list_size(g.surfaces()).Real();
        // None of these may touch the painted surfaces. Index 8 belongs to page 0 but acts only
        // when that surface is missing, which is tested further down.
        for (const double index : {2.0, 5.0, 7.0, 8.0, 9.0, -1.0})
            krl::CallScript(ChrGenerateSurf, index);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(AppHarness::PagePictureBytes(Flat(page)), Picture(50)) << page;
        krl::CallScript(ChrGenerateSurf, 6);
        // Just under 1 still counts as page 1; cut to an integer it would refill page 0, whose
        // painted grey is checked below.
        krl::CallScript(ChrGenerateSurf, 1 - 1e-9);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(2)), BufferBytes(Copy(2)));
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(1)), BufferBytes(Copy(1)));
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(0)), Picture(50));
        // Index 8 makes page 0's surface only when it is lost.
        krl::CallScript(SurfaceFree, Flat(0));
        krl::CallScript(ChrGenerateSurf, 8);
        EXPECT_EQ(AppHarness::PagePictureBytes(Flat(0)), BufferBytes(Copy(0)));
        EXPECT_EQ(krl::ds_list_size(g.surfaces()).Real(), surfaces);
        // Called without arguments and without a check on the result: they only have to leave the
        // run clean.
        krl::CallScript(DrawPixelOnChr);
        krl::CallScript(DrawPixelOnChrBuffer);
    }));
}

TEST_F(ChrSurfaces, SwappingKeepsTheDrawingAndLeavesPage2)
{
    // Declared outside the callback because the values are compared across frames.
    std::vector<double> levels;
    Bytes raw;
    Bytes copies[2];
    ExpectCleanRun(Run([&](int frame) {
        // Read at the start of each frame, before that frame's swap, so the undo level of one swap
        // appears in the next entry.
        levels.push_back(g.historypos());
        if (frame == 1) {
            StartEditing(3, false, 0);
            // A pixel of value 3 drawn on page 0.
            for (int channel = 0; channel < 3; ++channel)
                krl::bytes(Copy(0))[channel] = 180;
            // The pixel was drawn in the working copy only, so these raw bytes do not contain it
            // yet.
            raw = BufferBytes(g.buffer_chr_nes());
            copies[0] = BufferBytes(Copy(0));
            copies[1] = BufferBytes(Copy(1));
            krl::CallScript(BtScrCHRSwap);
            const Bytes after = BufferBytes(g.buffer_chr_nes());
            EXPECT_EQ(BufferBytes(Copy(1)), copies[0]);
            EXPECT_EQ(BufferBytes(Copy(0)), copies[1]);
            // Value 3 sets the top bit in both planes, at bytes 4096 and 4104 of the raw data.
            // They can be set here only if the swap takes the drawing from the working copy and
            // not just the old raw bytes.
            EXPECT_EQ(after[PAGE_BYTES] & 0x80, 0x80);
            EXPECT_EQ(after[PAGE_BYTES + 8] & 0x80, 0x80);
            EXPECT_EQ(
                Bytes(after.begin() + 2 * PAGE_BYTES, after.end()), Bytes(raw.begin() + 2 * PAGE_BYTES, raw.end()));
            EXPECT_EQ(Flags(), "11111111111");
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
        }
        // Done in a frame of its own, so that each swap's undo level can be read separately.
        if (frame == 2)
            krl::CallScript(BtScrCHRSwap);
        if (frame == 3) {
            // Two swaps give the pages back, the drawing now in the raw page 0 too.
            EXPECT_EQ(BufferBytes(Copy(0)), copies[0]);
            EXPECT_EQ(BufferBytes(Copy(1)), copies[1]);
            const Bytes now = BufferBytes(g.buffer_chr_nes());
            EXPECT_EQ(now[0] & 0x80, 0x80);
            // Compared from page 1 onward, since raw page 0 now holds the drawn pixel that `raw`
            // lacks.
            EXPECT_EQ(Bytes(now.begin() + PAGE_BYTES, now.end()), Bytes(raw.begin() + PAGE_BYTES, raw.end()));
        }
        // The third frame makes no swap; it checks the pages and records the last undo position.
        return frame < 3;
    }));
    // One undo level per swap.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1], levels[0] + 1);
    EXPECT_EQ(levels[2], levels[1] + 1);
}

TEST_F(ChrSurfaces, TheConversionsRestoreTheTargetTheyFound)
{
    ExpectCleanRun(RunInFrame([] {
        StartEditing(3, true, 0);
        // A surface that belongs to no CHR page, as a tool might have set while it draws.
        const int tool = krl::CallScript(SurfaceCreate, 16, 16).Int();
        krl::surface_set_target(tool);
        krl::CallScript(Render8x16Chr, 0);
        krl::CallScript(DeRender8x16Chr, 1);
        // The conversions draw on targets of their own, so each must give back the one it found;
        // otherwise the tool's next drawing would land on a CHR page.
        krl::CallScript(ChrUpdate, 15);
        EXPECT_EQ(krl::surface_get_target().Int(), tool);
        krl::surface_reset_target();
    }));
}

}  // namespace
