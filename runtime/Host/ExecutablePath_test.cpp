#include "Host/ExecutablePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

// The path names this test program: absolute, and the file the process was started from.
TEST(ExecutablePath, NamesTheRunningProgram)
{
    const std::string path = Process_ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), program_invocation_short_name);
    struct stat status { };
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}
