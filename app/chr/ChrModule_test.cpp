// The CHR module in the running editor: its set-up and its single view actor and widgets or the
// library panel in their place, the edited page after entry, the preview picks and bank switches,
// the free-tile switch, the status fields' slots, the view actor's place before the controller's
// step, and the mouse off the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "chr/kernels/ChrOverlays.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "libraries/Libraries.h"
#include "nametable/Status.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using ChrModule = AppHarness;

// These repeat BUTTON_STYLE and SWITCH_STYLE, which ChrModule.cpp keeps in its unnamed namespace;
// a style changed there must change here too, or the widget counts go wrong.
constexpr int MODULE_BUTTON = 8;
constexpr int MODULE_SWITCH = 9;

int ModuleWidgets()
{
    int count = 0;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const double type = krl::variable_instance_get(krl::instance_find(qor::object::obj_button, n), "type").Real();
        count += type == MODULE_BUTTON || type == MODULE_SWITCH ? 1 : 0;
    }
    return count;
}

// Enters the module once and runs its set-up twice more, a frame apart. The repeats must replace
// the actor and widgets, not add to them, and put the edited page back to 0.
TEST_F(ChrModule, EnteringStartsOnPageZeroWithOneActorAndItsWidgets)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1) {
            g.set_bgbank(1);
            krl::CallScript(BtScrModuleChr);
            EXPECT_EQ(krl::Value(g.active_chr()).Real(), 0);
            EXPECT_EQ(g.chr_area_x(), g.workspace_x() + g.canvaswid() + g.margin());
            EXPECT_EQ(g.chr_area_y(), g.workspace_y());
            EXPECT_EQ(g.chr_area_w(), g.canvaswid());
            EXPECT_EQ(g.chr_area_h(), g.canvaswid());
            EXPECT_FALSE(g.librariestoggle());
            g.set_active_chr(1);
        }
        if (frame == 2 || frame == 3)
            krl::CallScript(CurrModuleInit);
        if (frame == 4) {
            EXPECT_EQ(krl::Value(g.active_chr()).Real(), 0);
            EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
            // The library switch, the four module widgets, the four emphasis switches and the pencil's
            // three options.
            EXPECT_EQ(ModuleWidgets(), 12);
        }
        return frame < 4;
    }));
}

// The captions of the module buttons (style 8) at x.
std::vector<std::string> ButtonsAt(double x)
{
    std::vector<std::string> captions;
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        const krl::Value text = krl::variable_instance_get(button, "text");
        // Compared exactly, so x has to be the controller's own column value, such as the
        // g.right_area_x() that CreateWidgets uses unchanged. Switches have the other style and
        // are left out.
        if (krl::variable_instance_get(button, "type").Real() == MODULE_BUTTON
            && krl::variable_instance_get(button, "x").Real() == x && krl::is_string(text).Truthy())
            captions.push_back(text.Text());
    }
    std::sort(captions.begin(), captions.end());
    return captions;
}

// The "Manage Assets" switch opens the panel in the module's place: no view actor, the asset buttons
// in the library column, and the module's step is the panel's: a click on the list selects.
// Switched off, the module is back.
TEST_F(ChrModule, TheLibrarySwitchPutsThePanelInTheModulesPlace)
{
    // The click is spread over frames: pressed in frame 1, released in frame 2, its effect read in
    // frame 3.
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            krl::CallScript(BtScrModuleChr);
            EXPECT_FALSE(g.librariestoggle());
            krl::CallScript(BtScrLibrariesToggle);
            EXPECT_TRUE(g.librariestoggle());
            EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 0);
            EXPECT_EQ(ButtonsAt(g.libbtnx()), (std::vector<std::string>{"Add New", "Assign slot", "Delete",
                                                  "Detach slot", "Duplicate", "Move Down", "Move Up", "Size Down",
                                                  "Size Up"}));
            EXPECT_TRUE(ButtonsAt(g.right_area_x()).empty()) << "the module's own buttons";
            g.set_assetlistselected(0);
            // The list's second row.
            MoveMouse(100, krl::ToInt(g.liby()) + 12 + 5);
            PressMouse();
            return true;
        case 2:
            ReleaseMouse();
            return true;
        case 3:
            EXPECT_EQ(g.assetlistselected(), 1);
            krl::CallScript(BtScrLibrariesToggle);
            EXPECT_FALSE(g.librariestoggle());
            EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
            EXPECT_TRUE(ButtonsAt(g.libbtnx()).empty());
            // Three and not four: of the module's widgets the free-tile one is a switch, style 9,
            // which ButtonsAt passes over.
            EXPECT_EQ(ButtonsAt(g.right_area_x()).size(), 3u);
            return false;
        }
        return false;
    }));
}

