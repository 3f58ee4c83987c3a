// SIGTERM always ends the program: one that no longer pumps (stuck in a wait, or in a loop that asks
// again and again) is ended once the grace after the signal has run out. SIGHUP is taken as SIGTERM.

#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include "platform/quit_requests.h"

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

// SIGHUP (the terminal the program was started from closed, an ssh connection dropped) is taken as
// SIGTERM: a close request for the pump, a request to end for a waiting dialog, and the grace. Its
// default action would end the program at once, without its game end. In a child of its own: the
// grace ends the process that armed it.
TEST(QuitSignals, AHangUpIsATerminationRequest)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::OffscreenDriver driver;
        SdlWindowSystem system;
        struct sigaction terminate {};
        sigaction(SIGTERM, nullptr, &terminate);
        if (terminate.sa_handler == SIG_DFL || terminate.sa_handler == SIG_IGN)
            _exit(77);  // SDL turns no signal into a close request here
        const unsigned before = QuitRequestsSoFar();
        std::raise(SIGHUP);
        Event event;
        bool closeRequested = false;
        while (!closeRequested && system.PollEvent(event))
            closeRequested = event.kind == EventKind::CloseRequested;
        _exit(closeRequested && QuitRequestsSoFar() == before + 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "SDL turns no signal into a close request here";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no close request, or not counted as a request to end";
}

}  // namespace
}  // namespace platform::sdl
