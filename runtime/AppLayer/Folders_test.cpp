#include "AppLayer/Folders.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/IO/Sandbox.h"

namespace {

// Unlike the script variable working_directory, the folder is given as the sandbox keeps it: no
// separator is added, so an unset folder stays empty and names below it stay relative.
TEST(FoldersTest, WorkingDirectoryIsTheSandboxsAsKept)
{
    const std::string saved = Sandbox_State().workingDirectory;
    for (const std::string folder : {"", "/games/", "/games"}) {
        Sandbox_State().workingDirectory = folder;
        EXPECT_EQ(krl::WorkingDirectory(), folder);
    }
    Sandbox_State().workingDirectory = saved;
}

}  // namespace
