// The window operations: size, position, caption, cursor, colour, full screen and size limits.

#include "Files/Graphics/Graphics_Window.h"

#include "Files/Debug/Console.h"
#include "Files/Window/Run_Window.h"
#include "Files/Window/Run_WindowInput.h"

namespace {

// Both objects are handed out by reference below, so outside code can change them between calls.
// WindowLayer_Reset assigns into them, which keeps such references valid.
DisplayState s_display;
WindowLayerState s_layer;

// The platform gives no error code of its own; a client area that cannot be read is a window that
// does not exist (the system's "invalid window handle").
constexpr int NO_WINDOW_ERROR = 1400;

platform::Window* MainWindow() { return Window_Handle(); }

// On failure it logs the error and leaves size untouched; callers must test the return value
// before relying on it.
bool ReadClientSize(platform::Size& size)
{
    platform::Window* window = MainWindow();
    if (window == nullptr) {
        OutputConsole->Output("GetClientRect failed (%d)\n", NO_WINDOW_ERROR);
        return false;
    }
    size = window->ClientSize();
    return true;
}

// Window cursor constants and the system cursor each shows; a constant outside the table changes
// nothing but the stored value.
bool CursorFor(int constant, platform::SystemCursor& cursor)
{
    using platform::SystemCursor;
    // The range test under default covers -18 to -13, so -15 gives SystemCursor::No. -20 matches
    // neither a case nor that range: the result is false and cursor stays unassigned, so the
    // caller must not use it.
    switch (constant) {
    case 0:
    case -2:
        cursor = SystemCursor::Arrow;
        return true;
    case -1:
    case -5:
        cursor = SystemCursor::None;
        return true;
    case -3:
        cursor = SystemCursor::Cross;
        return true;
    case -4:
        cursor = SystemCursor::IBeam;
        return true;
    case -6:
        cursor = SystemCursor::SizeNeSw;
        return true;
    case -7:
        cursor = SystemCursor::SizeNs;
        return true;
    case -8:
        cursor = SystemCursor::SizeNwSe;
        return true;
    case -9:
        cursor = SystemCursor::SizeWe;
        return true;
    case -10:
        cursor = SystemCursor::UpArrow;
        return true;
    case -11:
        cursor = SystemCursor::Wait;
        return true;
    case -12:
    case -21:
        cursor = SystemCursor::Hand;
        return true;
    case -19:
        cursor = SystemCursor::AppStarting;
        return true;
    case -22:
        cursor = SystemCursor::SizeAll;
        return true;
    default:
        if (constant >= -18 && constant <= -13) {
            cursor = SystemCursor::No;
            return true;
        }
        return false;
    }
}

// The platform call takes whole minimum and maximum pairs, so changing one limit sends all four.
// Without a window the values just wait in s_layer.
void ApplySizeLimits()
{
    if (platform::Window* window = MainWindow())
        window->SetClientSizeLimits({s_layer.minWidth, s_layer.minHeight}, {s_layer.maxWidth, s_layer.maxHeight});
}

bool MovesAllowed() { return MainWindow() != nullptr && !s_layer.fullscreen && !s_layer.wallpaper; }

// Puts the window's outer frame centred on the desktop.
void CentreWindow(platform::Window& window)
{
    const platform::Size client = window.ClientSize();
    const platform::Borders borders = window.FrameBorders();
    const int outerWidth = client.width + borders.left + borders.right;
    const int outerHeight = client.height + borders.top + borders.bottom;
    // The outer frame is centred, but the platform is given the client corner, hence the added
    // left and top borders. With a 1920 x 1080 desktop, a 640 x 480 client and borders of 8 left,
    // right and bottom and 31 on top, the frame is 656 x 519. Its corner falls at (632, 280) and
    // the client's at (640, 311).
    window.SetClientPosition({(s_display.desktopWidth - outerWidth) / 2 + borders.left,
        (s_display.desktopHeight - outerHeight) / 2 + borders.top});
}

}  // namespace

DisplayState& Display_State() { return s_display; }
WindowLayerState& WindowLayer_State() { return s_layer; }

void WindowLayer_Reset()
{
    s_layer = WindowLayerState{};
    s_display = DisplayState{};
}

// ---- Size and position ----

int Window_GetWidth()
{
    platform::Size size;
    return ReadClientSize(size) ? size.width : 0;
}

int Window_GetHeight()
{
    platform::Size size;
    return ReadClientSize(size) ? size.height : 0;
}

int Window_GetX() { return MainWindow() != nullptr ? MainWindow()->ClientPosition().x : 0; }
int Window_GetY() { return MainWindow() != nullptr ? MainWindow()->ClientPosition().y : 0; }

// A move refused here is dropped, not remembered for later, unlike a size given to Window_SetSize.
void Window_SetPosition(int x, int y)
{
    if (MovesAllowed())
        MainWindow()->SetClientPosition({x, y});
}

