#pragma once
// The runtime's main window: its creation from the game's size and window flags, the window
// procedure fed from the platform event stream, and the message pump. Main thread only.
//
// The window system (platform/window_system.h) is installed by the program before start-up; tests
// install the null window system. The window opens hidden, as the platform layer makes it.
//
// Closing the window is a game-end request: the procedure marks it with the code
// WINDOW_GAME_END_CODE and posts the quit; the pump takes the quit, and the run loop, seeing
// Window_Quit().taken, clears its run flag, logs "###game_end###%d\n" with the code and ends the game.

#include <memory>

#include "platform/events.h"
#include "platform/window.h"
#include "platform/window_system.h"

// Bits of the game-data header's window flags read here.
constexpr unsigned WINDOW_FLAG_FULLSCREEN = 0x1;
constexpr unsigned WINDOW_FLAG_SCALE_TO_FIT = 0x10;  // shrinking to the screen keeps the aspect
constexpr unsigned WINDOW_FLAG_SHOW_CURSOR = 0x20;
constexpr unsigned WINDOW_FLAG_SIZEABLE = 0x40;
constexpr unsigned WINDOW_FLAG_ROAMING_SAVES = 0x2000;
constexpr unsigned WINDOW_FLAG_BORDERLESS = 0x4000;

// The code of the game end that closing the window asks for.
constexpr int WINDOW_GAME_END_CODE = 254;
// Frames the main loop waits for a size change to settle.
constexpr int WINDOW_SETTLE_FRAMES = 10;
// Caption and frame height allowed for when fitting a framed window to the screen: the real frame is
// known only once the window manager has mapped the window.
constexpr int WINDOW_FRAME_HEIGHT_ALLOWANCE = 31;

struct MainWindowState {
    platform::WindowSystem* system = nullptr;
    // What the graphics code will need of the window; set before the window is created.
    platform::WindowGraphics graphics = platform::WindowGraphics::None;
    std::unique_ptr<platform::Window> window;  // null before creation and after destruction
    bool exists = false;
    bool focused = false;     // the window has the keyboard focus
    bool inSizeMove = false;  // the user is dragging the frame
    bool resized = false;     // the step raises the resize event and clears it
    int settleCounter = 0;    // frames; the main loop re-applies the size while above 1
    int newClientWidth = -1;  // the client size after the last resize, -1 when unknown
    int newClientHeight = -1;
    int windowedWidth = 0;  // the size kept for leaving full screen
    int windowedHeight = 0;
    platform::WindowFrame frame = platform::WindowFrame::Fixed;
    bool storedFullscreen = false;  // the full-screen state the last resize saw
    int captureCount = 0;           // mouse buttons held inside the window
};

// The quit of the message stream, as the run loop sees it.
struct WindowQuit {
    bool posted = false;   // a quit waits for the pump
    bool taken = false;    // the pump took it: the run loop stops (the quit flag)
    int gameEndCode = -1;  // WINDOW_GAME_END_CODE when the window was closed, else -1
};

MainWindowState& Window_State();
WindowQuit& Window_Quit();
// Forgets the window, the quit and the window-side input (tests, and a new pass of the restart loop).
void Window_ResetState();

void Window_SetSystem(platform::WindowSystem* system);
platform::WindowSystem* Window_System();
// The main window, or null.
platform::Window* Window_Handle();

// Start-up stage "Create Window": opens the main window for a client area of width x height (the
// header's size), fitted to the primary monitor, and installs the pump and the desktop's message wait
// that the precise sleep runs (Timing_SetMessagePump) until the window is destroyed. False, after
// "Failed to create mainwindow\n" on the output console, when no window could be opened (graphics
// initialisation then fails).
bool Window_Create(int width, int height);
void Window_Destroy();
// Posts the quit that the pump takes next.
void Window_PostQuit();

// The window procedure: one event of the stream.
void WindowProc(const platform::Event& event);
// Drains the event stream through the window procedure until it is empty or the quit is taken.
// Returns at once (0) on any thread but the main one. Answers 1 when the quit was taken, else 0.
int ProcessMessages();

// Key reports with the modifier state of the event that carried them.
void Window_KeyDown(int key, bool repeat);
void Window_KeyUp(int key);
