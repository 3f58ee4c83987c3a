// The TBL map without characters: one mark, U+25A0 in UTF-8, for each of a page's 256 tiles.

#include "document/kernels/TblMap.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::document;

TEST(EmptyTblMap, OneMarkPerTile)
{
    EXPECT_EQ(TBL_NO_CHARACTER, "\xE2\x96\xA0");
    std::string expected;
    for (int tile = 0; tile < 256; ++tile)
        expected += "\xE2\x96\xA0";
    EXPECT_EQ(EmptyTblMap(), expected);
}

}  // namespace
