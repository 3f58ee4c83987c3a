// The SDL pump end to end on the offscreen driver: synthetic SDL events in, neutral events out.

#include "platform/sdl/offscreen_gl_test.h"
#include "platform/sdl/sdl_window_system.h"

#include "platform/keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform::sdl {
namespace {

using test::OffscreenDriver;

// Each test gets a window system and a hidden 320 by 240 window of its own, pushes SDL events and
// reads what PollEvent makes of them.
class SdlPumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(system.HasDisplay());
        OpenWindowResult result = system.OpenWindow({.caption = "pump", .clientSize = {320, 240}});
        ASSERT_NE(result.window, nullptr) << result.error;
        window = std::move(result.window);
        // Opening the window may queue events of its own; they are taken here so that a test
        // counts only what it caused.
        Drain();
    }

    // Polls until the queue runs dry, which also ends the round, so the next poll starts a new
    // one.
    std::vector<Event> Drain()
    {
        std::vector<Event> events;
        Event event;
        while (system.PollEvent(event)) {
            events.push_back(event);
        }
        return events;
    }

    void Push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        // SDL answers 1 only for an event it queued: 0 means a filter dropped it, a negative
        // number an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The order of these members matters: the driver's hint must be set before the system starts
    // video, and the window, declared last, is destroyed before the system that opened it.
    OffscreenDriver driver;
    SdlWindowSystem system;
    std::unique_ptr<Window> window;
};

// Five pushed events come out as six, because Backspace gives a key press and then character 8.
TEST_F(SdlPumpTest, DeliversTranslatedEventsInOrder)
{
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    key.key.keysym.mod = KMOD_NONE;
    Push(key);
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    // The two bytes are the UTF-8 form of U+00E9 and must come out as one character.
    std::strcpy(text.text.text, "\xC3\xA9");
    Push(text);
    SDL_Event button{};
    button.button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 12;
    button.button.y = 34;
    Push(button);
    SDL_Event touch{};
    touch.tfinger.type = SDL_FINGERDOWN;
    // A finger's place is a fraction of the window, so the translator needs the id to look up the
    // client size: 0.5 of 320 is 160 and 0.25 of 240 is 60.
    touch.tfinger.windowID = SDL_GetWindowID(static_cast<SdlWindow&>(*window).Handle());
    touch.tfinger.fingerId = 9;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    Push(touch);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    const std::vector<Event> events = Drain();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, EventKind::KeyDown);
    EXPECT_EQ(events[0].key, VK_BACK);
    EXPECT_EQ(events[1].kind, EventKind::Character);
    EXPECT_EQ(events[1].character, 8u);
    EXPECT_EQ(events[2].kind, EventKind::Character);
    EXPECT_EQ(events[2].character, 0xE9u);
    EXPECT_EQ(events[3].kind, EventKind::MouseDown);
    EXPECT_EQ(events[3].button, MouseButton::Right);
    EXPECT_EQ(events[3].position, (Point{12, 34}));
    EXPECT_EQ(events[4].kind, EventKind::TouchDown);
    EXPECT_EQ(events[4].pointer, 9);
    EXPECT_EQ(events[4].position, (Point{160, 60}));
    EXPECT_EQ(events[5].kind, EventKind::CloseRequested);
}

// A synthesised letter key also types its letter, in the case Caps Lock and Shift give together.
TEST_F(SdlPumpTest, ASentLetterTypesInTheCaseOfCapsLockXorShift)
{
    const struct {
        SDL_Keymod modifiers;
        int key;
        char32_t typed;
    } cases[] = {
        {KMOD_NONE, 'A', U'a'},
        {KMOD_CAPS, 'A', U'A'},
        {KMOD_LSHIFT, 'A', U'A'},
        {static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_RSHIFT), 'A', U'a'},
        {KMOD_CAPS, 'Z', U'Z'},
    };
    for (const auto& c : cases) {
        // SDL's modifier state stands in for keys really held. Caps Lock with the right Shift
        // cancels out, so the fourth case types a small letter.
        SDL_SetModState(c.modifiers);
        system.SendKey(c.key, true);
        system.SendKey(c.key, false);
        const std::vector<Event> events = Drain();
        std::vector<char32_t> typed;
        for (const Event& event : events) {
            if (event.kind == EventKind::Character) {
                typed.push_back(event.character);
            }
        }
        // The whole list is compared, so a second character, from the release for instance, fails
        // as well.
        EXPECT_EQ(typed, std::vector<char32_t>{c.typed}) << c.modifiers << " " << c.key;
    }
    // The last case left Caps Lock on; it is cleared so that F1 is sent with no modifier.
    SDL_SetModState(KMOD_NONE);
    system.SendKey(VK_F1, true);
    system.SendKey(VK_F1, false);
    for (const Event& event : Drain()) {
        EXPECT_NE(event.kind, EventKind::Character) << "a key that is no letter types nothing";
    }
}

