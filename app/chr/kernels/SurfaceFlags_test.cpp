// The flags an edit of a CHR page raises, and the rebuild modes.

#include "chr/kernels/SurfaceFlags.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::chr;

// Vectors compare element by element, so each row fixes the order of the flags as well as the set.
// Module 2 puts 3, 4, 7 ahead of the page's own two flags. Modules 1 and 4 take the flat flag from
// the bank and the arranged one from the page, then append 2: bank 1 with page 0 gives 1, 8, 2. A
// page or bank out of range drops just its own flags.
TEST(ChangedFlags, ByModuleAndPage)
{
    const struct {
        const char* name;
        int module, page, bgbank;
        std::vector<int> flags;
    } cases[] = {
        {"CHR module, page 0", 3, 0, 0, {0, 8}},
        {"CHR module, page 2", 3, 2, 1, {6, 10}},
        {"OAM module, page 2", 2, 2, 0, {3, 4, 7, 6, 10}},
        {"OAM module, page 1", 2, 1, 0, {3, 4, 7, 1, 9}},
        // The background page and the nametables, and the edited page's arrangement with them.
        {"nametable module, bank 1, page 1", 1, 1, 1, {1, 9, 2}},
        {"nametable module, bank 1, page 0", 1, 0, 1, {1, 8, 2}},
        {"palette module, bank 0, page 2", 4, 2, 0, {0, 10, 2}},
        {"no page", 3, -1, 0, {}},
        {"no page in the OAM module", 2, 3, 0, {3, 4, 7}},
        {"no page nor bank elsewhere", 1, -1, -1, {2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedFlags(c.module, c.page, c.bgbank), c.flags) << c.name;
}

TEST(FlagsOfPage, ThreePagesOnly)
{
    // Page 2 breaks the run with 6, since 2 is the flag that modules 1 and 4 append above.
    const int flat[] = {0, 1, 6};
    const int arranged[] = {8, 9, 10};
    for (int page = 0; page < 3; ++page) {
        // The assertion ends the test before an empty optional could be dereferenced below.
        ASSERT_TRUE(FlagsOfPage(page).has_value());
        EXPECT_EQ(FlagsOfPage(page)->flat, flat[page]);
        EXPECT_EQ(FlagsOfPage(page)->arranged, arranged[page]);
    }
    EXPECT_FALSE(FlagsOfPage(3).has_value());
    EXPECT_FALSE(FlagsOfPage(-1).has_value());
}

TEST(RebuildOfMode, FourSourcesOfFourPageArguments)
{
    const RebuildSource sources[]
        = {RebuildSource::Raw, RebuildSource::WorkingCopy, RebuildSource::Surface, RebuildSource::ArrangedSurface};
    // A mode packs source x 4 + pages, so mode 13 is sources[3], ArrangedSurface, with page
    // argument 1.
    for (int mode = 0; mode < 16; ++mode) {
        const std::optional<Rebuild> rebuild = RebuildOfMode(mode);
        ASSERT_TRUE(rebuild.has_value()) << mode;
        EXPECT_EQ(rebuild->source, sources[mode / 4]) << mode;
        EXPECT_EQ(rebuild->pages, mode % 4) << mode;
    }
    EXPECT_FALSE(RebuildOfMode(16).has_value());
    EXPECT_FALSE(RebuildOfMode(-1).has_value());
}

// Argument 3 stands for all three pages, and anything outside 0-3 gives an empty list.
TEST(TreatedPages, OnePageOrAll)
{
    EXPECT_EQ(TreatedPages(0), std::vector<int>({0}));
    EXPECT_EQ(TreatedPages(2), std::vector<int>({2}));
    EXPECT_EQ(TreatedPages(3), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(TreatedPages(-1), std::vector<int>());
    EXPECT_EQ(TreatedPages(4), std::vector<int>());
}

}  // namespace
