// The bucket's and the swap's wiring: one actor per press from the tool step, the global fills and
// swaps reaching the page and the attributes, the floods running frame by frame under the busy flag
// and ending in one undo level (a held press's, with the other tools', is tools/ToolStrokes_test.cpp),
// and the option bar. The rules themselves are the kernels' tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AppLayer/BufferView.h"
#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Commands.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/FillActors.h"
#include "tools/SeededPage_test.h"
#include "document/Tools.h"
#include "tools/kernels/ToolTable.h"
#include "ui/ButtonVariables.h"

KRL_DECLARE_SCRIPT(BucketTool);

namespace {

using Bucket = AppHarness;

using namespace harness;
constexpr int BUCKET = qor::tool::BUCKET;
constexpr int SWAP = qor::tool::SWAP_COLOURS;

std::vector<uint8_t> Page(int page = 0)
{
    return AppHarness::BufferBytes(page == 0 ? g.buffer_chr0_rgba() : g.buffer_chr1_rgba());
}
std::vector<uint8_t> Nametables() { return AppHarness::BufferBytes(g.buffer_nam_nes()); }

using tools_test::Grey;
using tools_test::GREYS;
using tools_test::Levels;
using tools_test::SeedPage;

// The CHR module with the bucket in colour `colour`, the mouse over page pixel (x, y).
void AimAtChrPixel(int x, int y, int colour)
{
    krl::CallScript(BtScrModuleChr);
    g.set_activetool(BUCKET);
    g.set_activecolindex(colour);
    g.set_active_chr(0);
    g.set_viewchrx(0);
    g.set_viewchry(0);
    tools_test::PointAtChrPixel(x, y);
}

// A press on the nametable or CHR view as the actors see it.
void PressedOnNam(int x, int y)
{
    g.set_drawwhere(1);
    g.set_nampixelx(x);
    g.set_nampixely(y);
    g.set_namtile(krl::CallScript(GetNamTile, x, y, false).Int());
    g.set_bgbank(0);
    g.set_active_chr(0);
    g.set_active_nam(0);
}

void PressedOnChr(int x, int y)
{
    g.set_drawwhere(3);
    g.set_chrpixelx(x);
    g.set_chrpixely(y);
    g.set_active_chr(0);
}

// The default Contiguous fill on the CHR view: busy while it floods, the area of the clicked value
// filled after it, the other area kept, one undo level although the button is still held.
TEST_F(Bucket, TheContiguousFillFloodsUnderTheBusyFlagAndEndsInOneLevel)
{
    int levels = 0, frames = 0;
    bool sawBusy = false;
    SetDrawn(true);
    ExpectCleanRun(RunSteps({
        Do([] {
            SeedPage();
            EXPECT_TRUE(g.fillcontiguous());
            AimAtChrPixel(0, 0, 2);
        }),
        Wait(2), Do([&] { levels = Levels(); }), Press(), Wait(1),
        Until([&] {
            const bool flooding = krl::instance_exists(qor::object::obj_bucketchrslowflood).Truthy();
            EXPECT_EQ(g.wait(), flooding);
            sawBusy = sawBusy || flooding;
            return ++frames > 8 && sawBusy && !flooding;  // from the ninth frame after the press
        }),
        Check([&] {
            const std::vector<uint8_t> page = Page();
            EXPECT_EQ(Grey(page, 7, 0), GREYS[2]);
            EXPECT_EQ(Grey(page, 0, 1), GREYS[0]);
            EXPECT_EQ(Levels(), levels + 1);
            EXPECT_EQ(g.processingdone(), 0);
        }),
    }));
    EXPECT_TRUE(sawBusy);
}

TEST_F(Bucket, TheRunScriptStartsAFillOnlyOnALeftPressOverTheChrOrNametableView)
{
    ExpectCleanRun(RunInFrame([] {
        const auto actors = [] {
            return krl::instance_number(qor::object::obj_bucketchr).Int()
                + krl::instance_number(qor::object::obj_bucketnam).Int();
        };
        g.set_fillcontiguous(false);
        krl::SetGlobal<"MouseCheckPressL">(false);
        krl::CallScript(BucketTool, 2);
        krl::SetGlobal<"MouseCheckPressL">(true);
        krl::CallScript(BucketTool, 1);
        EXPECT_EQ(actors(), 0);
        const std::vector<uint8_t> page = Page();
        PressedOnChr(0, 0);
        g.set_activecolindex(0);  // the clicked value: the actor ends at once
        krl::CallScript(BucketTool, 2);
        EXPECT_EQ(actors(), 0);
        EXPECT_EQ(Page(), page);
        EXPECT_EQ(g.chrchanged(), -1) << "nothing to commit";
    }));
}

// "Contiguous" decides the kind of the next press's fill: off, the page changes within the call;
// on, a flood starts and the editor is busy until it ends.
TEST_F(Bucket, TheContiguousSwitchChoosesTheNextFillsKind)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        if (frame == READY) {
            SeedPage();
            krl::SetGlobal<"MouseCheckPressL">(true);
            g.set_fillcontiguous(false);
            PressedOnChr(0, 1);
            g.set_activecolindex(2);
            krl::CallScript(BucketTool, 2);
            EXPECT_EQ(Grey(Page(), 127, 127), GREYS[2]);
            EXPECT_FALSE(krl::instance_exists(qor::object::obj_bucketchrslowflood).Truthy());
            krl::CallScript(BtScrFillContiguousToggle);
            PressedOnChr(0, 0);
            g.set_activecolindex(3);
            krl::CallScript(BucketTool, 2);
            EXPECT_TRUE(krl::instance_exists(qor::object::obj_bucketchrslowflood).Truthy());
            EXPECT_TRUE(g.wait());
            EXPECT_EQ(Grey(Page(), 0, 0), GREYS[1]) << "written back only at the end";
            return true;
        }
        if (krl::instance_exists(qor::object::obj_bucketchrslowflood).Truthy())
            return frame < 100;
        EXPECT_EQ(Grey(Page(), 0, 0), GREYS[3]);
        return false;
    }));
}

