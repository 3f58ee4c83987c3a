// What the clean-up popup suggests and how its switches move each other.

#include "chr/kernels/CleanOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::chr;
using O = CleanOption;

TEST(SuggestChoice, FromTheModuleAndTheBanks)
{
    struct Case {
        const char* name;
        OpeningContext context;
        int page;
        bool bg, spr, pairs;
    };
    // The context lists 8x16 mode, background module, sprite module, the two banks and the
    // remembered page. With equal banks the sprite module alone still checks the background, and
    // 8x16 mode forces page 2 whatever the module. The palette case has neither module, so the
    // remembered page 1 checks only the sprites in bank 1.
    const Case cases[] = {
        {"CHR module, banks 0/1", {false, true, true, 0, 1, 0}, 2, true, true, false},
        {"nametable module, bg 1", {false, true, false, 1, 0, 0}, 1, true, false, false},
        {"OAM module, 8x16", {true, false, true, 0, 1, 0}, 2, true, true, true},
        {"banks equal", {false, false, true, 1, 1, 0}, 1, true, true, false},
        {"palette module, remembered page 1", {false, false, false, 0, 1, 1}, 1, false, true, false},
        {"nametable module with 8x16 sprites", {true, true, false, 0, 1, 0}, 2, true, true, true},
    };
    for (const Case& c : cases) {
        const CleanChoice choice = SuggestChoice(c.context);
        EXPECT_EQ(choice.page, c.page) << c.name;
        EXPECT_EQ(choice.background, c.bg) << c.name;
        EXPECT_EQ(choice.sprites, c.spr) << c.name;
        EXPECT_EQ(choice.pairs, c.pairs) << c.name;
        // SuggestChoice leaves these at their defaults, so the popup opens set to clear and sort
        // unused tiles.
        EXPECT_TRUE(choice.unused && choice.unusedSort && choice.project) << c.name;
        EXPECT_FALSE(choice.selected || choice.dupli || choice.dupliSort) << c.name;
    }
    EXPECT_EQ(PageCaptions(0, 1)[2], "CHR: 0 and 1");
    EXPECT_EQ(PageCaptions(1, 0)[1], "CHR: 1 (BG)");
    EXPECT_EQ(PageCaptions(0, 0)[0], "CHR: 0 (BG and SPR)");
    EXPECT_EQ(PageCaptions(1, 1)[0], "CHR: 0");
    EXPECT_EQ(PageCaptions(0, 1)[1], "CHR: 1 (SPR)");
}

TEST(ToggleOption, ThePageSwitchSetsTheChecks)
{
    CleanChoice c;
    c.page = 0;
    // A step back from page 0 wraps to 2, and the next step forward wraps to 0 again.
    ToggleOption(c, O::Page, true, 0, 1);
    EXPECT_EQ(c.page, 2);
    EXPECT_TRUE(c.background && c.sprites);
    ToggleOption(c, O::Page, false, 0, 1);
    EXPECT_EQ(c.page, 0);
    EXPECT_TRUE(c.background);
    EXPECT_FALSE(c.sprites);
    const auto refreshed = ToggleOption(c, O::Page, false, 0, 1);
    EXPECT_FALSE(c.background);
    EXPECT_TRUE(c.sprites);
    EXPECT_EQ(refreshed, (std::vector<O>{O::Background, O::Sprites}));
    // Three clicks from page 1 pass through 2, 0 and 1. The sprites stay checked even on page 0,
    // which is not their bank, because 8x16 pairs use both pages.
    c.pairs = true;
    for (int click = 0; click < 3; ++click) {
        ToggleOption(c, O::Page, false, 0, 1);
        EXPECT_TRUE(c.sprites);
    }
}

TEST(ToggleOption, TheFamiliesNeverRunTogether)
{
    CleanChoice c;
    c.pairs = true;
    // Selected and 8x16 handling exclude each other in both directions: turning on either one
    // clears the other.
    ToggleOption(c, O::Selected, false, 0, 0);
    EXPECT_TRUE(c.selected && c.unused);
    EXPECT_FALSE(c.unusedSort || c.pairs);
    EXPECT_EQ(OptionValue(c, O::UnusedSort), 0);
    ToggleOption(c, O::Pairs, false, 0, 0);
    EXPECT_FALSE(c.selected);

    CleanChoice d;
    d.selected = true;
    ToggleOption(d, O::Dupli, false, 0, 0);
    EXPECT_TRUE(d.dupli);
    EXPECT_FALSE(d.unused || d.unusedSort || d.selected);
    // Switching duplicates off brings back clearing unused tiles, but not sorting them.
    ToggleOption(d, O::Dupli, false, 0, 0);
    EXPECT_TRUE(d.unused);
    EXPECT_FALSE(d.unusedSort || d.dupli || d.dupliSort);

    CleanChoice e;
    e.unusedSort = false;
    // Clearing and sorting unused tiles can't both be switched off: turning off one turns on the
    // other.
    ToggleOption(e, O::Unused, false, 0, 0);
    EXPECT_FALSE(e.unused);
    EXPECT_TRUE(e.unusedSort);
    ToggleOption(e, O::UnusedSort, false, 0, 0);
    EXPECT_TRUE(e.unused);

    CleanChoice f;
    // Sorting duplicates pulls in clearing them, and the unused pair, on by default, goes off.
    ToggleOption(f, O::DupliSort, false, 0, 0);
    EXPECT_TRUE(f.dupliSort && f.dupli);
    EXPECT_FALSE(f.unused || f.unusedSort);
}

}  // namespace
