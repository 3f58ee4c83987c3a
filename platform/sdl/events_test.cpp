#include "platform/sdl/events.h"

#include "platform/keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::sdl {
namespace {

// Feeds hand-made SDL events through a translator and keeps what comes out and every capture call.
class EventTranslatorTest : public ::testing::Test {
protected:
    // Grows through the whole test and is not cleared between events, so each check compares the
    // full history of capture calls so far. Declared before the translator, whose capture function
    // writes to it.
    std::vector<bool> captures;
    // Window 7 has a 200 x 100 client area; no other window exists.
    EventTranslator translator{[this](bool capture) { captures.push_back(capture); },
        [](Uint32 windowId) {
            return windowId == 7 ? std::optional(Size{200, 100}) : std::nullopt;
        }};

    // The queue is new for each call, so the result holds just what this one event gave, while the
    // translator keeps its held buttons.
    std::deque<Event> Translate(const SDL_Event& event)
    {
        std::deque<Event> out;
        translator.Translate(event, out);
        return out;
    }

    // Num Lock is on unless a test says otherwise, as a lock state that must not count as a held
    // modifier. Tests that pass modifiers of their own replace it.
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NUM, bool repeat = false)
    {
        // SDL_Event is a union whose members all start with the type, so setting it through
        // key.type is what Translate reads as event.type. Zeroing first leaves no field undefined.
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        return event;
    }

    // The default position is for tests that look at the button or the capture alone.
    static SDL_Event Button(Uint32 type, Uint8 button, int x = 10, int y = 20)
    {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // What data1 and data2 mean depends on the kind; for a size change they are width and height.
    static SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }

    // Reduces events to their kinds, so that one comparison covers both number and order.
    static std::vector<EventKind> KindsOf(const std::deque<Event>& events)
    {
        std::vector<EventKind> kinds;
        for (const Event& event : events) {
            kinds.push_back(event.kind);
        }
        return kinds;
    }
};

TEST_F(EventTranslatorTest, ModifierKeysCarryGenericAndSidedCodes)
{
    // A modifier's own press already counts itself among the modifiers, since SDL's state includes
    // it.
    const auto down = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, KMOD_RCTRL));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, EventKind::KeyDown);
    EXPECT_EQ(down[0].key, VK_CONTROL);
    EXPECT_EQ(down[0].sidedKey, VK_RCONTROL);
    EXPECT_EQ(down[0].modifiers, KeyModifier::Control);

    // On release the state no longer includes the key, so modifiers is 0 although Alt is the key
    // reported.
    const auto up = Translate(Key(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, EventKind::KeyUp);
    EXPECT_EQ(up[0].key, VK_MENU);
    EXPECT_EQ(up[0].sidedKey, VK_LMENU);
    EXPECT_EQ(up[0].modifiers, 0u);

    // Shift and Alt from the left and Ctrl from the right all fold into the sideless flags. The
    // size of 1 also shows that Alt keeps Ctrl+Q from typing a control character.
    const auto letter = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_LSHIFT | KMOD_LALT | KMOD_RCTRL, true));
    ASSERT_EQ(letter.size(), 1u);
    EXPECT_EQ(letter[0].key, 'Q');
    EXPECT_EQ(letter[0].sidedKey, 0);
    EXPECT_EQ(letter[0].modifiers, KeyModifier::Shift | KeyModifier::Alt | KeyModifier::Control);
    EXPECT_TRUE(letter[0].repeat);
}