// The half follows the bank flag the pick reads, not the page number: 5 becomes 21 with the flag
// set, 21 becomes 5 with it clear. Page 2 goes by bgbank, as page 0 does.
TEST_F(ChrModule, APreviewPickMovesTheDrawingColourIntoItsPagesHalf)
{
    ExpectCleanRun(RunInFrame([] {
        const struct {
            ScriptFunction pick;
            int bgbank, sprbank, colour, page, expected;
        } cases[] = {
            {BtScrEditChr1, 0, 1, 5, 1, 21},
            {BtScrEditChr0, 0, 1, 21, 0, 5},
            {BtScrEditChr2, 1, 0, 6, 2, 22},
        };
        // The two banks differ in each row, so a pick that read the wrong flag would land in the
        // wrong half.
        for (const auto& c : cases) {
            g.set_bgbank(c.bgbank);
            g.set_sprbank(c.sprbank);
            g.set_activecolindex(c.colour);
            g.set_save(false);
            krl::CallScript(c.pick);
            EXPECT_EQ(krl::Value(g.active_chr()).Real(), c.page);
            EXPECT_EQ(g.activecolindex(), c.expected) << c.page;
            EXPECT_FALSE(g.save());
        }
    }));
}

TEST_F(ChrModule, ABankSwitchEditsTheNewPageAndAsksForASnapshotEachTime)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_bgbank(0);
        for (const bool expected : {true, false}) {
            // Cleared in every round, or the second switch could pass on the request left by the
            // first.
            g.set_save(false);
            krl::CallScript(BtScrBgbankSwitch);
            EXPECT_EQ(g.bgbank() != 0, expected);
            EXPECT_EQ(g.active_chr() != 0, expected);
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.qorunsaved());
            EXPECT_TRUE(g.surfneedsupdate()[1].Truthy());
            EXPECT_EQ(qor::chr::ShownPage(krl::Value(g.active_chr()).Real()), expected ? 1 : 0);
        }
        // A switched bank holds a truth value, which still names page 1 to the view and the status.
        krl::CallScript(SurfacesUpdater);
        krl::CallScript(BtScrSprbankSwitch);
        EXPECT_TRUE(krl::is_bool(g.value(QorController::Var::sprbank)).Truthy());
        // sprbank is not set beforehand, so the expected page is worked out from the flag after
        // the flip: true names page 1, false page 0.
        EXPECT_EQ(qor::ChrPageIndex(g.value(QorController::Var::active_chr)), g.sprbank() != 0 ? 1 : 0);
    }));
}

TEST_F(ChrModule, TheFreeTilesSwitchFlipsTheFlagAndAsksForNoRebuild)
{
    ExpectCleanRun(RunInFrame([] {
        // A copy of every rebuild flag from before the switch, so that one raised or cleared by it
        // shows in the comparison.
        std::vector<bool> flags;
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            flags.push_back(g.surfneedsupdate()[flag].Truthy());
        const bool before = g.showfreechrtiles();
        krl::CallScript(BtScrFreeTiles);
        EXPECT_NE(g.showfreechrtiles(), before);
        for (int flag = 0; flag < g.surfneedsupdate().ArrayLength(); ++flag)
            EXPECT_EQ(g.surfneedsupdate()[flag].Truthy(), flags[static_cast<size_t>(flag)]) << flag;
    }));
}

