// Dropping the selections: which groups are reset, the shared found flag, and a selection of the
// first pixel alone.

#include <gtest/gtest.h>

#include "base/Selections.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using Selections = AppHarness;

krl::Value Rectangle(double left, double top, double right, double bottom)
{
    return krl::Value::Array({left, top, right, bottom});
}

// An empty array counts as none as well, so the tests check the lists by their length instead.
bool IsNone(const krl::Value& array)
{
    for (int i = 0; i < array.ArrayLength(); ++i)
        if (array[i] != -1)
            return false;
    return true;
}

// Every group empty, with lists that hold only the none value, so a reset shows as a new empty
// list; palette entry 3 marked beside the active one.
void NothingSelected()
{
    // DestroySelections looks for a value other than -1 in these seven fields. All are set here,
    // so nothing left by an earlier step can raise its found flag.
    g.set_nampixelselection(Rectangle(-1, -1, -1, -1));
    g.set_namtileselection(Rectangle(-1, -1, -1, -1));
    g.set_allselectednamtiles(krl::Value::Array({-1}));
    g.set_selectedsprites(krl::Value::Array({-1}));
    g.set_chrpixelselection(Rectangle(-1, -1, -1, -1));
    g.set_chrtileselection(krl::Value::Array({-1, -1}));
    g.set_allselectedchrtiles(krl::Value::Array({-1}));
    // Cleared so that a true value afterwards can only come from the call under test.
    g.set_selectionchanged(false);
    g.set_activecolindex(5);
    g.set_selectedcolindexes(3, true);
}

TEST_F(Selections, NothingSelectedResetsOnlyThePalette)
{
    // With no arguments all three groups are asked for, yet none holds anything, so the
    // one-element lists keep their length of 1. The palette reset runs regardless: entry 3 loses
    // its mark and the active entry 5 has it.
    ExpectCleanRun(RunInFrame([] {
        NothingSelected();
        krl::CallScript(DestroySelections);
        EXPECT_FALSE(g.selectionchanged());
        EXPECT_FALSE(g.selectedcolindexes(3).Truthy());
        EXPECT_TRUE(g.selectedcolindexes(5).Truthy());
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 1);
        EXPECT_EQ(g.allselectedchrtiles().ArrayLength(), 1);
    }));
}

TEST_F(Selections, ANametableSelectionResetsTheLaterGroupsToo)
{
    ExpectCleanRun(RunInFrame([] {
        NothingSelected();
        // The rectangle is the only thing that raises the found flag; the placer, the cursor and
        // namsell are not looked at, but are reset along with it.
        g.set_namtileselection(Rectangle(2, 3, 4, 5));
        g.set_autotileplacercoords(krl::Value::Array({2, 3}));
        g.set_namwritecursor(krl::Value::Array({3, 4}));
        g.set_namsell(2);
        krl::CallScript(DestroySelections);
        EXPECT_TRUE(g.selectionchanged());
        EXPECT_TRUE(IsNone(g.namtileselection()));
        EXPECT_TRUE(IsNone(g.autotileplacercoords()));
        EXPECT_TRUE(IsNone(g.namwritecursor()));
        EXPECT_EQ(g.namsell(), 0);
        // The list held one -1 before; it is gathered again after the rectangles are cleared, so
        // it comes out empty.
        EXPECT_EQ(g.allselectednamtiles().ArrayLength(), 0);
        // The shared flag: the sprite and CHR groups are rebuilt though they held nothing.
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 0);
        EXPECT_EQ(g.allselectedchrtiles().ArrayLength(), 0);
    }));
}

TEST_F(Selections, AGroupNotAskedForIsKept)
{
    ExpectCleanRun(RunInFrame([] {
        NothingSelected();
        // This raises the found flag in the first call, which shows that a raised flag does not
        // reach a group passed as false, even one with a selection of its own.
        g.set_namtileselection(Rectangle(2, 3, 4, 5));
        g.set_selectedsprites(krl::Value::Array({4, 7}));
        g.set_chrtileselection(krl::Value::Array({1, 18}));
        krl::CallScript(DestroySelections, true, false, false);
        EXPECT_TRUE(IsNone(g.namtileselection()));
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 2);
        EXPECT_EQ(g.chrtileselection(1).Real(), 18);
        // An undefined flag asks for its group.
        krl::CallScript(DestroySelections, false, krl::Value(), false);
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 0);
        EXPECT_EQ(g.chrtileselection(1).Real(), 18);
    }));
}

TEST_F(Selections, TheFirstPixelAloneIsASelection)
{
    ExpectCleanRun(RunInFrame([] {
        // Each pass starts from empty groups. In the CHR pass the two earlier groups hold nothing,
        // so the flag can only come from the CHR rectangle itself.
        for (const bool chr : {false, true}) {
            SCOPED_TRACE(chr ? "CHR" : "nametable");
            NothingSelected();
            if (chr)
                g.set_chrpixelselection(Rectangle(0, 0, 0, 0));
            else
                g.set_nampixelselection(Rectangle(0, 0, 0, 0));
            // Four zeros differ from -1, so the rectangle counts; a check for non-zero corners
            // would pass over it and leave the selection standing.
            krl::CallScript(DestroySelections);
            EXPECT_TRUE(g.selectionchanged());
            EXPECT_TRUE(IsNone(chr ? g.chrpixelselection() : g.nampixelselection()));
        }
        // The first sprite alone, too.
        NothingSelected();
        // Index 0 is a real sprite, while -1 is none. The list going from length 1 to 0 shows that
        // the reset ran.
        g.set_selectedsprites(krl::Value::Array({0}));
        krl::CallScript(DestroySelections);
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 0);
    }));
}

}  // namespace