TEST_F(EventTranslatorTest, EditingKeysAlsoTypeTheirControlCharacter)
{
    const struct {
        SDL_Scancode scancode;
        char32_t character;
    } cases[] = {
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, 27},
    };
    for (const auto& test : cases) {
        // A held Backspace must go on deleting, so a repeat types its character just as the first
        // press does.
        for (bool repeat : {false, true}) {
            const auto events = Translate(Key(SDL_KEYDOWN, test.scancode, KMOD_NUM, repeat));
            ASSERT_EQ(KindsOf(events), (std::vector{EventKind::KeyDown, EventKind::Character}))
                << SDL_GetScancodeName(test.scancode);
            EXPECT_EQ(events[1].character, test.character);
        }
        // A release types nothing, or each stroke would count twice.
        EXPECT_EQ(KindsOf(Translate(Key(SDL_KEYUP, test.scancode))), std::vector{EventKind::KeyUp});
        // With Ctrl or Alt held the key is a shortcut, not typing.
        EXPECT_EQ(KindsOf(Translate(Key(SDL_KEYDOWN, test.scancode, KMOD_LCTRL))), std::vector{EventKind::KeyDown});
    }
    // Ctrl with a letter types its control character, A as 1 to Z as 26, also when the key repeats;
    // Ctrl with any other key, or Ctrl and Alt with a letter, types nothing.
    const struct {
        // V is 'V' - 'A' + 1 = 86 - 65 + 1 = 22; Shift held with Ctrl makes no difference.
        SDL_Scancode scancode;
        Uint16 modifiers;
        bool repeat;
        char32_t character;
    } letters[] = {
        {SDL_SCANCODE_A, KMOD_LCTRL, false, 1},
        {SDL_SCANCODE_C, KMOD_RCTRL, false, 3},
        {SDL_SCANCODE_V, KMOD_LCTRL | KMOD_LSHIFT, true, 22},
        {SDL_SCANCODE_Z, KMOD_LCTRL, true, 26},
        {SDL_SCANCODE_1, KMOD_LCTRL, false, 0},
        {SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, false, 0},
    };
    for (const auto& test : letters) {
        const auto events = Translate(Key(SDL_KEYDOWN, test.scancode, test.modifiers, test.repeat));
        // In this table 0 stands for no Character event at all, not for a character with code 0.
        if (test.character == 0) {
            EXPECT_EQ(KindsOf(events), std::vector{EventKind::KeyDown}) << SDL_GetScancodeName(test.scancode);
            continue;
        }
        ASSERT_EQ(KindsOf(events), (std::vector{EventKind::KeyDown, EventKind::Character}))
            << SDL_GetScancodeName(test.scancode);
        EXPECT_EQ(events[1].character, test.character);
    }
    // Printable keys type through text input, never through the key event.
    EXPECT_EQ(KindsOf(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_A))), std::vector{EventKind::KeyDown});
}

TEST_F(EventTranslatorTest, AltF4RequestsCloseInsteadOfAKeyPress)
{
    // The list has CloseRequested alone, so the press must not reach the program as F4 as well.
    EXPECT_EQ(KindsOf(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT))), std::vector{EventKind::CloseRequested});
    // The repeat gives nothing at all, neither a second request nor a KeyDown.
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT, true)).empty());
    const auto plain = Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F4));
    ASSERT_EQ(KindsOf(plain), std::vector{EventKind::KeyDown});
    EXPECT_EQ(plain[0].key, VK_F4);
}

TEST_F(EventTranslatorTest, AltEnterRequestsFullscreenOncePerPress)
{
    // Unlike Alt+F4, the key press itself is still reported, ahead of the request. The missing
    // Character shows that Enter with Alt does not type 13.
    EXPECT_EQ(KindsOf(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT))),
        (std::vector{EventKind::KeyDown, EventKind::FullscreenToggleRequested}));
    // While the keys stay held the KeyDown repeats but the request does not.
    EXPECT_EQ(
        KindsOf(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_RALT, true))), std::vector{EventKind::KeyDown});
}

TEST_F(EventTranslatorTest, KeysWithoutAVirtualKeyAreDropped)
{
    // The Mute key stands for scancodes that the key table answers with 0.
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_MUTE)).empty());
}

