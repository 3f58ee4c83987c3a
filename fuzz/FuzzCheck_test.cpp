// A fuzz target's failed check says where it is and what it checked before it stops the run, so a
// finding's log names the broken property, also in fork mode, which keeps only a child's "ERROR:"
// lines once it goes on past crashes.

#include "FuzzCheck.h"

#include <gtest/gtest.h>

#include <type_traits>

TEST(FuzzCheck, AFailedCheckNamesItsPlaceAndItsCheckBeforeItAborts)
{
    const int found = 4;
    FuzzCheck(found == 4);
    EXPECT_DEATH(
        FuzzCheck(found + 1 == 4), "ERROR: .*FuzzCheck_test\\.cpp:[0-9]+: fuzz check failed: found \\+ 1 == 4\n");
    // A check holding a comma of its own (a template's arguments) is one check.
    EXPECT_DEATH(FuzzCheck(std::is_same_v<int, long>), "ERROR: .*fuzz check failed: std::is_same_v<int, long>");
}

TEST(FuzzCheck, AFailedSystemCheckAlsoNamesErrno)
{
    errno = 0;
    FuzzCheckSystem(errno == 0);
    EXPECT_DEATH((errno = EADDRNOTAVAIL, FuzzCheckSystem(errno == 0)),
        "ERROR: .*FuzzCheck_test\\.cpp:[0-9]+: fuzz check failed: errno == 0: Cannot assign requested address\n");
}
