// Where a tooltip goes, how its text splits and the box around it.

#include <gtest/gtest.h>

#include "ui/kernels/Tooltip.h"

namespace {

using qor::ui::PlaceTooltip;
using qor::ui::SplitTooltip;
using qor::ui::TooltipBox;
using qor::ui::TooltipPoint;
using qor::ui::TooltipRect;
using qor::ui::TooltipScene;
using qor::ui::TooltipText;

// The nametable area spans x 10-300 and y 40-280, the CHR area ends at 168, the workspace starts at
// 30; the text is 100 x 40.
TooltipScene Scene(double layer, double mouseX, double mouseY)
{
    TooltipScene scene;
    scene.contextLayer = layer;
    scene.mouseX = mouseX;
    scene.mouseY = mouseY;
    scene.namX = 10;
    scene.namY = 40;
    scene.namH = 240;
    scene.chrY = 40;
    scene.chrH = 128;
    scene.rightX = 300;
    scene.workspaceY = 30;
    // Puts the boundary between left and right half at x 240, inside the nametable area, so both
    // halves can be tried over it.
    scene.ideWidth = 480;
    scene.dropdownBottom = 52;
    scene.margin = 1;
    return scene;
}

struct PlacementCase {
    const char* name;
    double layer, mouseX, mouseY;
    TooltipPoint expected;
};

TEST(Tooltip, PlacementByThePointersArea)
{
    // The text is kept 14 pixels from a left edge and 15 from the right one, so the x values are
    // 10 + 14 = 24, 300 - 100 - 15 = 185, or the pointer plus 14. A pointer at y 60 over the
    // nametable gives 60 - 26 = 34, which is under the bare top of 30 and stays; at y 50 it gives
    // 24 and is moved to 30 + 14 = 44. Left of the nametable, y 270 would give 244 and is held at
    // 280 - 40 - 14 = 226.
    const PlacementCase cases[] = {
        {"open menu, left half", -1, 50, 100, {24, 53}},
        {"open menu, right half", -1, 400, 100, {185, 53}},
        {"left of the nametable", 0, 5, 100, {24, 74}},
        {"left, held below the workspace top", 0, 5, 40, {24, 44}},
        {"left, held above the area's bottom", 0, 5, 270, {24, 226}},
        {"over the nametable, left half", 0, 100, 100, {114, 74}},
        {"over the nametable, above the bare workspace top", 0, 100, 50, {114, 44}},
        {"over the nametable, between the bare top and the margin", 0, 100, 60, {114, 34}},
        {"over the nametable, right half", 0, 250, 100, {185, 74}},
        {"right panel", 0, 350, 100, {185, 74}},
        {"right panel, held below the workspace top", 0, 350, 40, {185, 44}},
        {"at the area's bottom, left half", 0, 100, 280, {24, 220}},
        {"below, right half", 0, 400, 300, {185, 108}},
        {"two layers open place as the main screen", -2, 100, 100, {114, 74}},
    };
    for (const PlacementCase& c : cases)
        EXPECT_EQ(PlaceTooltip(Scene(c.layer, c.mouseX, c.mouseY), 100, 40), c.expected) << c.name;
}

TEST(Tooltip, SplitsAtTheFirstHashThatIsNotLast)
{
    // The cases around the last character matter most: a lone "#" is text, not a separator, and a
    // leading "#" gives an empty title. The line break after "TITLE#" stays in the body, as does a
    // later "#".
    const struct {
        const char* text;
        TooltipText expected;
    } cases[] = {
        {"no separator", {"", "no separator"}},
        {"ends in#", {"", "ends in#"}},
        {"#leading", {"", "leading"}},
        {"TITLE#\nbody # more", {"TITLE", "\nbody # more"}},
        {"#", {"", "#"}},
        {"", {"", ""}},
        {"A##", {"A", "#"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTooltip(c.text), c.expected) << c.text;
}

TEST(Tooltip, TheFrameIsTwoPixelsTimesTheZoom)
{
    const TooltipPoint at{20, 30};
    // Left is (20 - 12) * 3 = 24 and right (20 + 100 + 12) * 3 - 1 = 395; the bottom also takes in
    // the title gap, (30 + 40 + 12 + 6) * 3 - 1 = 263.
    EXPECT_EQ(TooltipBox(at, 100, 40, 3, 0), (TooltipRect{24, 54, 395, 263}));
    // Each edge moves in by 2 * 3 = 6 window pixels from the frame above, because the inset is
    // scaled with the box.
    EXPECT_EQ(TooltipBox(at, 100, 40, 3, qor::ui::kTooltipBorder), (TooltipRect{30, 60, 389, 257}));
    EXPECT_EQ(TooltipBox(at, 100, 40, 1, 0), (TooltipRect{8, 18, 131, 87}));
}

TEST(Tooltip, ShowsOnlyWithTextFocusAndTheSettingOn)
{
    // The first three rows show that either resting or Shift is enough and that one of them is
    // needed. The last three turn off the setting, the focus and the text in turn, with both
    // triggers on.
    const struct {
        bool enabled, idle, shift, focus, text, shows;
    } cases[] = {
        {true, true, false, true, true, true},
        {true, false, true, true, true, true},  // Shift while the mouse moves
        {true, false, false, true, true, false},
        {false, true, true, true, true, false},
        {true, true, true, false, true, false},
        {true, true, true, true, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qor::ui::TooltipShows(c.enabled, c.idle, c.shift, c.focus, c.text), c.shows)
            << c.enabled << c.idle << c.shift << c.focus << c.text;
}

}  // namespace
