#include "Host/Hash/ChainedHash.h"

#include <gtest/gtest.h>

namespace {

// What a holder of a found value relies on: while the removals stay the same, Find still gives it.
TEST(ChainedHash, RemovalsCountEveryNodeTakenOutAndNothingElse)
{
    ChainedHash<int> table(4);
    int values[3] = {10, 20, 30};
    table.Insert(1, &values[0]);
    table.Insert(5, &values[1]);  // the same bucket as 1
    EXPECT_EQ(table.Removals(), 0u);

    // A duplicate key goes behind the one held, which Find keeps giving.
    table.Insert(1, &values[2]);
    EXPECT_EQ(table.Find(1), &values[0]);
    EXPECT_EQ(table.Removals(), 0u);

    EXPECT_EQ(table.Remove(7), nullptr);
    EXPECT_EQ(table.Removals(), 0u);
    EXPECT_EQ(table.Remove(1), &values[0]);
    EXPECT_EQ(table.Removals(), 1u);
    EXPECT_EQ(table.Find(1), &values[2]);

    table.Clear();
    EXPECT_EQ(table.Removals(), 3u);
    EXPECT_EQ(table.Find(5), nullptr);
}

}  // namespace