void Window_SetSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    platform::Size client;
    const bool read = ReadClientSize(client);
    // Stored before the early returns below, so a size asked for in full screen, or without a
    // window, is still there for a later GR_Window_Apply_Size.
    s_layer.requestedWidth = width;
    s_layer.requestedHeight = height;
    if (read && client.width == width && client.height == height)
        return;
    if (s_layer.fullscreen)
        return;  // applied when the window returns to windowed mode
    int& counter = Window_State().settleCounter;
    // Restarts the settling wait, except that a counter above WINDOW_SETTLE_FRAMES keeps its
    // longer wait and a counter of exactly 1 is left alone.
    if (counter <= WINDOW_SETTLE_FRAMES && counter != 1)
        counter = WINDOW_SETTLE_FRAMES;
    // Must be set before the apply call, which would otherwise centre the window.
    s_layer.sizeChanged = true;
    GR_Window_Apply_Size();
}

void Window_SetRectangle(int x, int y, int width, int height)
{
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    // Set again because Window_SetSize may have returned early, for example when the size already
    // matches. Without it a later apply could centre the window and lose the position just given.
    s_layer.sizeChanged = true;
}

void Window_Center()
{
    if (MovesAllowed())
        CentreWindow(*MainWindow());
}

int Window_GetRequestedWidth() { return s_layer.requestedWidth; }
int Window_GetRequestedHeight() { return s_layer.requestedHeight; }

void GR_Window_Apply_Size()
{
    platform::Window* window = MainWindow();
    if (window == nullptr)
        return;
    // Compares with the window's real mode, so repeated calls while the size settles switch it
    // once.
    if (window->IsFullscreen() != s_layer.fullscreen) {
        window->SetFullscreen(s_layer.fullscreen);
        if (!s_layer.fullscreen) {
            // The size saved by Window_SetFullscreen comes back first; a requested size, if there
            // is one, then replaces it below.
            const MainWindowState& state = Window_State();
            window->SetClientSize({state.windowedWidth, state.windowedHeight});
        }
    }
    if (!s_layer.fullscreen && s_layer.requestedWidth > 0 && s_layer.requestedHeight > 0) {
        window->SetClientSize({s_layer.requestedWidth, s_layer.requestedHeight});
        if (!s_layer.sizeChanged && !s_layer.wallpaper)
            CentreWindow(*window);
    }
    // Read back from the window instead of copied from the request, so the display state holds the
    // size the window really has.
    const platform::Size client = window->ClientSize();
    s_display.windowWidth = s_display.backBufferWidth = client.width;
    s_display.windowHeight = s_display.backBufferHeight = client.height;
    if (!s_layer.fullscreen)
        Window_KeepOnMonitor();
}

// ---- Full screen ----

bool Window_GetFullscreen() { return s_layer.fullscreen; }

bool Window_GetVisible() { return MainWindow() != nullptr && MainWindow()->IsVisible(); }

// Records the request and leaves the switch to GR_Window_Apply_Size; Window_GetFullscreen reports
// the new mode at once.
void Window_SetFullscreen(bool fullscreen)
{
    if (fullscreen == s_layer.fullscreen)
        return;
    MainWindowState& state = Window_State();
    // Saves the size only when leaving windowed mode, and before the flag changes; on the way back
    // the back buffer has the full-screen size.
    if (!s_layer.fullscreen) {
        state.windowedWidth = s_display.backBufferWidth;
        state.windowedHeight = s_display.backBufferHeight;
    }
    s_layer.fullscreen = fullscreen;
    state.settleCounter = WINDOW_SETTLE_FRAMES;
}

void Window_BringToFront()
{
    if (platform::Window* window = MainWindow())
        window->Focus();
}

// ---- Cursor, caption, colour, limits ----

int Window_GetCursor() { return s_layer.cursor; }

void Window_SetCursor(int cursor)
{
    // Stored before the table lookup, so a constant without a shape, such as -20, can still be
    // read back.
    s_layer.cursor = cursor;
    platform::SystemCursor shape;
    if (!CursorFor(cursor, shape))
        return;
    if (s_layer.showCursor && Window_System() != nullptr)
        Window_System()->SetCursor(shape);
}

const std::string& Window_GetCaption() { return s_layer.caption; }

void Window_SetCaption(const char* utf8)
{
    // Building a std::string from a null pointer is undefined, hence the test.
    s_layer.caption = utf8 != nullptr ? utf8 : "";
    if (platform::Window* window = MainWindow())
        window->SetCaption(s_layer.caption);
}

int Window_GetColour() { return static_cast<int>(s_layer.colour & 0xFFFFFFu); }
// The top byte is forced to 0xFF here and masked off by the getter: 0x123456 is held as 0xFF123456
// and read back as 0x123456.
void Window_SetColour(int colour) { s_layer.colour = static_cast<unsigned>(colour) | 0xFF000000u; }

void Window_SetMinWidth(int width)
{
    s_layer.minWidth = width;
    ApplySizeLimits();
}

void Window_SetMinHeight(int height)
{
    s_layer.minHeight = height;
    ApplySizeLimits();
}

void Window_SetMaxWidth(int width)
{
    s_layer.maxWidth = width;
    ApplySizeLimits();
}

void Window_SetMaxHeight(int height)
{
    s_layer.maxHeight = height;
    ApplySizeLimits();
}

// ---- Mouse ----

void Window_MouseSet(int x, int y)
{
    if (MainWindow() != nullptr && Window_State().focused)
        MainWindow()->MoveMouse({x, y});
}

int Window_GetMouseX() { return WindowInput_MouseX(0); }
int Window_GetMouseY() { return WindowInput_MouseY(0); }
