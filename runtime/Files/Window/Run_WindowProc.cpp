// The window procedure: one platform event at a time, as the message pump delivers them.

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Option/Option_Main.h"
#include "Files/Platform/Platform_State.h"
#include "Files/Window/Run_Window.h"
#include "Files/Input/Gamepad.h"
#include "Files/Window/Run_WindowInput.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Host/Thread.h"
#include "platform/keys.h"

namespace {

using platform::Event;
using platform::EventKind;

// These two keys are recorded twice, as the generic code and as the left or right one; other keys,
// Shift included, go in under event.key alone.
bool IsCtrlOrAlt(int key) { return key == platform::VK_CONTROL || key == platform::VK_MENU; }

// The modifier bits as the held keys give them.
unsigned HeldModifiers()
{
    // The bits come from the recorded levels, which the key map has already been applied to, and
    // not from event.modifiers. A Shift key mapped to another key sets no Shift bit here.
    const WindowInputState& input = WindowInput_State();
    unsigned modifiers = 0;
    if (input.keyDown[platform::VK_SHIFT] != 0)
        modifiers |= platform::KeyModifier::Shift;
    if (input.keyDown[platform::VK_MENU] != 0)
        modifiers |= platform::KeyModifier::Alt;
    if (input.keyDown[platform::VK_CONTROL] != 0)
        modifiers |= platform::KeyModifier::Control;
    return modifiers;
}

void OnKeyDown(const Event& event)
{
    // Alt+F4 belongs to the system, which turns it into a close request.
    if (event.key == platform::VK_F4 && (event.modifiers & platform::KeyModifier::Alt) != 0)
        return;
    Window_KeyDown(event.key, event.repeat);
    // The sided code goes second and so ends up as the last key: a right Ctrl leaves VK_RCONTROL
    // there. A sidedKey of 0 adds no second record.
    if (IsCtrlOrAlt(event.key) && event.sidedKey != 0)
        Window_KeyDown(event.sidedKey, event.repeat);
}

void OnKeyUp(const Event& event)
{
    Window_KeyUp(event.key);
    // Mirrors the key-down path. Without it the sided code would stay down after the key is let
    // go, until a focus change clears the keyboard.
    if (IsCtrlOrAlt(event.key) && event.sidedKey != 0)
        Window_KeyUp(event.sidedKey);
}

void OnMouseDown(const Event& event)
{
    MainWindowState& window = Window_State();
    // The platform captures the pointer while a button is held; the count tells when the last is let go.
    ++window.captureCount;
    WindowInput_RecordMouseDown(event.button, event.position.x, event.position.y);
}

void OnMouseUp(const Event& event)
{
    MainWindowState& window = Window_State();
    // The count stops at 0 when a release has no counted press: two downs followed by three ups
    // end at 0, not at -1.
    if (window.captureCount > 0)
        --window.captureCount;
    WindowInput_RecordMouseUp(event.button, event.position.x, event.position.y);
}

void OnWheel(const Event& event)
{
    // Just the sign counts. A wheel of 3 and a wheel of 1 make the same single record, and 0 makes
    // none.
    if (event.wheel > 0)
        WindowInput_RecordWheelUp();
    else if (event.wheel < 0)
        WindowInput_RecordWheelDown();
}

// Keys held while the application switches must not stay down.
void OnFocus(bool gained)
{
    MainWindowState& window = Window_State();
    // Cleared on gaining the focus as well as on losing it, so both sides of a switch start with
    // nothing held.
    WindowInput_ClearKeyboard();
    WindowInput_ClearMouse();
    window.focused = gained;
    // The window's focus went to another program: the next frame is the paused one.
    if (!gained)
        OS_RequestPauseEvent();
    // A windowed game is left where it is; a full-screen one is minimised when it loses the focus
    // and restored when it gets it back.
    if (window.window == nullptr || !WindowLayer_State().fullscreen)
        return;
    if (gained)
        window.window->Restore();
    else
        window.window->Minimise();
}

void OnResized(const Event& event)
{
    MainWindowState& window = Window_State();
    const bool fullscreen = WindowLayer_State().fullscreen;
    if (window.inSizeMove || (window.window != nullptr && window.window->IsFullscreen()))
        return;
    // The first size report after the full-screen flag changed just brings storedFullscreen up to
    // date; its size is dropped.
    if (fullscreen != window.storedFullscreen) {
        window.storedFullscreen = fullscreen;
        return;
    }
    DisplayState& display = Display_State();
    display.windowWidth = event.size.width;
    display.windowHeight = event.size.height;
    // A running settle is not restarted. If 900x600 arrives while 800x600 is settling, windowWidth
    // becomes 900 but newClientWidth stays 800.
    if (window.settleCounter != 0)
        return;
    window.resized = true;
    // One missing dimension makes both unknown: 900x0 is stored as -1 and -1.
    const bool known = event.size.width > 0 && event.size.height > 0;
    window.newClientWidth = known ? event.size.width : -1;
    window.newClientHeight = known ? event.size.height : -1;
    window.settleCounter = WINDOW_SETTLE_FRAMES;
}

void OnCloseRequested()
{
    // The code sets a close request apart from a plain Window_PostQuit, which leaves gameEndCode
    // as it was.
    Window_Quit().gameEndCode = WINDOW_GAME_END_CODE;
    Window_PostQuit();
}

void OnFullscreenToggle()
{
    if (Options_State().game.Has(OPTION_WINDOW_PROCEDURE))
        Window_SetFullscreen(!Window_GetFullscreen());
}

}  // namespace

