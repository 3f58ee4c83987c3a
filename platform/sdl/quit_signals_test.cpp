// SIGTERM always ends the program: one that no longer pumps (stuck in a wait, or in a loop that asks
// again and again) is ended once the grace after the signal has run out.

#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform::sdl {
namespace {

TEST(QuitSignals, AProgramThatStopsPumpingIsEndedAfterTheGraceOfASigterm)
{
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::OffscreenDriver driver;
        SdlWindowSystem system;
        SetQuitGrace(1);
        // SDL's handler and ours are in place once the window system has started.
        const char ready = 1;
        [[maybe_unused]] const ssize_t written = write(started[1], &ready, 1);
        // Stands for a modal wait that no pump ends.
        for (;;)
            pause();
    }
    close(started[1]);
    char ready = 0;
    ASSERT_EQ(read(started[0], &ready, 1), 1);
    close(started[0]);
    kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // The grace is a second; the limit only ends a wait for a program that never ends, however
    // late a loaded machine runs it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program outlived its SIGTERM by a minute";
    }
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGALRM);
}

}  // namespace
}  // namespace platform::sdl
