// The pump on a real X server (run under Xvfb by the test xvfb_pump; skipped without a display):
// input that comes after frames with nothing to pump is not left waiting.

// First: Xlib's macros (None, ...) would change the words of the platform's and the test library's
// headers.
#include "platform/sdl/sdl_window_system.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform::sdl {
namespace {

constexpr int64_t FRAME_MICROSECONDS = 33'000;

class X11PumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
        system.emplace();
        ASSERT_TRUE(system->HasDisplay());
        OpenWindowResult result = system->OpenWindow({.caption = "pump", .clientSize = {160, 120}});
        ASSERT_NE(result.window, nullptr) << result.error;
        window = std::move(result.window);
        window->Show();
        // Past the settling time with nothing coming: from here on frames leave the pump out.
        for (int frame = 0; frame < 30; ++frame)
            Frame();
    }

    void TearDown() override
    {
        window.reset();
        system.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    // A frame's wait and its round of polls.
    std::vector<EventKind> Frame()
    {
        system->WaitForEvents(FRAME_MICROSECONDS);
        std::vector<EventKind> kinds;
        Event event;
        while (system->PollEvent(event))
            kinds.push_back(event.kind);
        return kinds;
    }

    // Whether a close request comes within a few frames.
    bool CloseRequestedSoon()
    {
        for (int frame = 0; frame < 3; ++frame) {
            const std::vector<EventKind> kinds = Frame();
            if (std::find(kinds.begin(), kinds.end(), EventKind::CloseRequested) != kinds.end())
                return true;
        }
        return false;
    }

    std::optional<SdlWindowSystem> system;
    std::unique_ptr<Window> window;
};

// Another client asks the window to close, as a window manager's close box does.
TEST_F(X11PumpTest, AMessageFromTheServerAfterQuietFramesIsPumped)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(static_cast<SdlWindow&>(*window).Handle(), &info), SDL_TRUE);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = info.info.x11.window;
    message.xclient.message_type = XInternAtom(other, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(other, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(other, info.info.x11.window, False, NoEventMask, &message);
    XCloseDisplay(other);
    EXPECT_TRUE(CloseRequestedSoon());
}

// SDL's handler of SIGTERM only marks the close request for its next pump; the signal comes while
// the frame runs, not during its wait, so nothing wakes the wait.
TEST_F(X11PumpTest, ATerminationSignalBetweenWaitsIsPumped)
{
    struct sigaction handler {};
    sigaction(SIGTERM, nullptr, &handler);
    if (handler.sa_handler == SIG_DFL || handler.sa_handler == SIG_IGN)
        GTEST_SKIP() << "SDL turns no signal into a close request here";
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(CloseRequestedSoon());
}

}  // namespace
}  // namespace platform::sdl
