// The tool framework's wiring: the table the start-up builds, the dispatch to the active tool with
// the settle of the change flags, the module change, the zoom and pan tools, the picker over the
// sprite view and the option bar's rebuild. The rules themselves are the kernels' tests.

#include <gtest/gtest.h>

#include <string>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Tools.h"

namespace {

using ToolFramework = AppHarness;

constexpr int PENCIL = 6;
constexpr int ZOOM = 12;
constexpr int CONTEXT_NAM = 0;
constexpr int CONTEXT_OAM = 1;
constexpr int CONTEXT_CHR = 2;
constexpr int CONTEXT_NONE = 6;

}  // namespace

namespace {

// Entry `tool` of the table with element `element` set to the script named.
void Bind(int tool, int element, const char* script)
{
    krl::Value entry = g.tools(tool);
    entry.SetAt(element, krl::asset_get_index(script));
    entry.SetAt(0, 1);
    g.set_tools(tool, entry);
}

void Buttons(bool pressL, bool heldL, bool pressR, bool heldR, bool releaseL = false)
{
    krl::SetGlobal<"MouseCheckPressL">(pressL);
    krl::SetGlobal<"MouseCheckL">(heldL);
    krl::SetGlobal<"MouseCheckPressR">(pressR);
    krl::SetGlobal<"MouseCheckR">(heldR);
    krl::SetGlobal<"MouseCheckReleaseL">(releaseL);
    krl::SetGlobal<"MouseCheckPressM">(false);
    krl::SetGlobal<"MouseCheckM">(false);
    krl::SetGlobal<"MouseCheckReleaseM">(false);
    krl::SetGlobal<"MouseCheckReleaseR">(false);
}

// The stand-in tools raise change marks and change nothing: the edit they stand for, one nametable
// byte, made by the test.
void ChangeTheDocument()
{
    krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    ++nametables.Span(0, 1)[0];
}

void Clear()
{
    g.set_contextlayer(0);
    g.set_btnclicked(false);
    g.set_popup(false);
    g.set_dropdownclicked(false);
    g.set_librariestoggle(0);
}

TEST_F(ToolFramework, TheStartUpBuildsTheTableWithTheBoundScriptsAndTheTooltips)
{
    ExpectCleanRun(RunInFrame([] {
        ASSERT_EQ(g.tools().ArrayLength(), 26);
        ASSERT_EQ(g.toolsmodules().ArrayLength(), 26);
        // The start-up tool, the pencil, has its option row: two brush-size buttons and three switches.
        EXPECT_EQ(g.activetool(), 6);
        EXPECT_EQ(g.activeoptions().ArrayLength(), 5);
        // The pan tool is bound: shown, with its scripts; the hidden entry and unbound rows are not.
        EXPECT_EQ(g.tools(4)[0].Real(), 1);
        EXPECT_EQ(g.tools(4)[2], krl::asset_get_index("PanTool"));
        EXPECT_EQ(g.tools(4)[5], krl::asset_get_index("PanTool"));
        EXPECT_EQ(g.tools(4)[7].Real(), -1);
        EXPECT_EQ(g.tools(10)[2], krl::asset_get_index("GetPixelColor"));
        EXPECT_EQ(g.tools(17)[0].Real(), 0);
        EXPECT_EQ(g.tools(3)[0].Real(), 1);
        EXPECT_EQ(g.tools(3)[2], krl::asset_get_index("BtScrExportNrom"));
        EXPECT_EQ(g.tools(3)[5].Real(), -1);
        const krl::Value hotkey = g.tools(25)[6];
        EXPECT_EQ(hotkey[0].Real(), 1);
        EXPECT_EQ(hotkey[1].Real(), 0);
        EXPECT_EQ(hotkey[2].Real(), 0);
        EXPECT_EQ(hotkey[3].Real(), 37);
        EXPECT_EQ(g.toolsmodules(0)[11].Real(), 1);
        EXPECT_EQ(g.toolsmodules(0)[0].Real(), 0);
        EXPECT_EQ(g.toolsmodules(8)[2].Real(), 1);
        EXPECT_EQ(g.toolsmodules(8)[3].Real(), 0);

        // The tooltips are copied from the tooltip table in tool order.
        krl::Value tooltips = krl::Value::Array();
        for (int i = 0; i < 26; ++i)
            tooltips.SetAt(i, i == 17 ? krl::Value(-1) : krl::Value("tip " + std::to_string(i)));
        g.set_toolstooltips(tooltips);
        krl::CallScript(ToolbarInit);
        EXPECT_EQ(g.tools(5)[4].Text(), "tip 5");
        EXPECT_EQ(g.tools(17)[4].Real(), -1);
    }));
}

TEST_F(ToolFramework, ToolGetModuleReadsTheTableAsGiven)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(3);
        EXPECT_FALSE(krl::CallScript(ToolGetModule, -1).Truthy());
        EXPECT_TRUE(krl::CallScript(ToolGetModule, PENCIL).Truthy());
        EXPECT_FALSE(krl::CallScript(ToolGetModule, 8).Truthy());
        g.set_currentmodule(2);
        EXPECT_TRUE(krl::CallScript(ToolGetModule, 8).Truthy());
    }));
}

