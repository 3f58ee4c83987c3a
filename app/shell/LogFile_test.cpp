// The dated log file: a second start within the same hundredth of a day keeps the first one's file.

#include <gtest/gtest.h>

#include <fstream>

#include "harness/AppHarness.h"
#include "base/Controller.h"

namespace {

using LogFile = AppHarness;

TEST_F(LogFile, ASecondStartTakesAFreeNameAndKeepsTheEarlierLog)
{
    SetPublic(false);
    std::string first, second;
    ExpectCleanRun(RunInFrame([&] { first = g.logfilepath(); }));
    const std::string earlier = SaveFile(first);
    ASSERT_EQ(earlier.rfind("0: Qor log file ", 0), 0u) << earlier;
    ExpectCleanRun(RunInFrame([&] { second = g.logfilepath(); }));
    EXPECT_NE(second, first);
    EXPECT_EQ(SaveFile(first), earlier);
    // Within the same hundredth the new name is the day's with a counter.
    const std::string day = first.substr(0, first.size() - 4);
    if (second.rfind(day, 0) == 0) {
        EXPECT_EQ(second, day + "-1.txt");
    }
    EXPECT_EQ(SaveFile(second).rfind("0: Qor log file ", 0), 0u);
}

}  // namespace
