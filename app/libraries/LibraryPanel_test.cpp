// The library panel's scripts wired to the controller: the step and every draw recount and clamp the
// window, the scroll commands move it, a click selects through the palette module's step, the switch
// and its command, and the pane changes nothing of the document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "libraries/LibraryHarness_test.h"

namespace {

using namespace library_test;
using Panel = AppHarness;

struct WindowState {
    int size, offset, selected, visual;
    bool operator==(const WindowState&) const = default;
};

WindowState Window()
{
    return {g.assetlistsize(), g.assetlistoffset(), g.assetlistselected(), g.assetlistselectedvisual()};
}

void SetWindow(int offset, int selected)
{
    g.set_assetlistoffset(offset);
    g.set_assetlistselected(selected);
}

void AddPalettes(int count)
{
    for (int added = 0; added < count; ++added)
        krl::CallScript(LibraryAdd, PALETTE, -1, -1, 1, -1);
}

TEST_F(Panel, TheStepAndEveryDrawBringAChangedLibraryBackInRange)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        g.set_currentmodule(4);
        g.set_assetlistmaxitems(19);
        AddPalettes(30);
        SetWindow(11, 29);
        // Shown, the step recounts a library that shrank behind the panel's back.
        krl::CallScript(LibraryDel, PALETTE, 29);
        for (int index = 28; index >= 10; --index)
            krl::CallScript(LibraryDel, PALETTE, index);
        SetWindow(11, 29);
        g.set_librariestoggle(false);
        krl::CallScript(LibraryStep);
        EXPECT_EQ(Window().offset, 11) << "the hidden panel's step does nothing";
        g.set_librariestoggle(true);
        krl::CallScript(LibraryStep);
        EXPECT_EQ(Window(), (WindowState{10, 0, 9, 9}));

        // A draw clamps too, in every module, the panel drawn or not.
        AddPalettes(15);
        SetWindow(-3, 40);
        krl::CallScript(DrawManager);
        EXPECT_EQ(Window(), (WindowState{25, 0, 18, 18}));
        // The metatile module's library is empty: nothing is drawn, the window still follows it.
        g.set_currentmodule(5);
        SetWindow(4, 3);
        krl::CallScript(DrawManager);
        EXPECT_EQ(Window(), (WindowState{0, 0, 0, 0}));
    }));
}

TEST_F(Panel, TheScrollCommandsMoveTheWindowARowAndTheClampPullsTheSelectionAlong)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        g.set_currentmodule(4);
        g.set_assetlistmaxitems(19);
        g.set_librariestoggle(true);
        AddPalettes(30);
        SetWindow(5, 5);
        krl::CallScript(LibraryScrollDown);
        krl::CallScript(AssetListSelectedLimit);
        EXPECT_EQ(Window(), (WindowState{30, 6, 6, 0}));
        SetWindow(5, 23);
        krl::CallScript(LibraryScrollUp);
        EXPECT_EQ(Window(), (WindowState{30, 4, 23, 19})) << "the selection waits for the clamp";
        krl::CallScript(AssetListSelectedLimit);
        EXPECT_EQ(Window(), (WindowState{30, 4, 22, 18}));
        // After selecting the last of 25 the next clamp shows it in the bottom row.
        EmptyLibraries();
        AddPalettes(25);
        krl::CallScript(AssetListSelectLast);
        krl::CallScript(LibraryStep);
        EXPECT_EQ(Window(), (WindowState{25, 6, 24, 18}));
    }));
}

TEST_F(Panel, TheToggleFlipsTheFlagAndSetsTheModuleUpAgain)
{
    ExpectCleanRun(RunInFrame([] {
        for (ScriptFunction module : {BtScrModulePal, BtScrModuleChr}) {
            krl::CallScript(module);
            for (const bool shown : {true, false}) {
                krl::CallScript(BtScrLibrariesToggle);
                EXPECT_EQ(g.librariestoggle(), shown);
            }
        }
    }));
}

// Opened in the CHR module, the panel goes along to the palette module, which has one too; a module
// without one closes it, as its tools would wait for it.
TEST_F(Panel, AModuleWithoutAPanelClosesIt)
{
    ExpectCleanRun(RunInFrame([] {
        krl::CallScript(BtScrModuleChr);
        krl::CallScript(BtScrLibrariesToggle);
        krl::CallScript(BtScrModulePal);
        EXPECT_TRUE(g.librariestoggle());
        for (ScriptFunction module : {BtScrModuleOam, BtScrModuleMtt, BtScrModuleNam}) {
            krl::CallScript(BtScrModulePal);
            g.set_librariestoggle(true);
            krl::CallScript(module);
            EXPECT_FALSE(g.librariestoggle());
        }
    }));
}

