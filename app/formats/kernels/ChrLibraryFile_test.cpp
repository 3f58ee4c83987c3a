// The CHR data a file gives the library: start and size in 1 KB units.

#include "formats/kernels/ChrLibraryFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::formats;

// Bytes 4 and 5 are the iNES header's counts of 16 KB PRG units and 8 KB CHR units. An image below
// 16 bytes has no room for a header and stays all zero.
std::vector<uint8_t> Image(size_t size, uint8_t prgUnits, uint8_t chrUnits)
{
    std::vector<uint8_t> file(size, 0);
    if (size >= 16) {
        file[4] = prgUnits;
        file[5] = chrUnits;
    }
    return file;
}

TEST(ChrLibraryPart, StartAndUnits)
{
    // 1500 bytes round up to two units. The start 32784 is the 16-byte header plus 2 x 16384, and
    // 8192 bytes of CHR make 8 units. With a CHR count of 0 the two declared PRG units are not
    // skipped.
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        bool isNes;
        size_t start;
        int units;
    } cases[] = {
        {"1500 bytes of CHR fill two units", Image(1500, 0, 0), false, 0, 2},
        {"a whole page", Image(4096, 0, 0), false, 0, 4},
        {"CHR-ROM after two PRG units", Image(32784 + 8192, 2, 1), true, 32784, 8},
        {"no CHR-ROM: from the header's end", Image(16 + 2048, 2, 0), true, 16, 2},
        {"an empty .chr", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto part = ChrLibraryPart(c.file, c.isNes);
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(part->start, c.start);
        EXPECT_EQ(part->units, c.units);
    }
}

TEST(ChrLibraryPart, ATruncatedImageGivesNothing)
{
    // One byte short of header and PRG data, then one short of the header alone.
    EXPECT_FALSE(ChrLibraryPart(Image(32783, 2, 1), true).has_value());
    EXPECT_FALSE(ChrLibraryPart(Image(15, 0, 0), true).has_value());
    // Exactly 32784 bytes still pass, though none of the declared CHR data follows.
    EXPECT_TRUE(ChrLibraryPart(Image(32784, 2, 1), true).has_value());
}

}  // namespace
