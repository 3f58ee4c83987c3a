/*
 * Plays made-up keyboard, mouse, text and focus events frame by frame and checks what the IO_
 * queries answer afterwards. One table of scenarios shares a runner that prepares the state, plays
 * the frames and then checks; the remaining tests call the setters and clearing functions
 * directly. The input state is global, so the fixture is taken down and set up again between
 * scenarios to keep one from reaching the next. Edges last a single frame, so the number of
 * frames, empty ones included, is part of a scenario.
 */
#include <functional>
#include <string>

#include "Files/Input/Input_Fixture_test.h"
#include "platform/keys.h"

namespace {

using platform::Event;

// One scenario. The check sees only what the last frame left, so a rule that spans frames takes
// several rows, such as the click looked at after one, two and three frames.
struct FrameCase {
    const char* name;
    // An empty inner list is still a frame: {{Down('A')}, {}} plays two, and the second ends the
    // pressed edge.
    std::vector<std::vector<Event>> frames;
    std::function<void(InputFixture&)> before;  // may be empty
    std::function<void()> check;                // after the last frame
};

class InputStateTest : public InputFixture {
protected:
    void Run(const FrameCase& scenario)
    {
        SCOPED_TRACE(scenario.name);
        // Runs ahead of the first frame, because a key map has to be in place when the key event
        // is processed.
        if (scenario.before)
            scenario.before(*this);
        for (const std::vector<Event>& events : scenario.frames)
            Frame(events);
        scenario.check();
    }
};

// The third argument is the left or right variant of the key, as the Shift row passes it; 0 gives
// none.
Event Down(int key, bool repeat = false) { return InputFixture::KeyEvent(true, key, 0, repeat); }
Event Up(int key) { return InputFixture::KeyEvent(false, key); }

TEST_F(InputStateTest, InjectedWindowEventsGiveTheFrameState)
{
    // Declared ahead of the table because a row captures it by reference and reads it only when
    // that row runs.
    const std::string longText(2000, 'x');
    const FrameCase cases[] = {
        {"a held key is pressed on its first frame", {{Down('A')}}, {},
            [] { EXPECT_TRUE(IO_KeyDown('A') && IO_KeyPressed('A')); }},
        {"then only down", {{Down('A')}, {}}, {}, [] { EXPECT_TRUE(IO_KeyDown('A') && !IO_KeyPressed('A')); }},
        {"released when let go", {{Down('A')}, {Up('A')}}, {},
            [] { EXPECT_TRUE(!IO_KeyDown('A') && IO_KeyReleased('A') && !IO_KeyPressed('A')); }},
        {"auto-repeat adds no edge", {{Down('A')}, {Down('A', true)}}, {},
            [] { EXPECT_TRUE(IO_KeyDown('A') && !IO_KeyPressed('A')); }},
        {"A, B, release B gives A", {{Down('A'), Down('B'), Up('B')}}, {}, [] { EXPECT_EQ(IO_GetKey(), 'A'); }},
        {"then release A gives 0", {{Down('A'), Down('B'), Up('B')}, {Up('A')}}, {}, [] { EXPECT_EQ(IO_GetKey(), 0); }},
        {"a mapped key reports its mapping", {{Down(65)}},
            [](InputFixture& fixture) {
                // The event goes through the map and arrives as 66. The direct query asks the
                // platform instead, so the held key is set there too, as the unmapped 65.
                IO_SetKeyMap(65, 66);
                fixture.m_system.SetKeyHeld(65, true);
            },
            [] {
                EXPECT_TRUE(IO_KeyboardCheck(66));
                EXPECT_FALSE(IO_KeyboardCheck(65));
                EXPECT_TRUE(IO_KeyboardCheckDirect(65));
                EXPECT_FALSE(IO_KeyboardCheckDirect(66));
            }},
        {"keyboard_check of 0, 1, 256 and -5 without a key", {{}}, {},
            [] {
                EXPECT_TRUE(IO_KeyboardCheck(0));
                EXPECT_FALSE(IO_KeyboardCheck(1));
                EXPECT_FALSE(IO_KeyboardCheck(256));
                EXPECT_FALSE(IO_KeyboardCheck(-5));
            }},
        {"keyboard_check of 0, 1, 256 and -5 with a key", {{Down(255)}}, {},
            [] {
                // 255 is the last key of the arrays: it counts for the any-key query, while 256
                // just after it stays false.
                EXPECT_FALSE(IO_KeyboardCheck(0));
                EXPECT_TRUE(IO_KeyboardCheck(1));
                EXPECT_FALSE(IO_KeyboardCheck(256));
                EXPECT_FALSE(IO_KeyboardCheck(-5));
            }},
        {"a click inside one frame is down and pressed in that frame",
            {{ButtonEvent(true, 1), ButtonEvent(false, 1)}}, {},
            [] {
                // Both events arrive before the frame is built. The release waits for the next
                // frame; otherwise a script would miss that the button was down.
                EXPECT_TRUE(IO_MouseButtonDown(1, 0) && IO_MouseButtonPressed(1, 0));
                EXPECT_FALSE(IO_MouseButtonReleased(1, 0));
                EXPECT_EQ(IO_GetMouseButton(0), 1);
            }},
        {"and released in the next", {{ButtonEvent(true, 1), ButtonEvent(false, 1)}, {}}, {},
            [] {
                // This frame has no events of its own; the release is the one held over from the
                // frame before.
                EXPECT_TRUE(IO_MouseButtonReleased(1, 0));
                EXPECT_FALSE(IO_MouseButtonDown(1, 0) || IO_MouseButtonPressed(1, 0));
                EXPECT_EQ(IO_GetMouseButton(0), 0);
            }},
        {"and nothing after", {{ButtonEvent(true, 1), ButtonEvent(false, 1)}, {}, {}}, {},
            [] { EXPECT_TRUE(IO_CheckMouseButton(0, 0) && !IO_MouseButtonReleased(1, 0)); }},
        {"a click, then a press, inside one frame stays held", {{ButtonEvent(true, 1), ButtonEvent(false, 1),
            ButtonEvent(true, 1)}, {}}, {},
            [] { EXPECT_TRUE(IO_MouseButtonDown(1, 0) && !IO_MouseButtonReleased(1, 0)); }},
        {"a release of a press already seen comes at once", {{ButtonEvent(true, 1)}, {ButtonEvent(false, 1)}}, {},
            [] { EXPECT_TRUE(IO_MouseButtonReleased(1, 0) && !IO_MouseButtonDown(1, 0)); }},
        {"left Shift gives 16 and 160", {{KeyEvent(true, platform::VK_SHIFT, platform::VK_LSHIFT)}},
            [](InputFixture& fixture) { fixture.m_system.SetKeyHeld(platform::VK_LSHIFT, true); },
            [] {
                // One event sets the general key 16 and the left key 160, each with its pressed
                // edge.
                for (int key : {platform::VK_SHIFT, platform::VK_LSHIFT})
                    EXPECT_TRUE(IO_KeyDown(key) && IO_KeyPressed(key)) << key;
                EXPECT_FALSE(IO_KeyDown(platform::VK_RSHIFT));
            }},
        {"typing past 1,023 characters leaves two", {std::vector<Event>(1023, CharEvent('a')), {CharEvent('b')}}, {},
            [] { EXPECT_STREQ(IO_GetKeyboardString(), "ab"); }},
        {"keyboard_string of 2,000 keeps 1,024", {{}},
            [&longText](InputFixture&) { IO_SetKeyboardString(longText.c_str()); },
            [] { EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(1024, 'x')); }},
        {"one wheel burst is one true frame", {{WheelEvent(1), WheelEvent(1), WheelEvent(1)}}, {},
            [] { EXPECT_TRUE(IO_WheelUp(0)); }},
        {"and false the frame after", {{WheelEvent(1), WheelEvent(1)}, {}}, {}, [] { EXPECT_FALSE(IO_WheelUp(0)); }},
    };
    for (const FrameCase& scenario : cases) {
        // The test framework has already called SetUp once, so each turn takes that down before
        // building anew. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        Run(scenario);
    }
}