TEST_F(EventTranslatorTest, TextInputGivesOneCharacterPerCodePoint)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // a, e acute, euro sign, a four-byte emoji, a stray continuation byte, a truncated sequence, z
    const char text[] = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xE2\x82z";
    // The event holds its text in an array of fixed size. This text takes 15 bytes with its
    // closing zero; a longer one must fail to compile instead of writing past the array.
    static_assert(sizeof text <= sizeof event.text.text);
    // std::end of the literal lies past its closing zero, so the zero is copied too; the decoder
    // stops at it.
    std::copy(std::begin(text), std::end(text), event.text.text);

    std::vector<char32_t> characters;
    for (const Event& typed : Translate(event)) {
        EXPECT_EQ(typed.kind, EventKind::Character);
        characters.push_back(typed.character);
    }
    // Five characters from 14 bytes: the stray 0x80 and the cut-off E2 82 vanish, and z right
    // behind them is kept.
    EXPECT_EQ(characters, (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F600', U'z'}));
}

TEST_F(EventTranslatorTest, TextInputSkipsWhatIsNoCodePoint)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    // an overlong slash, a surrogate, a code past U+10FFFF, U+10FFFF itself, then b
    const char text[] = "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xF4\x8F\xBF\xBF"
                        "b";
    // The b above is a literal of its own because it is also a hexadecimal digit: written directly
    // after \xBF it would become part of that escape.
    static_assert(sizeof text <= sizeof event.text.text);
    std::copy(std::begin(text), std::end(text), event.text.text);

    std::vector<char32_t> characters;
    for (const Event& typed : Translate(event)) {
        characters.push_back(typed.character);
    }
    // C0 AF gives 0x2F, too small for two bytes; ED A0 80 gives 0xD800; F4 90 80 80 gives
    // 0x110000. Once a lead byte is refused, the bytes after it cannot start a sequence and drop
    // out singly. U+10FFFF is the highest code allowed, so it checks the limit itself.
    EXPECT_EQ(characters, (std::vector<char32_t>{U'\U0010FFFF', U'b'}));
}

// Dropped files and texts give no event; the text SDL handed over is freed (the leak check sees it).
TEST_F(EventTranslatorTest, DropsGiveNothingAndFreeTheirText)
{
    for (const Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT}) {
        SDL_Event event{};
        event.drop.type = type;
        // Must come from SDL's allocator, because Translate gives it to SDL_free. Each round needs
        // a new copy, as the last one is gone by then.
        event.drop.file = SDL_strdup("/home/someone/picture.png");
        EXPECT_TRUE(Translate(event).empty());
    }
}

TEST_F(EventTranslatorTest, ButtonsAreRenumberedAndCaptureLastsWhileAnyIsHeld)
{
    const auto left = Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, EventKind::MouseDown);
    EXPECT_EQ(left[0].button, MouseButton::Left);
    EXPECT_EQ(left[0].position, (Point{5, 6}));
    EXPECT_EQ(captures, std::vector{true});

    // The right button goes down while the left is held, so from here on the presses must leave
    // the capture as it is.
    EXPECT_EQ(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT))[0].button, MouseButton::Right);
    EXPECT_EQ(Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE))[0].button, MouseButton::Middle);
    EXPECT_EQ(captures, std::vector{true}) << "a second button must not capture again";

    // The button that began the capture comes up first. That must not end it, since right and
    // middle are still down; after the middle one only right is left.
    Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE));
    EXPECT_EQ(captures, std::vector{true});
    // The point lies outside the window, as at the end of a captured drag, and must come through
    // without being clamped.
    const auto last = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, -40, 900));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].kind, EventKind::MouseUp);
    EXPECT_EQ(last[0].position, (Point{-40, 900}));
    EXPECT_EQ(captures, (std::vector{true, false}));
}

TEST_F(EventTranslatorTest, ReleaseWithoutPressIsReportedButLeavesCaptureAlone)
{
    // Nothing was pressed before, so this release finds its bit clear and neither starts nor ends
    // a capture.
    const auto stray = Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2));
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_EQ(stray[0].button, MouseButton::X2);
    EXPECT_TRUE(captures.empty());

    Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1));
    // A stray release while another button is held: it must clear no bit but its own, or the
    // capture would end too early.
    Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2));
    EXPECT_EQ(captures, std::vector{true}) << "X1 is still held";
    Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1));
    EXPECT_EQ(captures, (std::vector{true, false}));
}

