#include "Files/Run/Run_Crash.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "Files/Code/StackTrace.h"

namespace {

// The handler writes to standard output, which the death test reads through standard error.
void ToStandardError()
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

TEST(CrashHandlers, AFaultNamesTheInnermostCompiledFunctionAndItsAddressAndExitsWithOne)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    // A page that may not be touched: writing to it faults at its address.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    char address[32];
    std::snprintf(address, sizeof address, "%016lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(page)));
    const std::string expected = "\nException detected during headless!\nKRL stack frame is!\nFailing function is\n"
                                 "krl_Script_outer\nException happened code=0000000b address=0x"
        + std::string(address) + "\n$";
    EXPECT_EXIT(
        {
            ToStandardError();
            Crash_InstallHandlers();
            StackTraceFrame frame;
            StackTrace_Push(&frame, "krl_Script_outer", 3);
            // What the handler reads is written before the fault, as a call in between would ensure.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            *static_cast<volatile char*>(page) = 1;
        },
        testing::ExitedWithCode(1), expected);
    munmap(page, 4096);
}

}  // namespace