TEST_F(ToolFramework, AModuleChangeKeepsAnOfferedToolElseThePencilElseNone)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleOam);
        g.set_activetool(8);
        g.set_temptool(3);
        krl::CallScript(BtScrModuleChr);
        EXPECT_EQ(g.activetool(), PENCIL);
        EXPECT_EQ(g.temptool(), PENCIL);
        g.set_activetool(12);
        krl::CallScript(BtScrModulePal);
        EXPECT_EQ(g.activetool(), -1);
        EXPECT_EQ(g.temptool(), -1);
        krl::CallScript(BtScrModuleNam);
        EXPECT_EQ(g.activetool(), PENCIL);
    }));
}

// The zoom tool stands in for any tool: each run on a press zooms the view it gets.
TEST_F(ToolFramework, AHeldButtonRunsTheToolOnTheCanvasOfItsPress)
{
    ExpectCleanRun(RunInFrame([] {
        Clear();
        g.set_activetool(ZOOM);
        g.set_nampixelx(12);
        g.set_nampixely(34);
        g.set_viewz(1);
        g.set_viewchrz(2);
        // A press on the nametable view latches the canvas and the start, and runs the tool.
        g.set_mousecontext(CONTEXT_NAM);
        Buttons(true, true, false, false);
        krl::CallScript(ToolStep);
        EXPECT_EQ(g.drawwhere(), 1);
        EXPECT_EQ(g.stampMouseinitx(), 12);
        EXPECT_EQ(g.stampMouseinity(), 34);
        EXPECT_EQ(g.stampZ(), 1);
        EXPECT_EQ(g.viewz(), 2);
        // The sprite screen shows the nametables too.
        g.set_mousecontext(CONTEXT_OAM);
        krl::CallScript(ToolStep);
        EXPECT_EQ(g.viewz(), 4);
        EXPECT_EQ(g.drawwhere(), 2);
        // A press off the canvases keeps the latch.
        g.set_drawwhere(1);
        g.set_nampixelx(99);
        g.set_mousecontext(CONTEXT_NONE);
        krl::CallScript(ToolStep);
        EXPECT_EQ(g.drawwhere(), 1);
        EXPECT_EQ(g.stampMouseinitx(), 12);
        EXPECT_EQ(g.viewchrz(), 2);
        // Left and right held together: both run, the right one after the left.
        g.set_viewz(2);
        g.set_mousecontext(CONTEXT_NAM);
        Buttons(true, true, false, true);
        krl::CallScript(ToolStep);
        EXPECT_EQ(g.viewz(), 8);
        // No tool, or a command entry: nothing runs.
        for (const int tool : {-1, 2}) {
            g.set_activetool(tool);
            krl::CallScript(ToolStep);
            EXPECT_EQ(g.viewz(), 8) << tool;
        }
    }));
}

