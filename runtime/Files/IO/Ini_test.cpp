#include "Files/IO/Ini.h"

#include <gtest/gtest.h>

TEST(IniFile, FindsTrimmedValuesBySectionAndKeyIgnoringCaseFirstKeyWins)
{
    const IniFile ini = IniFile::Parse("stray=1\r\n[Windows]\r\n  SleepMargin =  4 \r\n# note\r\nsleepmargin=9\r\n"
                                       "[Other]\nSleepMargin=5\nbroken line\n[Windows]\nExtra=yes");
    EXPECT_EQ(ini.Find("windows", "SLEEPMARGIN"), "4");
    EXPECT_EQ(ini.Find("Other", "SleepMargin"), "5");
    EXPECT_EQ(ini.Find("Windows", "Extra"), "yes") << "a repeated section adds to the same name";
    EXPECT_FALSE(ini.Find("Windows", "stray"));
    EXPECT_FALSE(ini.Find("Missing", "SleepMargin"));
}