void Window_KeyDown(int key, bool repeat)
{
    // The key must be recorded first, because HeldModifiers reads the levels that this call
    // changes.
    WindowInput_RecordKeyDown(key, repeat);
    WindowInput_State().modifiers = HeldModifiers();
}

void Window_KeyUp(int key)
{
    WindowInput_RecordKeyUp(key);
    WindowInput_State().modifiers = HeldModifiers();
}

void WindowProc(const Event& event)
{
    switch (event.kind) {
    case EventKind::KeyDown:
        OnKeyDown(event);
        break;
    case EventKind::KeyUp:
        OnKeyUp(event);
        break;
    case EventKind::Character:
        WindowInput_RecordChar(static_cast<int>(event.character));
        break;
    case EventKind::MouseDown:
        OnMouseDown(event);
        break;
    case EventKind::MouseUp:
        OnMouseUp(event);
        break;
    case EventKind::MouseMove:
        WindowInput_RecordMouseMove(event.position.x, event.position.y);
        break;
    case EventKind::MouseWheel:
        OnWheel(event);
        break;
    case EventKind::TouchDown:
        // The answer is dropped: with all 128 slots taken, the touch goes unrecorded and the pump
        // carries on.
        WindowInput_RecordTouchDown(event.pointer, event.position.x, event.position.y);
        break;
    case EventKind::TouchMove:
        WindowInput_RecordTouchMove(event.pointer, event.position.x, event.position.y);
        break;
    case EventKind::TouchUp:
        WindowInput_RecordTouchUp(event.pointer, event.position.x, event.position.y);
        break;
    case EventKind::FocusGained:
        OnFocus(true);
        break;
    case EventKind::FocusLost:
        OnFocus(false);
        break;
    case EventKind::Resized:
        OnResized(event);
        break;
    case EventKind::CloseRequested:
        OnCloseRequested();
        break;
    case EventKind::FullscreenToggleRequested:
        OnFullscreenToggle();
        break;
    case EventKind::Minimised:
    case EventKind::Maximised:
    case EventKind::Restored:
        break;
    case EventKind::DevicesChanged:
        Gamepad_Rescan();
        break;
    // When it was the game's output, sources go on on the null device (a game waiting for a sound's
    // end would otherwise wait for ever).
    case EventKind::AudioOutputRemoved:
        ALC_RecoverLostDevice();
        break;
    }
}

int ProcessMessages()
{
    // Another thread gets 0 and touches neither the queue nor a posted quit.
    if (!Thread_IsMainThread())
        return 0;
    WindowQuit& quit = Window_Quit();
    platform::WindowSystem* system = Window_System();
    Event event;
    // The quit is tested before each poll, so events queued behind a close request stay there for
    // the next call. A quit posted before this call is answered without polling at all.
    while (!quit.posted && system != nullptr && system->PollEvent(event))
        WindowProc(event);
    if (!quit.posted)
        return 0;
    // Clearing the post makes one quit answer 1 just once; taken remains as the trace of it.
    quit.posted = false;
    quit.taken = true;
    return 1;
}