TEST_F(ToolFramework, AStrokeOfManyFramesSettlesIntoOneUndoStepAfterTheRelease)
{
    ExpectCleanRun(RunInFrame([] {
        Clear();
        // The pencil's stand-in raises the change flag of the page it gets: 2 on the CHR view.
        Bind(PENCIL, 2, "ChrChanged");
        g.set_activetool(PENCIL);
        g.set_mousecontext(CONTEXT_CHR);
        g.set_save(false);
        g.set_qorunsaved(false);
        g.set_surfneedsupdate(2, false);
        ChangeTheDocument();
        Buttons(true, true, false, false);
        for (int frame = 0; frame < 100; ++frame) {
            krl::CallScript(ToolStep);
            Buttons(false, true, false, false);
            ASSERT_FALSE(g.save()) << frame;
        }
        EXPECT_EQ(g.chrchanged(), 2);
        Buttons(false, false, false, false, true);
        krl::CallScript(ToolStep);
        EXPECT_TRUE(g.save());
        EXPECT_TRUE(g.qorunsaved());
        EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        EXPECT_EQ(g.chrchanged(), -1);
    }));
}

// The marks of a stroke that changed nothing (a pencil in the colour a blank tile already has) go
// without a snapshot, and the project stays as saved.
TEST_F(ToolFramework, MarksOfAnActionThatChangedNothingLeaveTheProjectSaved)
{
    ExpectCleanRun(RunInFrame([] {
        Clear();
        g.set_save(false);
        g.set_qorunsaved(false);
        g.set_namschanged(true);
        g.set_oamchanged(true);
        krl::CallScript(ChrChanged, 1);
        Buttons(false, false, false, false);
        krl::CallScript(ToolStep);
        EXPECT_FALSE(g.save());
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_FALSE(g.namschanged());
        EXPECT_FALSE(g.oamchanged());
        EXPECT_EQ(g.chrchanged(), -1);
    }));
}

TEST_F(ToolFramework, ASelectionChangeAloneAsksForASnapshotButLeavesTheUnsavedMark)
{
    ExpectCleanRun(RunInFrame([] {
        Clear();
        g.set_save(false);
        g.set_qorunsaved(false);
        g.set_selectionchanged(true);
        Buttons(false, false, false, false);
        krl::CallScript(ToolStep);
        EXPECT_TRUE(g.save());
        EXPECT_FALSE(g.qorunsaved());
        EXPECT_FALSE(g.selectionchanged());
    }));
}

TEST_F(ToolFramework, WhileSomethingElseHoldsThePointerNothingRunsAndTheFlagsWait)
{
    ExpectCleanRun(RunInFrame([] {
        const struct {
            const char* name;
            void (*block)();
        } cases[] = {
            {"popup", [] { g.set_popup(true); }},
            {"context layer", [] { g.set_contextlayer(1); }},
            {"clicked button", [] { g.set_btnclicked(true); }},
            {"drop-down", [] { g.set_dropdownclicked(true); }},
            {"library", [] { g.set_librariestoggle(1); }},
        };
        g.set_activetool(ZOOM);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Clear();
            c.block();
            g.set_viewz(1);
            g.set_save(false);
            g.set_namschanged(true);
            ChangeTheDocument();
            g.set_mousecontext(CONTEXT_NAM);
            g.set_drawwhere(1);
            Buttons(true, true, false, false);
            krl::CallScript(ToolStep);
            Buttons(false, false, false, false, true);
            krl::CallScript(ToolStep);
            EXPECT_EQ(g.viewz(), 1);
            EXPECT_FALSE(g.save());
            EXPECT_TRUE(g.namschanged());
            Clear();
            krl::CallScript(ToolStep);
            EXPECT_TRUE(g.save());
            EXPECT_FALSE(g.namschanged());
        }
    }));
}

TEST_F(ToolFramework, AFinishedFillSettlesWhileTheButtonIsHeld)
{
    ExpectCleanRun(RunInFrame([] {
        Clear();
        g.set_activetool(-1);
        g.set_save(false);
        g.set_namschanged(true);
        ChangeTheDocument();
        g.set_painting(1);
        Buttons(false, true, false, false);
        krl::CallScript(ToolStep);
        EXPECT_FALSE(g.save());
        g.set_processingdone(1);
        krl::CallScript(ToolStep);
        EXPECT_TRUE(g.save());
        EXPECT_EQ(g.processingdone(), 0);
        EXPECT_FALSE(g.painting());
    }));
}

