// The OAM module in the running editor: its controls and separators, the mouse over the sprite
// memory view (the hovered sprite's bytes, drag selection, Ctrl toggling and the right button), the
// step under a popup layer and the sprite images it refreshes after a left release.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "oam/kernels/OamViewModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

constexpr int LEFT_CTRL = 0xA2;  // the left Ctrl key's virtual-key code, which also holds Ctrl
constexpr int RIGHT_ARROW = 0x27;

// Copies the selection in its stored order, so the comparisons below check the order of the
// sprites as well as which ones are selected.
std::vector<int> Selected()
{
    std::vector<int> entries;
    const krl::Value selection = g.selectedsprites();
    for (int i = 0; i < selection.ArrayLength(); ++i)
        entries.push_back(selection[i].Int());
    return entries;
}

// The room point in the middle of sprite n's cell of the memory view.
void HoverSprite(int n)
{
    // Cell places depend on the sprite size, so the mode is read when the action runs, not when
    // the gesture is listed. The added 4 pixels move the point off the cell's corner.
    const qor::oam::Point cell = qor::oam::MemoryCellOrigin(n, g.spr8x16mode());
    AppHarness::MoveMouse(static_cast<int>(g.oamp_x() + cell.x) + 4, static_cast<int>(g.palette_y() + cell.y) + 4);
}

class OamModule : public AppHarness {
protected:
    // The module entered in frame 1, then one input action a frame; the check runs in the frame after
    // the last one has reached the scripts.
    int RunGesture(const std::vector<std::function<void()>>& actions, const std::function<void()>& setUp,
        const std::function<void()>& check)
    {
        // Returning true asks for another frame and false ends the run. With six actions, they run
        // in frames 2 to 7, frame 8 passes idle and the check runs in frame 9.
        return Run([&](int frame) {
            if (frame == 1) {
                krl::CallScript(BtScrModuleOam);
                // Called after the module's set-up, so the values a test chooses are not
                // overwritten by it.
                setUp();
                return true;
            }
            const size_t step = static_cast<size_t>(frame - 2);
            if (step < actions.size()) {
                actions[step]();
                return true;
            }
            // Input sent in one frame is seen by the scripts later, so one frame passes with
            // neither an action nor the check.
            if (step == actions.size())
                return true;
            check();
            return false;
        });
    }
};

TEST_F(OamModule, TheColumnHoldsTheTwentyCommandsAndFourSeparators)
{
    // Listed in the order of the layout's places: the index of a name is also the index of its
    // expected position, and the first six are the switches.
    const std::vector<const char*> commands = {"BtDrawBgSwitch", "BtScrSprLimitToggle", "BtScrSprFlickerMode",
        "BtScrOverscanToggle", "BtScrSprmodeToggle", "BtScrSprbankSwitch", "BtScrClearOam", "BtScrClearBlankSprites",
        "BtScrRandomOam", "BtScrFlipSpritesH", "BtScrFlipSpritesV", "BtScrFlipGroupH", "BtScrFlipGroupV",
        "BtScrSetSprFront", "BtScrSetSprBack", "BtScrSprPriorityUp", "BtScrSprPriorityDown", "BtScrSelectAllSprites",
        "BtScrSelectVisibleSprites", "BtScrSelectSamePaletteSprites"};
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            // A limit of 8 rather than 1 takes the switch through the conversion of a non-zero
            // setting to its on state.
            g.set_spritelimit(8);
            krl::CallScript(BtScrModuleOam);
            return true;
        }
        const qor::oam::ControlColumn column = qor::oam::ControlLayout(
            {g.right_area_x(), g.workspace_y(), g.generic_btn_w(), g.margin(), g.generic_btn_space()});
        for (size_t i = 0; i < commands.size(); ++i) {
            SCOPED_TRACE(i);
            // Instances are matched by their script, as creation order is not relied on and other
            // buttons share the object. Requiring exactly one match catches a missing control as
            // well as one created twice.
            int found = 0;
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const krl::Value button = krl::instance_find(qor::object::obj_button, n);
                const auto field = [&button](const char* name) { return krl::variable_instance_get(button, name); };
                if (field("myscript") != krl::asset_get_index(commands[i]))
                    continue;
                ++found;
                EXPECT_EQ(field("x").Real(), column.controls[i].x);
                EXPECT_EQ(field("y").Real(), column.controls[i].y);
                EXPECT_EQ(field("type").Real(), i < 6 ? 9 : 8);
            }
            EXPECT_EQ(found, 1);
        }
        EXPECT_EQ(krl::instance_number(qor::object::obj_separator).Int(), qor::oam::SEPARATOR_COUNT);
        EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
        EXPECT_EQ(krl::Value(g.active_chr()).Real(), g.sprbank());
        return false;
    }));
}