// A palette entry that holds the clicked pixel's NES colour is the same colour: nothing changes.
TEST_F(Bucket, AnotherEntryShowingTheClickedColourFillsNothing)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        SeedPage();
        PressedOnNam(0, 1);
        krl::CallScript(SetIndexedColor, 0, 0x0F);
        krl::CallScript(SetIndexedColor, 6, 0x0F);
        g.set_activecolindex(6);
        krl::CallScript(ChrChanged, -1);
        const std::vector<uint8_t> page = Page(), nametables = Nametables();
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnam);
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
        EXPECT_EQ(Page(), page);
        EXPECT_EQ(Nametables(), nametables);
        EXPECT_EQ(g.chrchanged(), -1);
        EXPECT_FALSE(g.wait());
        return false;
    }));
}

TEST_F(Bucket, OptionsAreTheTwoDrawingSwitchesAndContiguous)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activetool(BUCKET);
        krl::CallScript(CreateToolOptionsBtns);
        const krl::Value options = g.activeoptions();
        ASSERT_EQ(options.ArrayLength(), 3);
        const double x[] = {g.workspace_x(), g.workspace_x(), g.workspace_x() + g.tooloptions_btn_w() + g.margin()};
        const double y[] = {g.tooloptions_y(), g.tooloptions_y() + g.generic_btn_space(), g.tooloptions_y()};
        for (int at = 0; at < 3; ++at) {
            EXPECT_EQ(qor::ui::Button(options[at]).x(), x[at]) << at;
            EXPECT_EQ(qor::ui::Button(options[at]).y(), y[at]) << at;
        }
        krl::CallScript(BtScrFillContiguousToggle);
        EXPECT_FALSE(g.fillcontiguous());
        g.set_activetool(SWAP);
        krl::CallScript(CreateToolOptionsBtns);
        EXPECT_EQ(g.activeoptions().ArrayLength(), 0);
    }));
}

