/*
 * Opens, keeps and closes the main window, and holds the window and quit state that the rest of
 * the runtime reaches through Window_State and Window_Quit. A window system has to be installed
 * first with Window_SetSystem, and the graphics needs put into the state, because Window_Create
 * reads both. Creation turns the game's flags and size into a window description, opens it, then
 * hands the message pump to the timing code and copies the resulting sizes to the display state.
 * Destruction undoes this in reverse and posts a quit for the run loop.
 */
#include "Files/Window/Run_Window.h"

#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDialog.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/Dialog.h"
#include "Files/Option/Option_Main.h"
#include "Files/Window/Run_WindowInput.h"
#include "Host/Timing.h"

#include <iostream>

namespace {

MainWindowState s_window;
WindowQuit s_quit;
// Owned here, while the dialog code receives only the raw pointer from get(), so it must be
// detached there before this is replaced.
std::unique_ptr<platform::DialogBackend> s_dialogs;

// The primary monitor, which the platform lists first; none on a system without monitors.
const platform::Monitor* PrimaryMonitor(const std::vector<platform::Monitor>& monitors)
{
    for (const platform::Monitor& monitor : monitors)
        if (monitor.primary)
            return &monitor;
    // The result points into the caller's vector and is valid only while that vector lives. When
    // no monitor is marked primary, the first one stands in.
    return monitors.empty() ? nullptr : &monitors.front();
}

// A game larger than the screen is shrunk to it; the other side follows only when the window flags
// ask to keep the aspect.
platform::Size FitToScreen(platform::Size size, platform::Size screen, unsigned flags, int frameHeight)
{
    // Width is fitted first and height second, on the already reduced size. For 1600x1200 on a
    // 1280x1024 screen with a frame height of 31, keeping the aspect gives 1280x960, which passes
    // the height limit of 993; without it the result is 1280x993.
    const bool keepAspect = (flags & WINDOW_FLAG_SCALE_TO_FIT) != 0;
    if (size.width > screen.width) {
        if (keepAspect)
            size.height = static_cast<int>(size.height * (static_cast<float>(screen.width) / size.width));
        size.width = screen.width;
    }
    const int usableHeight = screen.height - frameHeight;
    // A screen no taller than the frame allowance leaves the height alone, since fitting would
    // make it zero or negative.
    if (size.height > usableHeight && usableHeight > 0) {
        if (keepAspect)
            size.width = static_cast<int>(size.width * (static_cast<float>(usableHeight) / size.height));
        size.height = usableHeight;
    }
    return size;
}

// Borderless wins over sizeable: flags 0x4040 give a borderless window, 0x40 a sizeable one and 0
// a fixed one. Wallpaper mode is borderless whatever the flags say.
platform::WindowFrame FrameFor(unsigned flags, bool wallpaper)
{
    if ((flags & WINDOW_FLAG_BORDERLESS) != 0 || wallpaper)
        return platform::WindowFrame::Borderless;
    return (flags & WINDOW_FLAG_SIZEABLE) != 0 ? platform::WindowFrame::Sizeable : platform::WindowFrame::Fixed;
}

// The precise sleep keeps the window's events flowing while a frame waits.
void PumpWhileSleeping() { ProcessMessages(); }

// The desktop's wait runs on the system's time; a replaced clock (tests, benchmarks) moves only
// through its own wait.
void WaitForWindowEvents(int64_t microseconds)
{
    if (Timing_UsesSystemClock() && s_window.system != nullptr)
        s_window.system->WaitForEvents(microseconds);
    else
        Timing_Sleep(microseconds, false);
}

}  // namespace

MainWindowState& Window_State() { return s_window; }
WindowQuit& Window_Quit() { return s_quit; }

void Window_ResetState()
{
    // The window system is borrowed from the program and outlives a pass of the restart loop, so
    // its pointer is carried over. Everything else returns to its defaults, including the graphics
    // needs, which must be set again before the next Window_Create. Assigning the fresh state also
    // destroys a window that is still held.
    platform::WindowSystem* system = s_window.system;
    s_window = MainWindowState{};
    s_window.system = system;
    s_quit = WindowQuit{};
    WindowInput_Reset();
}