TEST_F(OamModule, ADragSelectsThePassedSpritesInOrderAndTheHoveredOneIsRead)
{
    // The mouse passes 3, 4, 5 and returns to 4 with the button held. The press replaces the
    // initial 1 and 2, each newly passed sprite is appended, and the second visit to 4 neither
    // repeats nor removes it.
    ExpectCleanRun(RunGesture(
        {[] { HoverSprite(3); }, [] { PressMouse(); }, [] { HoverSprite(4); }, [] { HoverSprite(5); },
            [] { HoverSprite(4); }, [] { ReleaseMouse(); }},
        [] {
            g.set_selectedsprites(qor::TableOf(std::vector<int>{1, 2}));
            const std::optional<qor::oam::Oam> table = qor::DocumentOam();
            ASSERT_TRUE(table);
            // In table order: Y, tile, attributes, X. Entry 4 starts at byte 16, as each entry
            // takes four bytes.
            const uint8_t entry4[] = {50, 0x1A, 0x43, 100};
            std::copy(std::begin(entry4), std::end(entry4), table->begin() + 16);
        },
        [] {
            EXPECT_EQ(Selected(), std::vector<int>({3, 4, 5}));
            EXPECT_EQ(g.lastcontextselection(), 8);
            EXPECT_EQ(g.mousecontext(), 8);
            // The hovered sprite is the last one under the mouse, 4, not the last one added to the
            // selection, 5.
            EXPECT_EQ(g.sprtile(), 4);
            EXPECT_EQ(g.sprtiley(), 50);
            EXPECT_EQ(g.sprtileid(), 0x1A);
            EXPECT_EQ(g.sprtileattr(), 0x43);
            EXPECT_EQ(g.sprtilex(), 100);
        }));
}

TEST_F(OamModule, CtrlClicksToggleAndTheRightButtonSelectsLikeTheLeft)
{
    const int right = platform::MouseButton::Right;
    // The right press turns 1 and 2 into 40 alone. With Ctrl held, the press on 9 gives 40 and 9,
    // dragging on to 10 adds nothing, and the press on 40 takes it out again, which leaves 9.
    ExpectCleanRun(RunGesture(
        {[] { HoverSprite(40); }, [=] { PressMouse(right); }, [=] { ReleaseMouse(right); }, [] { PressKey(LEFT_CTRL); },
            [] { HoverSprite(9); }, [] { PressMouse(); }, [] { HoverSprite(10); }, [] { ReleaseMouse(); },
            [] { HoverSprite(40); }, [] { PressMouse(); }, [] { ReleaseMouse(); }, [] { ReleaseKey(LEFT_CTRL); }},
        [] {
            g.set_selectedsprites(qor::TableOf(std::vector<int>{1, 2}));
        },
        [] { EXPECT_EQ(Selected(), std::vector<int>({9})); }));
}

TEST_F(OamModule, AShiftClickSelectsTheTouchingGroup)
{
    constexpr int LEFT_SHIFT = 0xA0;
    // Shift goes down before the button, because the step looks at the modifier in the frame of
    // the press.
    ExpectCleanRun(RunGesture(
        {[] { HoverSprite(9); }, [] { PressKey(LEFT_SHIFT); }, [] { PressMouse(); }, [] { ReleaseMouse(); },
            [] { ReleaseKey(LEFT_SHIFT); }},
        [] {
            // Every sprite 12 pixels from its neighbours, but 9 and 20 side by side.
            const std::optional<qor::oam::Oam> table = qor::DocumentOam();
            // A failed assertion leaves only this lambda, not the whole test: the frames go on and
            // the later checks still run.
            ASSERT_TRUE(table);
            // Byte 0 of an entry is Y and byte 3 is X, so entry 10 lands at Y 20, X 40. The grid's
            // last row and column start at 140, far from the pair at Y 200, whose X of 200 and 208
            // put two 8-pixel sprites edge to edge.
            for (int entry = 0; entry < 64; ++entry) {
                (*table)[static_cast<size_t>(entry * 4)] = static_cast<uint8_t>(entry / 8 * 20);
                (*table)[static_cast<size_t>(entry * 4 + 3)] = static_cast<uint8_t>(entry % 8 * 20);
            }
            (*table)[9 * 4] = (*table)[20 * 4] = 200;
            (*table)[9 * 4 + 3] = 200;
            (*table)[20 * 4 + 3] = 208;
        },
        [] {
            // Only 9 was clicked; 20 comes in through the group, although the two are far apart in
            // the table.
            EXPECT_EQ(Selected(), std::vector<int>({9, 20}));
            EXPECT_EQ(g.lastcontextselection(), 8);
        }));
}