// Draw Pixels off: no CHR pixel changes, every cell showing the clicked colour takes the current
// sub-palette; the page is recorded for the tool step to commit.
TEST_F(Bucket, TheNametableGlobalFillWithOnlyAttributesSetsTheMatchingCellsPalettes)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        SeedPage();
        std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 4096);
        std::fill(nam.begin(), nam.begin() + 1024, 0);
        nam[0] = 2;  // the clicked cell shows a blank tile, the others tile 0 with its value-1 row
        std::fill(nam.begin() + 1024, nam.end(), 0xAA);  // the neighbour stays as it is
        krl::CallScript(SurfUpdateAll);
        krl::CallScript(SurfacesUpdater);
        PressedOnNam(0, 0);
        g.set_drawpixeltoggle(false);
        g.set_drawattrtoggle(true);
        g.set_activecolindex(8 + 1);
        krl::CallScript(SetIndexedColor, 9, 0x21);
        krl::CallScript(SetIndexedColor, 0, 0x0F);
        krl::CallScript(SetIndexedColor, 1, 0x16);
        const std::vector<uint8_t> page = Page();
        const std::vector<uint8_t> before = Nametables();
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnam);
        const std::vector<uint8_t> after = Nametables();
        EXPECT_EQ(Page(), page);
        for (int at = 0; at < 960; ++at)
            EXPECT_EQ(after[size_t(at)], before[size_t(at)]);
        // Every cell shows the background colour; rows 30 and 31 do not exist, so the last attribute
        // row's lower quadrants keep theirs.
        for (int at = 960; at < 1024; ++at)
            EXPECT_EQ(after[size_t(at)], at < 1016 ? 0xAA : 0x0A) << at;
        EXPECT_TRUE(std::equal(after.begin() + 1024, after.end(), before.begin() + 1024));
        EXPECT_EQ(g.chrchanged(), 0);
        EXPECT_TRUE(g.surfneedsupdate(8).Truthy()) << "the page's 8x16 arrangement is stale too";
        return false;
    }));
}

TEST_F(Bucket, ALostPageSurfaceOnlyRequestsItsRebuild)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        SeedPage();
        PressedOnNam(0, 0);
        g.set_activecolindex(3);
        krl::CallScript(SurfaceFree, g.chr0surf());
        g.set_surfneedsupdate(0, false);
        const std::vector<uint8_t> page = Page();
        krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnam);
        EXPECT_EQ(Page(), page);
        EXPECT_TRUE(g.surfneedsupdate(0).Truthy());
        krl::instance_create_depth(0, 0, 0, qor::object::obj_swapnam);
        EXPECT_EQ(Page(), page);
        return false;
    }));
}

// The nametable flood: busy while it runs, painting the connected background area into the tiles
// the cells show, committing itself at the end.
TEST_F(Bucket, TheNametableFloodPaintsTheShownTilesAndCommitsItself)
{
    int levels = 0;
    const auto flooding = [] { return krl::instance_exists(qor::object::obj_bucketnamslowflood).Truthy(); };
    ExpectCleanRun(RunSteps({
        Do([&] {
            SeedPage();
            std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 1024);
            std::fill(nam.begin(), nam.end(), 0);
            PressedOnNam(20, 20);
            g.set_drawpixeltoggle(true);
            g.set_drawattrtoggle(false);
            g.set_activecolindex(3);
            levels = Levels();
            krl::CallScript(SetIndexedColor, 3, 0x30);
            krl::CallScript(SetIndexedColor, 0, 0x0F);
            krl::CallScript(SetIndexedColor, 1, 0x16);
            krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
            EXPECT_TRUE(g.wait());
        }),
        Wait(1), Until([&] { return !flooding(); }),
        Check([] { EXPECT_FALSE(g.wait()); }), Wait(2),
        Check([&] {
            EXPECT_FALSE(g.wait());
            EXPECT_EQ(Levels(), levels + 1);
            const std::vector<uint8_t> page = Page();
            EXPECT_EQ(Grey(page, 0, 1), GREYS[3]) << "tile 0 below its value-1 row";
            EXPECT_EQ(Grey(page, 0, 0), GREYS[1]) << "the value-1 row shows another colour";
            EXPECT_EQ(Grey(page, 8, 0), GREYS[0]) << "tile 1 is shown nowhere";
        }),
    }));
}