TEST_F(InputStateTest, ButtonChecksFollowTheirRule)
{
    Frame({ButtonEvent(true, 2)});
    EXPECT_TRUE(IO_CheckMouseButton(-1, 0));
    EXPECT_FALSE(IO_CheckMouseButton(0, 0));
    EXPECT_TRUE(IO_CheckMouseButton(2, 0));
    // 6 is past the last button and gives false, unlike 0 and -1, which ask about the device as a
    // whole.
    EXPECT_FALSE(IO_CheckMouseButton(6, 0));
    EXPECT_TRUE(IO_CheckMouseButton(0, 10));  // no such device: no button set
    Frame({ButtonEvent(false, 2)});
    EXPECT_TRUE(IO_CheckMouseButton(0, 0));
    // The last button outlives the release, though no button is set any more.
    EXPECT_EQ(IO_GetMouseLastButton(0), 2);
}

TEST_F(InputStateTest, SettersIgnoreValuesOutsideTheirRanges)
{
    IO_SetKey(300);
    IO_SetMouseButton(6, 0);
    IO_SetMouseLastButton(0, 0);
    IO_SetKeyMap(300, 5);
    EXPECT_EQ(IO_GetKey(), 0);
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    EXPECT_EQ(IO_GetMouseLastButton(0), 0);
    // A key outside the map reads back as itself, so 300 rather than 5 shows that nothing was
    // stored.
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    IO_SetKey(65.4);
    EXPECT_EQ(IO_GetKey(), 65);
}

