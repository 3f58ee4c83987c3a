/*
 * Appends to the caller's queue what an SDL event means to the program, leaving alone what the
 * queue already holds. Translate picks by event type; keys, buttons, touches and window changes
 * have a helper of their own. Characters come by two roads: decoded from SDL's text input, or made
 * from the key press itself for control characters. The mask of held buttons is the state kept
 * between calls, so presses and releases must be fed in the order they happened.
 */
#include "platform/sdl/events.h"

#include "platform/keys.h"
#include "platform/sdl/keys.h"

namespace platform::sdl {

namespace {

Event EventOf(EventKind kind)
{
    Event event;
    event.kind = kind;
    return event;
}

// Each KMOD mask tested here covers the left and the right key, so the side is lost. Lock states
// such as Num Lock are not carried over.
unsigned ModifiersOf(Uint16 modifiers)
{
    unsigned result = 0;
    if (modifiers & KMOD_SHIFT) {
        result |= KeyModifier::Shift;
    }
    if (modifiers & KMOD_ALT) {
        result |= KeyModifier::Alt;
    }
    if (modifiers & KMOD_CTRL) {
        result |= KeyModifier::Control;
    }
    return result;
}

// The control characters that typing these keys produces; text input reports only printable ones.
char32_t ControlCharacterOf(int key)
{
    // Zero means that the key types no control character. TranslateKey asks here only for a press
    // with neither Alt nor Ctrl held.
    switch (key) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

// Ctrl with a letter types the letter's control character, A as 1 to Z as 26, as the desktop's text
// input does elsewhere: the last character typed is then never the letter of a shortcut.
char32_t CtrlLetterCharacterOf(int key) { return key >= 'A' && key <= 'Z' ? char32_t(key - 'A' + 1) : 0; }

// SDL numbers the middle button 2 and the right one 3; the input code the other way round.
int MouseButtonOf(Uint8 button)
{
    // Zero marks a button with no counterpart, which TranslateButton drops. The other results must
    // start at 1, because the held mask uses bit (number - 1).
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_X1:
        return MouseButton::X1;
    case SDL_BUTTON_X2:
        return MouseButton::X2;
    default:
        return 0;
    }
}

// The least code point of each sequence length: anything less is an overlong form.
constexpr char32_t LEAST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};

// Decodes UTF-8 text input; a malformed sequence (an overlong form, a surrogate or a code point past
// U+10FFFF included) is skipped byte by byte.
void AppendCharacters(const char* text, std::deque<Event>& out)
{
    // Read as unsigned: where plain char is signed, a byte such as 0xC3 would be negative and
    // spoil the comparisons and the code point.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0) {
        const unsigned char lead = *bytes;
        // Stays 0 for a byte that cannot start a sequence: a continuation byte (0x80 to 0xBF) or
        // 0xF8 and above.
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length > 0;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then
        // 0x20AC, the euro sign. The closing zero byte is no continuation byte, so a sequence cut
        // off by the end of the text stops the loop there and nothing past it is read.
        for (int index = 1; valid && index < length; ++index) {
            valid = (bytes[index] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[index] & 0x3F);
        }
        // C0 AF, for one, decodes to 0x2F, which is below the 0x80 that two bytes must reach, and
        // is refused.
        valid = valid && code >= LEAST_OF_LENGTH[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (!valid) {
            // One byte is skipped, not the whole claimed length, so a good character right after a
            // broken sequence survives: in E2 82 z the first two bytes go one by one and z is
            // still read.
            ++bytes;
            continue;
        }
        Event event = EventOf(EventKind::Character);
        event.character = code;
        out.push_back(event);
        bytes += length;
    }
}

}  // namespace

// Both functions are called later without a test for emptiness, so each must hold a target; an
// empty std::function throws when called.
EventTranslator::EventTranslator(
    std::function<void(bool)> captureMouse, std::function<std::optional<Size>(Uint32)> clientSizeOf)
    : m_captureMouse(std::move(captureMouse)), m_clientSizeOf(std::move(clientSizeOf))
{
}

void EventTranslator::Translate(const SDL_Event& event, std::deque<Event>& out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, out);
        break;
    case SDL_TEXTINPUT:
        AppendCharacters(event.text.text, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event.button, out);
        break;
    case SDL_MOUSEMOTION: {
        Event move = EventOf(EventKind::MouseMove);
        move.position = {event.motion.x, event.motion.y};
        out.push_back(move);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Only the vertical amount is used, and its size is dropped: a y of 3 gives one event with
        // wheel 1, just as a y of 1 does.
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            steps = -steps;
        }
        // A purely sideways scroll has y 0 and gives no event.
        if (steps != 0) {
            Event wheel = EventOf(EventKind::MouseWheel);
            wheel.wheel = steps > 0 ? 1 : -1;
            wheel.position = {event.wheel.mouseX, event.wheel.mouseY};
            out.push_back(wheel);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateTouch(event.tfinger, out);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, out);
        break;
    case SDL_QUIT:
        out.push_back(EventOf(EventKind::CloseRequested));
        break;
    // Nothing takes dropped files or texts; SDL hands their text over to be freed.
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
        SDL_free(event.drop.file);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        // Adding and removing give the same event, which does not name the device.
        out.push_back(EventOf(EventKind::DevicesChanged));
        break;
    case SDL_AUDIODEVICEREMOVED:
        // Loss of a recording device is ignored; iscapture is 0 for playback devices.
        if (event.adevice.iscapture == 0)
            out.push_back(EventOf(EventKind::AudioOutputRemoved));
        break;
    default:
        break;
    }
}

void EventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::deque<Event>& out)
{
    // A scancode without a virtual key gives 0 and is dropped, press and release alike.
    const int sidedKey = VirtualKeyFromScancode(key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (sidedKey == 0) {
        return;
    }
    const bool down = key.type == SDL_KEYDOWN;
    const unsigned modifiers = ModifiersOf(key.keysym.mod);
    const bool alt = (modifiers & KeyModifier::Alt) != 0;

    // Alt+F4 closes the window, as the desktop's own shortcut would.
    if (down && alt && sidedKey == VK_F4) {
        // A held F4 repeats, and without this test one long press would ask for closing many
        // times. Repeats are swallowed too, so they do not turn up as key presses.
        if (!key.repeat) {
            out.push_back(EventOf(EventKind::CloseRequested));
        }
        return;
    }

    Event event = EventOf(down ? EventKind::KeyDown : EventKind::KeyUp);
    event.key = GenericVirtualKey(sidedKey);
    // Set only where the generic code hides the side: right Ctrl gives VK_CONTROL with VK_RCONTROL
    // here, while Q gives 0.
    event.sidedKey = event.key != sidedKey ? sidedKey : 0;
    event.modifiers = modifiers;
    event.repeat = key.repeat != 0;
    out.push_back(event);
    if (!down) {
        return;
    }

    // With Alt held no control character is made, even if Ctrl is down too. Enter asks for full
    // screen on the first press only, or holding it would toggle back and forth; its KeyDown has
    // been queued already.
    if (alt) {
        if (event.key == VK_RETURN && !event.repeat) {
            out.push_back(EventOf(EventKind::FullscreenToggleRequested));
        }
    } else if (const char32_t control
        = (modifiers & KeyModifier::Control) != 0 ? CtrlLetterCharacterOf(event.key) : ControlCharacterOf(event.key)) {
        // Queued after the KeyDown, so a reader meets the key before the character it types.
        Event character = EventOf(EventKind::Character);
        character.character = control;
        out.push_back(character);
    }
}

void EventTranslator::TranslateButton(const SDL_MouseButtonEvent& button, std::deque<Event>& out)
{
    const int number = MouseButtonOf(button.button);
    if (number == 0) {
        return;
    }
    const unsigned bit = 1u << (number - 1);
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (down) {
        // The mask is tested before the new bit goes in, so capture starts only on the step from
        // no button to one.
        if (m_buttonsHeld == 0) {
            m_captureMouse(true);
        }
        m_buttonsHeld |= bit;
    } else if (m_buttonsHeld & bit) {
        // A release without its press (pressed outside the window) leaves the capture alone.
        m_buttonsHeld &= ~bit;
        if (m_buttonsHeld == 0) {
            m_captureMouse(false);
        }
    }
    // Reported also for a release that had no press; only the capture depends on the mask.
    Event event = EventOf(down ? EventKind::MouseDown : EventKind::MouseUp);
    event.button = number;
    event.position = {button.x, button.y};
    out.push_back(event);
}

void EventTranslator::TranslateTouch(const SDL_TouchFingerEvent& touch, std::deque<Event>& out)
{
    // The size is asked for at each touch, so a resize between two touches is taken into account.
    const std::optional<Size> client = m_clientSizeOf(touch.windowID);
    if (!client) {
        return;
    }
    const EventKind kind = touch.type == SDL_FINGERDOWN ? EventKind::TouchDown
        : touch.type == SDL_FINGERUP                    ? EventKind::TouchUp
                                                        : EventKind::TouchMove;
    Event event = EventOf(kind);
    event.pointer = touch.fingerId;
    // The casts drop the fraction: x 0.25 in a client area 200 wide gives 50, and 0.333 gives 66.
    event.position = {static_cast<int>(touch.x * static_cast<float>(client->width)),
        static_cast<int>(touch.y * static_cast<float>(client->height))};
    out.push_back(event);
}

void EventTranslator::TranslateWindowEvent(const SDL_WindowEvent& window, std::deque<Event>& out)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back(EventOf(EventKind::FocusGained));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.push_back(EventOf(EventKind::FocusLost));
        break;
    // SDL sends this for size changes by the user and by the program alike.
    // SDL_WINDOWEVENT_RESIZED comes in addition for outside changes, so handling both would report
    // one change twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        Event resized = EventOf(EventKind::Resized);
        resized.size = {window.data1, window.data2};
        out.push_back(resized);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        out.push_back(EventOf(EventKind::Minimised));
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        out.push_back(EventOf(EventKind::Maximised));
        break;
    case SDL_WINDOWEVENT_RESTORED:
        out.push_back(EventOf(EventKind::Restored));
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back(EventOf(EventKind::CloseRequested));
        break;
    default:
        break;
    }
}

}  // namespace platform::sdl