TEST_F(OamModule, OffBothViewsTheHoveredSpriteIsKept)
{
    // The second move leaves the memory view, so the context must change while the sprite read
    // during the first one stays.
    ExpectCleanRun(RunGesture(
        {[] { HoverSprite(63); }, [] { MoveMouse(static_cast<int>(g.oamp_x()) + 300, 2); }}, [] {},
        [] {
            EXPECT_NE(g.mousecontext(), 8);
            EXPECT_EQ(g.sprtile(), 63);
        }));
}

// A held arrow key moves the selected sprite each frame, but not while a popup layer is open; the
// scroll is clamped, the flicker turns and the memory view takes the click either way.
TEST_F(OamModule, UnderAPopupLayerTheStepSkipsOnlyTheHotkeys)
{
    // Each layer gets a run of its own with the same gesture, so only the arrow key's effect may
    // differ between the two passes.
    for (const int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        // Kept outside the lambdas: the set-up stores the phase and the check compares it several
        // frames later.
        double phase = 0;
        ExpectCleanRun(RunGesture(
            {[] { PressKey(RIGHT_ARROW); }, [] { HoverSprite(5); }, [] { PressMouse(); }, [] { ReleaseMouse(); },
                [] { ReleaseKey(RIGHT_ARROW); }},
            [&] {
                const std::optional<qor::oam::Oam> table = qor::DocumentOam();
                ASSERT_TRUE(table);
                (*table)[0] = 50;
                (*table)[3] = 100;
                g.set_selectedsprites(qor::TableOf(std::vector<int>{0}));
                // Far beyond any scroll position, so the clamp has to lower it.
                g.set_viewxsub(1e6);
                g.set_flickermode(1);
                phase = g.flickerphase();
                g.set_contextlayer(layer);
            },
            [&] {
                const std::optional<qor::oam::Oam> table = qor::DocumentOam();
                ASSERT_TRUE(table);
                // The distance is left open, since it depends on how many frames the key was held
                // for; under the popup the byte must not move at all.
                if (layer == 0)
                    EXPECT_GT((*table)[3], 100);
                else
                    EXPECT_EQ((*table)[3], 100);
                // The click on 5 replaces sprite 0 only after the arrow key has had frames in
                // which to move it.
                EXPECT_EQ(Selected(), std::vector<int>({5}));
                EXPECT_LT(g.viewxsub(), 1e6);
                EXPECT_NE(g.flickerphase(), phase);
                // Puts back the layer changed in the set-up before the run ends.
                g.set_contextlayer(0);
            }));
    }
}

// The frame of a left release, wherever the mouse is: every image flagged and both sprite layers
// rendered in 8x16; in 8x8 the four-nametables image too when the CHR view shows the background
// page, else both layers rendered at once.
TEST_F(OamModule, ALeftReleaseRefreshesTheSpriteImagesBySizeAndShownPage)
{
    // Slots 0 to 10, which is every slot the 8x16 case expects to be flagged.
    constexpr int SLOTS = 11;
    const struct {
        const char* name;
        bool tall;
        int shownPage;
        std::vector<int> flagged;
        bool rendered;
    } cases[] = {
        {"8x16", true, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
        {"8x8 on the background page", false, 0, {2, 3, 4, 7}, false},
        {"8x8 on the sprite page", false, 1, {3, 4, 7}, true},
    };
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            krl::With(qor::object::g, [&] {
                g.set_spr8x16mode(c.tall);
                // With the background on page 0, a shown page of 0 is the background page and 1 is
                // not, which is what the step compares.
                g.set_bgbank(0);
                g.set_active_chr(c.shownPage);
                // Anything but 8, the sprite memory view, keeps the step from going on to
                // selection.
                g.set_mousecontext(6);
                // Starting from cleared flags and freed surfaces, whatever is set or exists
                // afterwards comes from this one step.
                for (int slot = 0; slot < SLOTS; ++slot)
                    g.set_surfneedsupdate(slot, false);
                krl::surface_free(g.backsurf());
                krl::surface_free(g.frontsurf());
                // The step tries the held button first and the release only otherwise, so a button
                // still held could hide the release.
                krl::SetGlobal<"MouseCheckL">(false);
                krl::SetGlobal<"MouseCheckReleaseL">(true);
                krl::CallScript(ModuleOamStep);
                krl::SetGlobal<"MouseCheckReleaseL">(false);
            });
            // Walks every slot, so a flag too many fails just like a missing one.
            for (int slot = 0; slot < SLOTS; ++slot) {
                const bool wanted = std::find(c.flagged.begin(), c.flagged.end(), slot) != c.flagged.end();
                EXPECT_EQ(g.surfneedsupdate(slot).Truthy(), wanted) << "slot " << slot;
            }
            EXPECT_EQ(krl::surface_exists(g.backsurf()).Truthy(), c.rendered);
            EXPECT_EQ(krl::surface_exists(g.frontsurf()).Truthy(), c.rendered);
        }
    }));
}

}  // namespace
