// The shutdown's DS_FreeAll after a start-up that never created the containers' lock (and so no
// container either: every container takes the lock).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Files/DS/DS_Tables.h"

namespace {

// The threadsafe style runs the statement in a fresh copy of the program, where no other test has
// created the lock yet.
TEST(DsFreeAllDeathTest, RunsWithoutTheLockEverCreated)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DS_FreeAll();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