TEST_F(ChrModule, TwoKeyAssignmentTogglesRestoreTheModeAndTheOverlayDrawsInIt)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_tblmapmode(false);
        krl::CallScript(BtScrChrMappingToggle);
        EXPECT_TRUE(g.tblmapmode());
        g.set_activetool(11);
        g.set_tbltile(5);
        krl::CallScript(DrawChrMapping);
        krl::CallScript(BtScrChrMappingToggle);
        EXPECT_FALSE(g.tblmapmode());
    }));
}

TEST_F(ChrModule, APagePixelsTileWritesNothingAndTheSelectionKeepsItsCellsAcrossOrders)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(3);
        g.set_chrpixelx(7);
        for (const bool pairs : {false, true}) {
            g.set_spr8x16mode(pairs);
            g.set_active_chr(1);
            // Point (21, 57) lies in cell column 21 / 8 = 2, row 57 / 8 = 7. In 8x8 order that is
            // tile 7 * 16 + 2 = 114. In the 8x16 arrangement the cell shows column 2 * 2 + 1 = 5
            // of row 7 - 1 = 6, by Chr8x16ConvertTileX and Chr8x16ConvertTileY, which is tile 101.
            EXPECT_EQ(krl::CallScript(GetChrTile, 21, 57, false).Real(), pairs ? 101 : 114);
        }
        EXPECT_EQ(g.chrpixelx(), 7);

        // Columns 2-4, rows 3-5 in 8x8 order, then 8x16 order and back.
        g.set_spr8x16mode(false);
        g.set_chrtileselection(0, 50);
        g.set_chrtileselection(1, 84);
        // Called while the order is still 8x8, because 50 (row 3, column 2) and 84 (row 5, column
        // 4) are tile numbers of that order.
        krl::CallScript(GetAllSelectedChrTiles);
        g.set_spr8x16mode(true);
        krl::CallScript(UpdateChrSelection);
        // The columns stay, but the rows widen to whole pairs, so the top moves from row 3 to row
        // 2. Cell (2, 2) holds tile 2 * 16 + 4 = 36, and cell (4, 4), the top of the lower
        // corner's pair, holds 4 * 16 + 8 = 72.
        EXPECT_EQ(g.chrtileselection()[0].Real(), 36);
        EXPECT_EQ(g.chrtileselection()[1].Real(), 72);
        EXPECT_EQ(g.chrselu(), 2);
        EXPECT_EQ(g.chrseld(), 6);
        g.set_spr8x16mode(false);
        krl::CallScript(UpdateChrSelection);
        // The way back starts from the widened rows, so the upper corner is 2 * 16 + 2 = 34 and
        // not the 50 it began as; the lower one is 5 * 16 + 4 = 84 again.
        EXPECT_EQ(g.chrtileselection()[0].Real(), 34);
        EXPECT_EQ(g.chrtileselection()[1].Real(), 84);

        // With a corner -1 nothing moves.
        g.set_chrtileselection(0, -1);
        krl::CallScript(UpdateChrSelection);
        EXPECT_EQ(g.chrtileselection()[1].Real(), 84);
    }));
}

TEST_F(ChrModule, StatusFieldsTakeTheSlotsFromTheStart)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_statitem(5);
        g.set_contextlayer(0);
        // The three values agree in 8x8 order: pixel (21, 34) is in column 2, row 4, and 4 * 16 +
        // 2 = 66.
        g.set_chrtile(66);
        g.set_chrpixelx(21);
        g.set_chrpixely(34);
        g.set_activetool(0);
        krl::CallScript(DrawChrStats);
        // Two slots taken from 5 leave statitem at 7; the fields count on from where it stands
        // instead of starting at a fixed slot.
        EXPECT_EQ(g.statitem(), 7);
        // The Tile tool's corner marks draw from their own four frames.
        g.set_activetool(7);
        krl::CallScript(DrawChrStats);
        EXPECT_EQ(krl::sprite_get_number(qor::sprite::spr_tilecorners).Int(), 4);
        g.set_statitem(3);
        g.set_chrtile(256);
        krl::CallScript(DrawChrStats);
        EXPECT_EQ(g.statitem(), 3);
    }));
}