void Window_SetSystem(platform::WindowSystem* system)
{
    s_window.system = system;
    ErrorDialog_SetWindowSystem(system);
    // The dialogs show through the same desktop: zenity when it is there, else its message boxes.
    Dialog_SetBackend(nullptr);
    // The assignment destroys the previous backend, which is why the dialog code was given null
    // just before. A null system leaves no backend.
    s_dialogs = system ? platform::MakeDialogBackend(*system, std::cerr) : nullptr;
    Dialog_SetBackend(s_dialogs.get());
}
platform::WindowSystem* Window_System() { return s_window.system; }
platform::Window* Window_Handle() { return s_window.window.get(); }

bool Window_Create(int width, int height)
{
    GameDataState& game = GameData_State();
    const RunOptions& options = Options_State();
    const unsigned flags = game.windowFlags;
    WindowLayerState& layer = WindowLayer_State();
    layer.wallpaper = options.wallpaper;
    layer.borderless = (flags & WINDOW_FLAG_BORDERLESS) != 0;
    layer.showCursor = options.game.Has(OPTION_SHOW_CURSOR);

    if (s_window.system == nullptr) {
        OutputConsole->Output("Failed to create mainwindow\n");
        return false;
    }
    const std::vector<platform::Monitor> monitors = s_window.system->Monitors();
    const platform::Monitor* primary = PrimaryMonitor(monitors);

    platform::WindowDescription description;
    description.clientSize = {width, height};
    description.frame = FrameFor(flags, layer.wallpaper);
    description.graphics = s_window.graphics;
    if (layer.wallpaper && primary != nullptr) {
        // The window covers the primary monitor, and the game takes its size.
        description.clientPosition = platform::Point{primary->bounds.left, primary->bounds.top};
        description.clientSize = {primary->bounds.Width(), primary->bounds.Height()};
        // The size is written back to the game data, so later readers of the header's size see the
        // monitor's size instead.
        game.windowWidth = static_cast<uint32_t>(description.clientSize.width);
        game.windowHeight = static_cast<uint32_t>(description.clientSize.height);
    } else if (primary != nullptr) {
        const int frameHeight
            = description.frame == platform::WindowFrame::Borderless ? 0 : WINDOW_FRAME_HEIGHT_ALLOWANCE;
        description.clientSize = FitToScreen(
            description.clientSize, {primary->bounds.Width(), primary->bounds.Height()}, flags, frameHeight);
    }
    description.fullscreen = (flags & WINDOW_FLAG_FULLSCREEN) != 0;
    // The size after fitting is kept, also when the window opens full screen, so leaving full
    // screen returns to a size that fits the monitor.
    s_window.windowedWidth = description.clientSize.width;
    s_window.windowedHeight = description.clientSize.height;
    s_window.frame = description.frame;

    LoaderConsole->Output("CreateWindowEx\n");
    platform::OpenWindowResult opened = s_window.system->OpenWindow(description);
    if (opened.window == nullptr) {
        OutputConsole->Output("Failed to create mainwindow\n");
        return false;
    }
    s_window.window = std::move(opened.window);
    s_window.exists = true;
    // Installed only once the window exists; from here a precise sleep can run ProcessMessages, so
    // events may be handled in the middle of a wait.
    Timing_SetMessagePump({PumpWhileSleeping, WaitForWindowEvents});
    s_window.storedFullscreen = description.fullscreen;
    layer.fullscreen = description.fullscreen;

    DisplayState& display = Display_State();
    // Asked from the opened window, as its client area may differ from the size requested. The
    // back buffer starts equal to it.
    const platform::Size client = s_window.window->ClientSize();
    display.windowWidth = display.backBufferWidth = client.width;
    display.windowHeight = display.backBufferHeight = client.height;
    if (primary != nullptr) {
        display.desktopWidth = primary->bounds.Width();
        display.desktopHeight = primary->bounds.Height();
    }

    Window_SetCaption(game.displayName);
    // Both the game's flag and the run option must allow the cursor; either one alone hides it,
    // which the layer records as -1.
    const bool cursorShown = (flags & WINDOW_FLAG_SHOW_CURSOR) != 0 && layer.showCursor;
    layer.cursor = cursorShown ? 0 : -1;
    s_window.system->SetCursor(cursorShown ? platform::SystemCursor::Arrow : platform::SystemCursor::None);
    return true;
}

void Window_Destroy()
{
    if (s_window.window == nullptr)
        return;
    // The pump goes before the window, so that no sleep during or after the destruction pumps
    // events for it. A second call finds no window and posts no second quit.
    Timing_SetMessagePump({});
    s_window.window.reset();
    s_window.exists = false;
    Window_PostQuit();
}

void Window_PostQuit() { s_quit.posted = true; }