TEST_F(EventTranslatorTest, WheelGivesOneStepUpOrDownAtThePointer)
{
    const struct {
        int y;
        Uint32 direction;
        int expected;  // 0: no event
    } cases[] = {
        {3, SDL_MOUSEWHEEL_NORMAL, 1},
        {-1, SDL_MOUSEWHEEL_NORMAL, -1},
        {1, SDL_MOUSEWHEEL_FLIPPED, -1},
        {0, SDL_MOUSEWHEEL_NORMAL, 0},
    };
    for (const auto& test : cases) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        // A sideways amount is set in all cases; the one with y 0 thus shows that it gives no
        // event by itself.
        event.wheel.x = 2;
        event.wheel.y = test.y;
        event.wheel.direction = test.direction;
        event.wheel.mouseX = 30;
        event.wheel.mouseY = 40;
        const auto events = Translate(event);
        if (test.expected == 0) {
            EXPECT_TRUE(events.empty()) << "y " << test.y;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << "y " << test.y;
        EXPECT_EQ(events[0].kind, EventKind::MouseWheel);
        EXPECT_EQ(events[0].wheel, test.expected) << "y " << test.y;
        EXPECT_EQ(events[0].position, (Point{30, 40}));
    }
}

TEST_F(EventTranslatorTest, MotionGivesThePointerPosition)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 17;
    // Above the client area, as a captured drag can report; the sign must be kept.
    event.motion.y = -3;
    const auto events = Translate(event);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::MouseMove);
    EXPECT_EQ(events[0].position, (Point{17, -3}));
}

TEST_F(EventTranslatorTest, TouchesGiveTheirPointerAndClientPosition)
{
    const struct {
        Uint32 type;
        EventKind kind;
    } cases[] = {
        {SDL_FINGERDOWN, EventKind::TouchDown},
        {SDL_FINGERMOTION, EventKind::TouchMove},
        {SDL_FINGERUP, EventKind::TouchUp},
    };
    for (const auto& test : cases) {
        SDL_Event event{};
        event.tfinger.type = test.type;
        event.tfinger.windowID = 7;
        // Needs more than 32 bits: an event that cut the id down to 32 would report finger 3.
        event.tfinger.fingerId = 0x100000003;
        event.tfinger.x = 0.25f;
        event.tfinger.y = 0.5f;
        const auto events = Translate(event);
        ASSERT_EQ(KindsOf(events), std::vector{test.kind});
        EXPECT_EQ(events[0].pointer, 0x100000003);
        // 0.25 of 200 and 0.5 of 100 are both 50. Both fractions are exact in a float, so the cut
        // to whole pixels cannot shift the result.
        EXPECT_EQ(events[0].position, (Point{50, 50}));

        // The same touch with only the window changed, so the missing size alone is what drops it.
        event.tfinger.windowID = 8;
        EXPECT_TRUE(Translate(event).empty()) << "a touch of an unknown window";
    }
}

TEST_F(EventTranslatorTest, WindowEventsMapToTheirKinds)
{
    const struct {
        Uint8 event;
        EventKind kind;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::FocusGained},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::FocusLost},
        {SDL_WINDOWEVENT_MINIMIZED, EventKind::Minimised},
        {SDL_WINDOWEVENT_MAXIMIZED, EventKind::Maximised},
        {SDL_WINDOWEVENT_RESTORED, EventKind::Restored},
        {SDL_WINDOWEVENT_CLOSE, EventKind::CloseRequested},
    };
    for (const auto& test : cases) {
        // Both data fields are 0 here; none of these kinds uses them.
        EXPECT_EQ(KindsOf(Translate(WindowEvent(test.event))), std::vector{test.kind}) << int(test.event);
    }
    // Checked apart from the table because this kind also carries the new size.
    const auto resized = Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450));
    ASSERT_EQ(KindsOf(resized), std::vector{EventKind::Resized});
    EXPECT_EQ(resized[0].size, (Size{800, 450}));
    // Moves and exposure are none of the runtime's business.
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_MOVED, 3, 4)).empty());

    // Quitting the whole program gives the same request as closing the window, so the receiver
    // handles both in one place.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(KindsOf(Translate(quit)), std::vector{EventKind::CloseRequested});
}

}  // namespace
}  // namespace platform::sdl