TEST_F(ToolFramework, TheZoomToolZoomsAroundThePixelUnderTheMouseOncePerPress)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(InitViewMax);
        const double mouseX = krl::device_mouse_x(0).Real();
        g.set_nam_area_x(mouseX - 37);
        g.set_chr_area_x(mouseX - 37);
        g.set_nampixelx(40);
        g.set_chrpixelx(40);
        g.set_viewz(2);
        g.set_viewchrz(2);
        g.set_mousecontext(CONTEXT_NAM);
        Buttons(true, true, false, false);
        krl::CallScript(ZoomTool, 0);
        EXPECT_EQ(g.viewz(), 4);
        EXPECT_EQ(g.viewxsub(), 126);
        krl::CallScript(ClampNamView);
        EXPECT_EQ(g.viewx(), 124);
        g.set_mousecontext(CONTEXT_CHR);
        krl::CallScript(ZoomTool, 2);
        EXPECT_EQ(g.viewchrz(), 4);
        EXPECT_EQ(g.viewchrxsub(), 127);
        // Holding repeats nothing; the right button zooms out.
        Buttons(false, true, false, false);
        krl::CallScript(ZoomTool, 2);
        EXPECT_EQ(g.viewchrz(), 4);
        Buttons(false, false, true, true);
        krl::CallScript(ZoomTool, 2);
        EXPECT_EQ(g.viewchrz(), 2);
        // At the limits nothing changes.
        EXPECT_FALSE(krl::CallScript(ChrZoomOut).Truthy());
        g.set_viewz(16);
        g.set_viewxsub(55);
        EXPECT_FALSE(krl::CallScript(NamZoomIn).Truthy());
        EXPECT_EQ(g.viewz(), 16);
        EXPECT_EQ(g.viewxsub(), 55);
    }));
}

TEST_F(ToolFramework, ThePanToolDragsTheViewItWasPressedOn)
{
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            MoveMouse(150, 100);
            return true;
        case 2:
            krl::CallScript(InitViewMax);
            g.set_workspace_x(140);
            g.set_workspace_y(90);
            g.set_viewz(4);
            g.set_viewxsub(200);
            Buttons(true, true, false, false);
            krl::CallScript(PanTool, 0);
            EXPECT_EQ(g.viewxsub(), 200);
            MoveMouse(180, 100);
            return true;
        default:
            g.set_workspace_x(140);
            g.set_workspace_y(90);
            Buttons(false, true, false, false);
            krl::CallScript(PanTool, 0);
            EXPECT_EQ(g.viewxsub(), 170);
            krl::CallScript(ClampNamView);
            EXPECT_EQ(g.viewx(), 168);
            return false;
        }
    }));
}

TEST_F(ToolFramework, PickingOverTheSpriteViewTakesOnlyTheSubPaletteOfTheColour)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_activecolindex(21);
        g.set_subpal(0);
        krl::CallScript(GetPixelColor, CONTEXT_OAM);
        EXPECT_EQ(g.activecolindex(), 21);
        EXPECT_EQ(g.subpal(), 1);
    }));
}

TEST_F(ToolFramework, TheOptionBarIsRebuiltFromTheActiveToolsScript)
{
    ExpectCleanRun(RunInFrame([] {
        krl::Value options = krl::Value::Array();
        for (int i = 0; i < 3; ++i)
            options.SetAt(i, krl::instance_create_depth(0, 0, 0, qor::object::obj_button));
        g.set_activeoptions(options);
        // One of them already gone elsewhere: the others are destroyed, nothing fails.
        krl::instance_destroy(options[1]);
        // The pencil's stand-in options script marks a selection change.
        Bind(PENCIL, 7, "SelectionChangedTrue");
        g.set_activetool(PENCIL);
        g.set_selectionchanged(false);
        krl::CallScript(CreateToolOptionsBtns);
        EXPECT_FALSE(krl::instance_exists(options[0]).Truthy());
        EXPECT_FALSE(krl::instance_exists(options[2]).Truthy());
        EXPECT_EQ(g.activeoptions().ArrayLength(), 0);
        EXPECT_TRUE(g.selectionchanged());
        // A tool without options, or none, leaves the bar empty and runs nothing.
        for (const int tool : {ZOOM, -1}) {
            g.set_selectionchanged(false);
            g.set_activetool(tool);
            krl::CallScript(CreateToolOptionsBtns);
            EXPECT_EQ(g.activeoptions().ArrayLength(), 0);
            EXPECT_FALSE(g.selectionchanged());
        }
    }));
}

}  // namespace
