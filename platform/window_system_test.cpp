// The window behaviour every backend must share, so that code tested on the null backend behaves the
// same on the real one. The SDL backend runs on its offscreen driver.

#include "platform/null/null_window_system.h"
#include "platform/sdl/sdl_window_system.h"

#include <SDL_hints.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Runs one set of typed tests against two window systems, so a difference in behaviour fails under
// the backend that shows it. Each backend struct supplies a static Make, which the fixture calls
// to get a fresh system for every test. A test body then reaches the system through the base
// interface, either directly or by opening a window with Open. Windows are locals of the test
// body, so they are destroyed before the fixture's system.
struct NullBackend {
    static std::unique_ptr<WindowSystem> Make() { return std::make_unique<NullWindowSystem>(); }
};

struct SdlBackend {
    static std::unique_ptr<WindowSystem> Make()
    {
        // The hint has to be set before the system is built, because SDL picks its video driver
        // when video starts. Override priority makes it win over an SDL_VIDEODRIVER environment
        // variable, so the tests need no display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        return std::make_unique<sdl::SdlWindowSystem>();
    }
};

template <typename Backend>
class WindowSystemTest : public ::testing::Test {
protected:
    std::unique_ptr<WindowSystem> system = Backend::Make();

    // Fails the test with the backend's error but still returns the null window, since a fatal
    // ASSERT cannot be used in a function that returns a value. Callers therefore assert non-null
    // before they use it.
    std::unique_ptr<Window> Open(WindowDescription description)
    {
        OpenWindowResult result = system->OpenWindow(description);
        EXPECT_NE(result.window, nullptr) << result.error;
        return std::move(result.window);
    }
};

using Backends = ::testing::Types<NullBackend, SdlBackend>;
TYPED_TEST_SUITE(WindowSystemTest, Backends);

TYPED_TEST(WindowSystemTest, NewWindowIsHiddenCentredAndCaptioned)
{
    const auto window = this->Open({.caption = "Vornalt \xE2\x80\x94 \xC3\xA9", .clientSize = {320, 240}});
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->Caption(), "Vornalt \xE2\x80\x94 \xC3\xA9");
    EXPECT_EQ(window->ClientSize(), (Size{320, 240}));
    EXPECT_EQ(window->State(), WindowState::Normal);
    EXPECT_FALSE(window->IsFullscreen());

    const Rectangle screen = this->system->Monitors().at(0).bounds;
    // Centring uses the monitor's full bounds, not its work area: on a 1920x1080 screen at 0,0 the
    // client area starts at (800, 420).
    EXPECT_EQ(window->ClientPosition(),
        (Point{screen.left + (screen.Width() - 320) / 2, screen.top + (screen.Height() - 240) / 2}));
    EXPECT_EQ(window->MonitorIndex(), 0);

    window->Show();
    EXPECT_TRUE(window->IsVisible());
    window->Hide();
    EXPECT_FALSE(window->IsVisible());
    window->SetCaption("");
    EXPECT_EQ(window->Caption(), "");
}

TYPED_TEST(WindowSystemTest, NonPositiveSizeIsRefused)
{
    // Each size has one bad component and one good one, so width and height must both be checked.
    for (const Size size : {Size{0, 240}, Size{320, -1}}) {
        const OpenWindowResult result = this->system->OpenWindow({.caption = "x", .clientSize = size});
        EXPECT_EQ(result.window, nullptr);
        EXPECT_EQ(result.error, "Window size must be positive");
    }
}

TYPED_TEST(WindowSystemTest, PlacementAndSizeFollowRequestsWithinTheLimits)
{
    const auto window = this->Open(
        {.caption = "x", .clientSize = {400, 300}, .clientPosition = Point{40, 30}, .frame = WindowFrame::Sizeable});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ClientPosition(), (Point{40, 30}));
    window->SetClientPosition({100, 50});
    EXPECT_EQ(window->ClientPosition(), (Point{100, 50}));

    // One bad component rejects the whole request: the valid height of 100 is not applied either.
    window->SetClientSize({0, 100});
    EXPECT_EQ(window->ClientSize(), (Size{400, 300}));

    window->SetClientSizeLimits({200, 150}, {640, 480});
    // Out-of-range sizes are clamped, not refused: 100x100 grows to the minimum, 1000x1000 shrinks
    // to the maximum.
    window->SetClientSize({100, 100});
    EXPECT_EQ(window->ClientSize(), (Size{200, 150}));
    window->SetClientSize({1000, 1000});
    EXPECT_EQ(window->ClientSize(), (Size{640, 480}));

    // A limit of 0 lifts it; a new minimum also enlarges a window that is smaller.
    window->SetClientSizeLimits({0, 0}, {0, 0});
    // The width exceeds the old maximum of 640 and the height is below the old minimum of 150, so
    // this passes only if both limits are gone.
    window->SetClientSize({1000, 100});
    EXPECT_EQ(window->ClientSize(), (Size{1000, 100}));
    window->SetClientSizeLimits({0, 120}, {0, 0});
    EXPECT_EQ(window->ClientSize(), (Size{1000, 120}));
}

TYPED_TEST(WindowSystemTest, FullscreenCanBeEnteredAndLeft)
{
    const auto window = this->Open({.caption = "x", .clientSize = {320, 240}, .fullscreen = true});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsFullscreen());
    window->SetFullscreen(false);
    EXPECT_FALSE(window->IsFullscreen());
    window->SetFullscreen(true);
    EXPECT_TRUE(window->IsFullscreen());
}

TYPED_TEST(WindowSystemTest, MonitorsListThePrimaryFirstWithWorkAreasInside)
{
    const std::vector<Monitor> monitors = this->system->Monitors();
    // Fatal, because the next line indexes the first element.
    ASSERT_FALSE(monitors.empty());
    EXPECT_TRUE(monitors[0].primary);
    for (const Monitor& monitor : monitors) {
        EXPECT_GT(monitor.bounds.Width(), 0);
        EXPECT_GT(monitor.bounds.Height(), 0);
        EXPECT_GE(monitor.workArea.left, monitor.bounds.left);
        EXPECT_GE(monitor.workArea.top, monitor.bounds.top);
        EXPECT_LE(monitor.workArea.right, monitor.bounds.right);
        EXPECT_LE(monitor.workArea.bottom, monitor.bounds.bottom);
    }
}

TYPED_TEST(WindowSystemTest, ClipboardKeepsUtf8Text)
{
    const std::string text = "CHR \xE2\x86\x92 PNG\nsecond line";
    EXPECT_TRUE(this->system->SetClipboardText(text));
    EXPECT_EQ(this->system->ClipboardText(), text);
    // An empty text leaves the clipboard without text, so clipboard_has_text answers 0.
    this->system->SetClipboardText("");
    EXPECT_EQ(this->system->ClipboardText(), "");
}

}  // namespace
}  // namespace platform