// On the largest canvas (UI scale 1, 768 x 720) a seed past the screen has no colour and starts no
// flood; one on it floods within the screen, leaving the other nametables' bytes as they were.
TEST_F(Bucket, OnTheLargestCanvasTheFloodStaysOnTheScreen)
{
    ExpectCleanRun(RunSteps({
        Do([] {
            SeedPage();
            std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 4096);
            std::fill(nam.begin(), nam.begin() + 1024, 0);
            std::fill(nam.begin() + 1024, nam.end(), 0x55);
            g.set_canvaswid(768);
            g.set_canvashei(720);
            PressedOnNam(300, 10);
            g.set_activecolindex(2);
            krl::CallScript(SetIndexedColor, 2, 0x30);
            krl::CallScript(SetIndexedColor, 0, 0x0F);
            krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
            EXPECT_FALSE(krl::instance_exists(qor::object::obj_bucketnamslowflood).Truthy());
            EXPECT_FALSE(g.wait());
            PressedOnNam(10, 10);
            krl::instance_create_depth(0, 0, 0, qor::object::obj_bucketnamslowflood);
            EXPECT_TRUE(g.wait());
        }),
        Wait(1), Until([] { return !krl::instance_exists(qor::object::obj_bucketnamslowflood).Truthy(); }),
        Check([] {
            const std::vector<uint8_t> nam = Nametables();
            EXPECT_TRUE(std::all_of(nam.begin() + 1024, nam.end(), [](uint8_t byte) { return byte == 0x55; }));
            EXPECT_EQ(Grey(Page(), 0, 1), GREYS[2]);
        }),
    }));
}

TEST_F(Bucket, TheSwapExchangesTheClickedAndTheCurrentValue)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame < READY)
            return true;
        SeedPage();
        PressedOnChr(0, 0);
        g.set_activecolindex(4);  // value 0
        krl::instance_create_depth(0, 0, 0, qor::object::obj_swapchr);
        std::vector<uint8_t> page = Page();
        EXPECT_EQ(Grey(page, 0, 0), GREYS[0]);
        EXPECT_EQ(Grey(page, 0, 1), GREYS[1]);
        EXPECT_EQ(Grey(page, 127, 127), GREYS[1]);

        // On the nametable view a selection cuts the tiles: cell 0 shows tile 0 in part.
        std::span<uint8_t> nam = krl::bytes(g.buffer_nam_nes()).Span(0, 1024);
        std::fill(nam.begin(), nam.end(), 5);
        nam[0] = 0;
        PressedOnNam(3, 3);
        g.set_nampixelselection(krl::Value::Array({3.0, 3.0, 12.0, 4.0}));
        g.set_activecolindex(8);  // value 0
        const std::vector<uint8_t> attributes = Nametables();
        krl::instance_create_depth(0, 0, 0, qor::object::obj_swapnam);
        page = Page();
        EXPECT_EQ(Grey(page, 3, 3), GREYS[0]);
        EXPECT_EQ(Grey(page, 7, 4), GREYS[0]);
        EXPECT_EQ(Grey(page, 2, 3), GREYS[1]);
        EXPECT_EQ(Grey(page, 3, 5), GREYS[1]);
        EXPECT_EQ(Grey(page, 5 * 8 + 4, 3), GREYS[0]) << "tile 5, cell 1's part x 0-4";
        EXPECT_EQ(Grey(page, 5 * 8 + 5, 3), GREYS[1]);
        EXPECT_EQ(Nametables(), attributes) << "attributes never change";
        return false;
    }));
}

}  // namespace