TEST_F(Panel, TheManageAssetsSwitchIsMade)
{
    ExpectCleanRun(RunInFrame([] {
        const int before = krl::instance_number(qor::object::obj_button).Int();
        g.set_librariestoggle(true);
        krl::CallScript(CreateLibSwitch);
        EXPECT_EQ(krl::instance_number(qor::object::obj_button).Int(), before + 1);
    }));
}

TEST_F(Panel, ThePaneReadsABadColourByteWithoutAnErrorAndChangesNoDocument)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        g.set_currentmodule(4);
        g.set_librariestoggle(true);
        AddAsset(PALETTE, "odd", 2, {0x0F, 0x30, 0x4F, 0xFF, 0x01, 0x02, 0x03, 0x04});
        SetSlots(PALETTE, Bound(8, {{0, 0}, {1, 0}}));
        const Bytes palette = BufferBytes(g.buffer_dat_nes());
        const std::vector<int> slots = Slots(PALETTE);
        krl::CallScript(LibraryDraw);
        EXPECT_EQ(g.colref(), 0x04) << "the last colour drawn";
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), palette);
        EXPECT_EQ(Slots(PALETTE), slots);
        EXPECT_EQ(Window(), (WindowState{1, 0, 0, 0}));
    }));
}

// The click reaches the panel through the palette module's step: in the name column it selects the
// row under the pointer, in the size column nothing.
TEST_F(Panel, AClickInTheNameColumnSelectsThroughThePaletteModulesStep)
{
    struct Case {
        int x, y;
        int selected;
    };
    // Offset 5, index 10 selected: row 3 is index 8; x 190 is the size column's first pixel, y 53 the
    // title strip's last row; the bottom edge's row 19 is brought back into the window's last row.
    static constexpr Case CASES[]
        = {{100, 54 + 12 * 3 + 5, 8}, {46, 54, 5}, {189, 282, 23}, {190, 54 + 12 * 3, 10}, {100, 53, 10}};
    for (const Case& test : CASES) {
        SCOPED_TRACE(std::to_string(test.x) + ", " + std::to_string(test.y));
        ExpectCleanRun(Run([&](int frame) -> bool {
            switch (frame) {
            case 1:
                krl::CallScript(BtScrModulePal);
                EmptyLibraries();
                AddPalettes(30);
                g.set_librariestoggle(true);
                SetWindow(5, 10);
                EXPECT_EQ(g.libx(), 46);
                EXPECT_EQ(g.liby(), 54);
                MoveMouse(test.x, test.y);
                PressMouse();
                return true;
            case 2:
                ReleaseMouse();
                return true;
            default:
                EXPECT_EQ(Window(), (WindowState{30, 5, test.selected, test.selected - 5}));
                return false;
            }
        }));
    }
}

// The wheel reaches the panel through the palette module's step, wherever the pointer is: a row a
// step, the clamp bringing the selection along; both turned in one step scroll up only.
TEST_F(Panel, TheWheelScrollsTheListARowAStepThroughThePaletteModulesStep)
{
    struct Case {
        const char* name;
        int assets, offset, selected;
        std::vector<int> steps;
        WindowState after;
    };
    const Case cases[] = {
        {"a short list does not move", 10, 0, 0, {-1}, {10, 0, 0, 0}},
        {"down", 30, 5, 5, {-1}, {30, 6, 6, 0}},
        {"up", 30, 5, 23, {1}, {30, 4, 22, 18}},
        {"up and down at once", 30, 5, 10, {-1, 1}, {30, 4, 10, 6}},
        {"the top stays", 30, 0, 3, {1}, {30, 0, 3, 3}},
        {"the bottom stays", 30, 11, 20, {-1}, {30, 11, 20, 9}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectCleanRun(Run([&](int frame) -> bool {
            switch (frame) {
            case 1:
                krl::CallScript(BtScrModulePal);
                EmptyLibraries();
                AddPalettes(test.assets);
                g.set_librariestoggle(true);
                SetWindow(test.offset, test.selected);
                MoveMouse(400, 300);
                for (int step : test.steps)
                    Wheel(step);
                return true;
            case 2:
                EXPECT_EQ(Window(), test.after);
                return true;
            default:
                EXPECT_EQ(Window(), test.after) << "a wheel turn is one step's";
                return false;
            }
        }));
    }
}

}  // namespace