TEST_F(SdlPumpTest, ResizingTheWindowIsReportedWithTheNewClientSize)
{
    window->SetClientSize({400, 225});
    bool resized = false;
    // More than one report may come; each must carry the new size, and the flag makes sure that at
    // least one came.
    for (const Event& event : Drain()) {
        if (event.kind == EventKind::Resized) {
            EXPECT_EQ(event.size, (Size{400, 225}));
            resized = true;
        }
    }
    EXPECT_TRUE(resized);
}

TEST_F(SdlPumpTest, ExposingResizingOrShowingAgainLosesTheWindowsPictureOnce)
{
    auto& sdlWindow = static_cast<SdlWindow&>(*window);
    // Clears a loss noted while the window was opened, which would otherwise let the first case
    // pass without its event.
    sdlWindow.TakePictureLost();
    const struct {
        Uint8 event;
        bool losesPicture;
    } cases[] = {{SDL_WINDOWEVENT_EXPOSED, true}, {SDL_WINDOWEVENT_SIZE_CHANGED, true}, {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESTORED, true}, {SDL_WINDOWEVENT_MOVED, false}, {SDL_WINDOWEVENT_FOCUS_GAINED, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.event));
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = test.event;
        event.window.windowID = SDL_GetWindowID(sdlWindow.Handle());
        Push(event);
        // The loss is noted inside PollEvent as it takes the raw event, so the queue must be
        // drained before the flag is asked.
        Drain();
        EXPECT_EQ(sdlWindow.TakePictureLost(), test.losesPicture);
        // Taking the flag clears it, so one loss makes for one redraw and not for one at every
        // present.
        EXPECT_FALSE(sdlWindow.TakePictureLost());
    }
}

// The wait would sleep its minute were the queued input overlooked; the bound only tells the two
// apart, at half the minute, which no load stretches a return at once to.
TEST_F(SdlPumpTest, InputAlreadyQueuedEndsTheWaitForEventsAtOnce)
{
    SDL_Event key{};
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Push(key);
    const Uint64 before = SDL_GetTicks64();
    // The wait counts in microseconds, SDL's clock in milliseconds.
    system.WaitForEvents(60'000'000);
    EXPECT_LT(SDL_GetTicks64() - before, 30'000u);
    // The wait leaves the key in the queue for the next poll. A letter's key press alone gives one
    // event, since its character comes with SDL's separate text event.
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(SdlPumpTest, CursorNoneHidesThePointerAndAShapeShowsIt)
{
    system.SetCursor(SystemCursor::None);
    // SDL_QUERY asks for the pointer's state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    system.SetCursor(SystemCursor::IBeam);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// A machine without a usable display: SDL's video does not start.
struct MissingDriver {
    // SDL knows no driver of this name, so starting video fails. The override priority makes the
    // hint win over a driver named in the environment.
    MissingDriver() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE); }
};

// Without video each call must still return, with an empty or false answer where it has one.
TEST(SdlWithoutDisplay, EveryServiceFailsCleanly)
{
    MissingDriver driver;
    SdlWindowSystem system;
    EXPECT_FALSE(system.HasDisplay());

    const OpenWindowResult result = system.OpenWindow({.caption = "x", .clientSize = {320, 240}});
    EXPECT_EQ(result.window, nullptr);
    // The error is the one kept when the constructor failed to start video.
    EXPECT_NE(result.error, "");

    Event event;
    EXPECT_FALSE(system.PollEvent(event));
    EXPECT_TRUE(system.Monitors().empty());
    EXPECT_FALSE(system.SetClipboardText("lost"));
    EXPECT_EQ(system.ClipboardText(), "");
    // There is no answer to check here; the call only has to return with no cursor loaded.
    system.SetCursor(SystemCursor::None);
}

}  // namespace
}  // namespace platform::sdl