TEST_F(InputStateTest, ValuesSetBeforeTheFirstFrameSurviveIt)
{
    // Makes the next frame the first one again. Values set before it also go to the window side,
    // so the first copy brings them back instead of blanking them.
    IO_Init();
    IO_SetKeyboardString("ready");
    IO_SetLastChar('r');
    Frame();
    EXPECT_STREQ(IO_GetKeyboardString(), "ready");
    EXPECT_EQ(IO_GetLastChar(), 'r');
}

TEST_F(InputStateTest, ClearingLeavesNothingHeldButKeepsTheKeyMap)
{
    IO_SetKeyMap(65, 66);
    Frame({Down(65), ButtonEvent(true, 1), CharEvent('q')});
    // Stops here if the key never arrived, since the checks after the clear would then pass
    // without proving anything.
    ASSERT_TRUE(IO_KeyDown(66));
    IO_Clear();
    // A further copy from the window side: a key cleared only in the frame state would come back
    // here.
    Frame();
    EXPECT_TRUE(IO_KeyboardCheck(0));
    EXPECT_TRUE(IO_CheckMouseButton(0, 0));
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    EXPECT_EQ(IO_GetKeyMap(65), 66);
}

TEST_F(InputStateTest, ClearingAButtonDropsItsHeldOverRelease)
{
    Frame({ButtonEvent(true, 1), ButtonEvent(false, 1)});
    // The click's release is still waiting at this point, and clearing the button has to drop it
    // as well.
    IO_ClearMouseButton(1, 0);
    Frame();
    EXPECT_FALSE(IO_MouseButtonReleased(1, 0));
    EXPECT_FALSE(IO_MouseButtonDown(1, 0));
}

TEST_F(InputStateTest, ActivationChangesDropHeldKeysAtOnce)
{
    Frame({Down('A')});
    Event focus;
    focus.kind = platform::EventKind::FocusLost;
    // No key-up event is played; the loss of focus alone lets the key go, within the same frame.
    Frame({focus});
    EXPECT_FALSE(IO_KeyDown('A'));
}

}  // namespace
