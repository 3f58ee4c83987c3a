// OAM dumps: whole entries only, the rest 255; and the entries on the screen.

#include "formats/kernels/OamDump.h"

#include <gtest/gtest.h>

#include "formats/FormatFixtures.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

TEST(ReadOamDump, WholeEntriesOverTheStartTheRest255)
{
    // Sizes around one entry and around the full OAM: 7 bytes hold one whole entry, 130 hold 32
    // entries and 2 spare bytes, and 301 exceed the 256 there is room for.
    const struct {
        size_t size;
        bool read;
        size_t taken;
    } cases[] = {
        {0, false, 0}, {3, false, 0}, {4, true, 4}, {7, true, 4}, {130, true, 128}, {256, true, 256}, {301, true, 256}};
    for (const auto& c : cases) {
        Bytes dump(c.size);
        for (size_t at = 0; at < dump.size(); ++at)
            dump[at] = static_cast<uint8_t>(at + 1);
        // 0xC3 differs from the 255 fill, so a refused read that still touched the OAM would show.
        Bytes oam(256, 0xC3);
        EXPECT_EQ(ReadOamDump(dump, oam), c.read) << c.size;
        Bytes expected(256, c.read ? 255 : 0xC3);
        std::copy_n(dump.begin(), c.taken, expected.begin());
        EXPECT_EQ(oam, expected) << c.size;
    }
}

TEST(VisibleOamEntries, EntriesAboveLine240InOrder)
{
    // Y 240 and 255 are off screen and 239 is the last line shown. The final 17, 7 has a visible Y
    // but is only half an entry, so it is left out.
    const Bytes oam{0, 1, 2, 3, 240, 9, 9, 9, 239, 4, 5, 6, 255, 8, 8, 8, 17, 7};
    EXPECT_EQ(VisibleOamEntries(oam), (Bytes{0, 1, 2, 3, 239, 4, 5, 6}));

    // The fixed seed gives the same OAM on every run.
    std::mt19937 random(3);
    const Bytes full = RandomOam(random);
    const Bytes visible = VisibleOamEntries(full);
    ASSERT_EQ(visible.size() % 4, 0u);
    size_t next = 0;
    for (size_t entry = 0; entry < full.size(); entry += 4) {
        if (full[entry] >= 240)
            continue;
        // Stops the test before the slice below could read past the end of `visible`.
        ASSERT_LT(next, visible.size());
        EXPECT_EQ(Bytes(visible.begin() + next, visible.begin() + next + 4),
            Bytes(full.begin() + entry, full.begin() + entry + 4));
        next += 4;
    }
    // Catches extra entries after the last expected one.
    EXPECT_EQ(next, visible.size());
}

}  // namespace