TEST_F(ChrModule, OffThePageThereIsNoTileAndTheContextIsKept)
{
    ExpectCleanRun(RunInFrame([] {
        // The area is moved and not the mouse: starting 10 pixels right of and below it, it leaves
        // the mouse outside at the upper left.
        g.set_chr_area_x(krl::device_mouse_x(0).Real() + 10);
        g.set_chr_area_y(krl::device_mouse_y(0).Real() + 10);
        g.set_mousecontext(6);
        krl::CallScript(ChrGetContext);
        EXPECT_EQ(g.chrtile(), -1);
        EXPECT_EQ(g.chrpixelx(), -1);
        EXPECT_EQ(g.mousecontext(), 6);
    }));
}

TEST_F(ChrModule, WithAPopupOpenAPressOnAPreviewPicksNothing)
{
    ExpectCleanRun(RunInFrame([] {
        const double x = krl::device_mouse_x(0).Real(), y = krl::device_mouse_y(0).Real();
        // A square one pixel to each side of the mouse, as left, top, right, bottom.
        krl::Value preview = krl::Value::Array();
        for (const double edge : {x - 1, y - 1, x + 1, y + 1})
            preview.SetAt(preview.ArrayLength(), edge);
        g.set_chr_chr1(preview);
        g.set_active_chr(0);
        // Left set for both steps, so contextlayer is what decides between picking nothing and
        // picking page 1.
        krl::SetGlobal<"MouseCheckPressL">(true);
        g.set_contextlayer(-1);
        krl::CallScript(ModuleChrStep);
        EXPECT_EQ(krl::Value(g.active_chr()).Real(), 0);
        g.set_contextlayer(0);
        krl::CallScript(ModuleChrStep);
        EXPECT_EQ(krl::Value(g.active_chr()).Real(), 1);
    }));
}

// The script calls of the second frame, in order.
std::vector<std::string> SecondFrameCalls(const std::string& output)
{
    // The test calls halt in its part of each frame, so the calls traced between the first and
    // second halt are the ones wanted. halt itself is not listed, and without one the list is
    // empty.
    std::vector<std::string> calls;
    std::istringstream lines(output);
    const std::string prefix = "script call = krl_Script_";
    int marks = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::string name = line.substr(prefix.size());
        if (name == "halt")
            ++marks;
        else if (marks == 1)
            calls.push_back(name);
    }
    return calls;
}

size_t Place(const std::vector<std::string>& calls, const std::string& name)
{
    // An absent name gives calls.size(), which is past each real index, so presence has to be
    // checked before an order means anything.
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), name) - calls.begin());
}

TEST_F(ChrModule, TheViewActorClaimsTheMouseBeforeTheControllersStep)
{
    ExpectCleanRun(Run(
        [](int frame) {
            if (frame == 1) {
                krl::CallScript(BtScrModuleChr);
                // The view's area put under the mouse, wherever the window system has it.
                g.set_chr_area_x(krl::device_mouse_x(0).Real() - 10);
                // Set after BtScrModuleChr, whose set-up places the area itself; the mouse ends up
                // 10 pixels inside on both axes.
                g.set_chr_area_y(krl::device_mouse_y(0).Real() - 10);
                g.set_viewchrx(0);
                g.set_viewchry(0);
                krl::CallScript(halt);
            }
            if (frame == 2) {
                EXPECT_EQ(g.mousecontext(), 2);
                EXPECT_GE(g.chrtile(), 0);
                krl::CallScript(halt);
            }
            return frame < 2;
        },
        {"-trace"}));
    const std::vector<std::string> calls = SecondFrameCalls(DebugOutput() + Output());
    const size_t context = Place(calls, "ChrGetContext");
    // Checked first and fatal: a missing ChrGetContext would have the place calls.size(), and the
    // comparisons below would mean nothing.
    ASSERT_LT(context, calls.size());
    EXPECT_LT(Place(calls, "ControlBeginStep"), context);
    EXPECT_LT(context, Place(calls, "ControlStep"));
    EXPECT_LT(context, Place(calls, "ModuleChrStep"));
}

}  // namespace
