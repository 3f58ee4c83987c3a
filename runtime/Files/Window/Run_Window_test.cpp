/*
 * Drives the main window with platform events put into the fixture's window system and checks the
 * window, display and input records they leave behind. The helpers build one event, queue it and
 * pump it through ProcessMessages at once, while tests about the pump itself queue by hand and
 * look at its answer. A few input tests call the recording functions directly and need no window.
 * The last two tests cover the cached paths and the loss of the audio output.
 */
#include "Files/Graphics/Graphics_Window_Fixture_test.h"

#include <thread>

#include "Files/IO/Sandbox.h"
#include "Files/Window/Run_WindowInput.h"
#include "Files/Window/Run_WindowPaths.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Files/Sound/WZOpenAL/AL_Enums.h"
#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/StandInOutput_test.h"
#include "Host/Thread.h"
#include "Host/Timing.h"
#include "platform/keys.h"

namespace {

using platform::Event;
using platform::EventKind;

class MainWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // ProcessMessages does nothing off the main thread, so the test's thread takes that role
        // before any event is sent.
        Thread_MarkMainThread();
    }

    void Send(Event event)
    {
        m_system.QueueEvent(event);
        // The pump's answer is dropped here; a test that needs it calls ProcessMessages itself.
        ProcessMessages();
    }

    // The modifiers travel with the event and matter to the Alt+F4 check alone. The record's own
    // modifiers follow from the keys held, so a test must send those as well.
    void Key(EventKind kind, int key, int sidedKey = 0, unsigned modifiers = 0, bool repeat = false)
    {
        Event event;
        event.kind = kind;
        event.key = key;
        event.sidedKey = sidedKey;
        event.modifiers = modifiers;
        event.repeat = repeat;
        Send(event);
    }

    void Type(char32_t character)
    {
        Event event;
        event.kind = EventKind::Character;
        event.character = character;
        Send(event);
    }

    // Buttons count from 1 while the rows of the record count from 0: button 1 is found at
    // mouseDown[0].
    void Mouse(EventKind kind, int button, int x = 0, int y = 0)
    {
        Event event;
        event.kind = kind;
        event.button = button;
        event.position = {x, y};
        Send(event);
    }

    static std::u32string Typed()
    {
        const WindowInputState& input = WindowInput_State();
        // Built from the stored length and not up to the terminator, so a wrong typedLength shows
        // in the comparison.
        return std::u32string(input.typed, input.typed + input.typedLength);
    }
};

// ---- Creation ----

TEST_F(MainWindowTest, TheWindowTakesTheGameSizeAndTheDisplayName)
{
    // Set before Open, because the caption is taken from it when the window is created.
    GameData_State().displayName = "Vornalt";
    Open(640, 480);
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_EQ(Window().ClientSize(), (platform::Size{640, 480}));
    EXPECT_EQ(Window().Caption(), "Vornalt");
    EXPECT_EQ(Window_GetCaption(), "Vornalt");
    EXPECT_EQ(Display_State().desktopWidth, 1024);
    EXPECT_TRUE(Window_State().exists);
}

TEST_F(MainWindowTest, AGameLargerThanTheScreenIsShrunkToIt)
{
    m_system.SetMonitors({{.bounds = {0, 0, 1000, 800}, .primary = true}});
    // On a 1000x800 monitor the rows with 0x10 keep their shape: 2000x400 becomes 1000x200, where
    // without the flag just the width is cut, to 1000x400. With 0x4000 the full 800 rows can be
    // used; without it the frame's allowance comes off the height.
    const struct {
        unsigned flags;
        platform::Size size;
        platform::Size expected;
    } cases[] = {
        {0x0, {2000, 400}, {1000, 400}},
        {0x10, {2000, 400}, {1000, 200}},
        {0x4000, {800, 1600}, {800, 800}},
        {0x4000 | 0x10, {800, 1600}, {400, 800}},
        {0x0, {800, 1600}, {800, 800 - WINDOW_FRAME_HEIGHT_ALLOWANCE}},
    };
    for (const auto& c : cases) {
        Open(c.size.width, c.size.height, c.flags);
        EXPECT_EQ(Window().ClientSize(), c.expected) << c.flags;
        EXPECT_EQ(Window_State().windowedWidth, c.expected.width);
        // Each row needs a window of its own, as the flags are given when it is opened.
        Window_Destroy();
    }
}

TEST_F(MainWindowTest, TheWindowFlagsChooseTheFrame)
{
    // The last two rows settle which choice wins: 0x4000 overrides 0x40, and wallpaper mode
    // overrides 0x40 without any other flag.
    const struct {
        unsigned flags;
        bool wallpaper;
        platform::WindowFrame frame;
    } cases[] = {
        {0x0, false, platform::WindowFrame::Fixed},
        {0x40, false, platform::WindowFrame::Sizeable},
        {0x4000 | 0x40, false, platform::WindowFrame::Borderless},
        {0x40, true, platform::WindowFrame::Borderless},
    };
    for (const auto& c : cases) {
        Options_State().wallpaper = c.wallpaper;
        Open(320, 240, c.flags);
        EXPECT_EQ(Window().Frame(), c.frame) << c.flags;
        Window_Destroy();
    }
}

TEST_F(MainWindowTest, WallpaperModeCoversThePrimaryMonitor)
{
    // The primary monitor is neither first in the list nor leftmost, so picking by position or
    // order would give 1280x1024 and fail.
    m_system.SetMonitors({{.bounds = {-1280, 0, 0, 1024}}, {.bounds = {0, 0, 1920, 1080}, .primary = true}});
    Options_State().wallpaper = true;
    Open(320, 240);
    EXPECT_EQ(Window().ClientSize(), (platform::Size{1920, 1080}));
    EXPECT_EQ(Window().ClientPosition(), (platform::Point{0, 0}));
    // The size in the game data is replaced as well; the 320x240 asked for survives nowhere.
    EXPECT_EQ(GameData_State().windowWidth, 1920u);
}

TEST_F(MainWindowTest, FullScreenFlagOpensFullScreen)
{
    Open(320, 240, WINDOW_FLAG_FULLSCREEN);
    // The platform window and the runtime's own flag are checked separately, since either could
    // change without the other.
    EXPECT_TRUE(Window().IsFullscreen());
    EXPECT_TRUE(Window_GetFullscreen());
}

TEST_F(MainWindowTest, WithoutAWindowSystemCreationFails)
{
    Window_SetSystem(nullptr);
    EXPECT_FALSE(Window_Create(640, 480));
    EXPECT_EQ(Window_Handle(), nullptr);
}

TEST_F(MainWindowTest, AFrameWaitKeepsTheEventsFlowingWhileTheWindowExists)
{
    Open(640, 480);
    m_system.QueueEvent({.kind = EventKind::Character, .character = U'x'});
    // The sleep is 2000 microseconds long, and its second argument asks it to pump events
    // meanwhile.
    Timing_Sleep(2000, true);
    EXPECT_EQ(WindowInput_LastChar(), 'x');

    Window_Destroy();
    m_system.QueueEvent({.kind = EventKind::Character, .character = U'y'});
    Timing_Sleep(2000, true);
    // With the window gone the 'y' is not delivered, so the last character is still the one from
    // before.
    EXPECT_EQ(WindowInput_LastChar(), 'x');
}

// A clock that each reading moves on as well, so a sleep that waits elsewhere still ends.
struct SteppingClock {
    static inline int64_t now = 0;
    static inline int64_t waited = 0;
    // Each reading adds 100 ms, so a 300 ms sleep ends after a few readings even if Wait is not
    // called. The test then fails on waited being 0 and does not hang.
    static int64_t Now() { return now += 100'000; }
    static void Wait(int64_t microseconds)
    {
        waited += microseconds;
        now += microseconds;
    }
};

// A replaced clock (a test's, a benchmark's) moves only through its own wait, so a pumping sleep waits
// on it: the desktop's wait would pass real time while that clock stood still.
TEST_F(MainWindowTest, UnderAReplacedClockAPumpingSleepWaitsOnThatClock)
{
    // Static, because Timing_SetClock is given a pointer to it.
    static constexpr TimingClock clock{SteppingClock::Now, SteppingClock::Wait};
    Open(640, 480);
    Timing_SetClock(&clock);
    Timing_Sleep(300'000, true);
    // The normal clock goes back in place before the test ends, so later tests do not run on the
    // stepping one.
    Timing_SetClock(nullptr);
    EXPECT_GT(SteppingClock::waited, 0);
}

// ---- Close and quit ----

TEST_F(MainWindowTest, ClosingTheWindowRequestsTheGameEndWithItsCode)
{
    Open(640, 480);
    m_system.QueueEvent({.kind = EventKind::CloseRequested});
    // Queued behind the close request, to show how far the first pump gets.
    m_system.QueueEvent({.kind = EventKind::Character, .character = U'a'});
    EXPECT_EQ(ProcessMessages(), 1);
    EXPECT_TRUE(Window_Quit().taken);
    EXPECT_EQ(Window_Quit().gameEndCode, 254);
    // The pump stopped at the quit; the rest waits.
    EXPECT_EQ(WindowInput_State().lastChar, 0);
    // The quit was used up by the first call, so this one drains the rest of the queue and answers
    // 0.
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(WindowInput_State().lastChar, 'a');
}

TEST_F(MainWindowTest, APostedQuitIsNoGameEndRequest)
{
    Open(640, 480);
    Window_PostQuit();
    EXPECT_EQ(ProcessMessages(), 1);
    EXPECT_TRUE(Window_Quit().taken);
    // No end code was set, so -1 remains; the 254 comes with a close request.
    EXPECT_EQ(Window_Quit().gameEndCode, -1);
}

TEST_F(MainWindowTest, DestroyingTheWindowPostsTheQuit)
{
    Open(640, 480);
    Window_Destroy();
    EXPECT_FALSE(Window_State().exists);
    EXPECT_EQ(Window_Handle(), nullptr);
    // No event is queued here: the posted quit alone makes the pump answer 1.
    EXPECT_EQ(ProcessMessages(), 1);
}

TEST_F(MainWindowTest, OnlyTheMainThreadPumps)
{
    Open(640, 480);
    m_system.QueueEvent({.kind = EventKind::CloseRequested});
    // Starts at -1, a value the pump does not return, so the 0 below proves that the thread really
    // ran it.
    int answer = -1;
    std::thread other([&] { answer = ProcessMessages(); });
    other.join();
    EXPECT_EQ(answer, 0);
    EXPECT_FALSE(Window_Quit().posted);
    // The close request was still in the queue, and the main thread now receives it.
    EXPECT_EQ(ProcessMessages(), 1);
}

// ---- Keyboard ----

TEST_F(MainWindowTest, TypedCharactersEditTheTextAndBecomeTheLastCharacter)
{
    Open(640, 480);
    Type(U'a');
    // A character outside ASCII takes one element of the text, since code points are stored and
    // not bytes. One Backspace therefore removes a whole character.
    Type(U'\u00E9');
    EXPECT_EQ(Typed(), U"a\u00E9");
    Type(8);
    EXPECT_EQ(WindowInput_LastChar(), 8);
    EXPECT_EQ(Typed(), U"a");
    Type(8);
    Type(8);  // Backspace on an empty text changes nothing
    EXPECT_EQ(Typed(), U"");
    Type(13);
    EXPECT_EQ(WindowInput_LastChar(), 13);
    EXPECT_EQ(Typed(), U"");
    // The terminator has to move back with the length: an emptied text starts with 0.
    EXPECT_EQ(WindowInput_State().typed[0], 0);
}

TEST_F(MainWindowTest, TypingPastTheLimitRestartsFromTheLastCharacter)
{
    // Recorded directly, without a window or events. The last of the 1023 letters has index 1022,
    // and 1022 % 26 is 8, so it is 'i'.
    for (int i = 0; i < 1023; ++i)
        WindowInput_RecordChar('a' + i % 26);
    EXPECT_EQ(WindowInput_State().typedLength, 1023);
    const int last = WindowInput_State().typed[1022];
    WindowInput_RecordChar('!');
    // One more character does not fit on the end: the text starts again as the previous last
    // character and the new one, here "i!".
    EXPECT_EQ(Typed(), (std::u32string{char32_t(last), U'!'}));
}

TEST_F(MainWindowTest, KeysAreRecordedWithCtrlAndAltAlsoAsTheirSide)
{
    Open(640, 480);
    Key(EventKind::KeyDown, platform::VK_CONTROL, platform::VK_RCONTROL);
    Key(EventKind::KeyDown, 'S', 0, platform::KeyModifier::Control);
    // A reference to the live record, so the checks after the key-up below see the new state
    // without fetching it again.
    const WindowInputState& input = WindowInput_State();
    EXPECT_EQ(input.keyDown[platform::VK_CONTROL], 1);
    EXPECT_EQ(input.keyDown[platform::VK_RCONTROL], 1);
    EXPECT_EQ(input.keyPressed['S'], 1);
    EXPECT_EQ(WindowInput_LastKey(), 'S');
    // Control comes from the held VK_CONTROL, not from the modifiers sent along with 'S'.
    EXPECT_EQ(input.modifiers, platform::KeyModifier::Control);

    Key(EventKind::KeyUp, platform::VK_CONTROL, platform::VK_RCONTROL);
    EXPECT_EQ(input.keyDown[platform::VK_RCONTROL], 0);
    EXPECT_EQ(input.keyReleased[platform::VK_RCONTROL], 1);
    // Releasing the one key clears the bit, as the modifiers are worked out anew after each key
    // report.
    EXPECT_EQ(input.modifiers, 0u);

    // Shift travels as the generic key only.
    Key(EventKind::KeyDown, platform::VK_SHIFT, platform::VK_LSHIFT);
    // The event names a left side, but just Ctrl and Alt have their side recorded.
    EXPECT_EQ(input.keyDown[platform::VK_LSHIFT], 0);
}

TEST_F(MainWindowTest, AltF4IsLeftToTheSystem)
{
    Open(640, 480);
    Key(EventKind::KeyDown, platform::VK_MENU, platform::VK_LMENU);
    // The Alt bit must be given in the event: the check reads event.modifiers and not the Alt key
    // that is already held.
    Key(EventKind::KeyDown, platform::VK_F4, 0, platform::KeyModifier::Alt);
    EXPECT_EQ(WindowInput_State().keyDown[platform::VK_F4], 0);
    // Alt was recorded as VK_MENU and then as VK_LMENU, so the sided code is the last key, and F4
    // has not replaced it.
    EXPECT_EQ(WindowInput_LastKey(), platform::VK_LMENU);
}

TEST_F(MainWindowTest, RepeatedKeyDownsMakeNoSecondPress)
{
    Open(640, 480);
    Key(EventKind::KeyDown, 'A');
    // Takes the first press away as a frame would. Otherwise keyPressed would still be 1 from it
    // and the repeat could not be told apart.
    WindowInput_ClearEdges();
    Key(EventKind::KeyDown, 'A', 0, 0, true);
    EXPECT_EQ(WindowInput_State().keyPressed['A'], 0);
    EXPECT_EQ(WindowInput_State().keyDown['A'], 1);
}

TEST_F(MainWindowTest, ReleasingTheCurrentKeyFallsBackToTheOneStillHeld)
{
    Open(640, 480);
    Key(EventKind::KeyDown, 'A');
    Key(EventKind::KeyDown, 'B');
    Key(EventKind::KeyUp, 'B');
    // 'A' went down before 'B' and was never released, so it becomes current again; the record
    // falls to 0 when no key is held.
    EXPECT_EQ(WindowInput_State().currentKey, 'A');
    Key(EventKind::KeyUp, 'A');
    EXPECT_EQ(WindowInput_State().currentKey, 0);
}

TEST_F(MainWindowTest, LosingTheFocusClearsHeldKeysAndButtons)
{
    Open(640, 480);
    // Sent first, because gaining the focus clears held input too; later it would hide what the
    // loss does.
    Send({.kind = EventKind::FocusGained});
    EXPECT_TRUE(Window_State().focused);
    Key(EventKind::KeyDown, 'A');
    Mouse(EventKind::MouseDown, 1);
    Send({.kind = EventKind::FocusLost});
    EXPECT_FALSE(Window_State().focused);
    EXPECT_EQ(WindowInput_State().keyDown['A'], 0);
    EXPECT_EQ(WindowInput_State().mouseDown[0], 0);
}

// ---- Mouse and touch ----

TEST_F(MainWindowTest, TheCaptureCountsHeldButtons)
{
    Open(640, 480);
    Mouse(EventKind::MouseDown, platform::MouseButton::Left, 10, 20);
    Mouse(EventKind::MouseDown, platform::MouseButton::Right, 10, 20);
    EXPECT_EQ(Window_State().captureCount, 2);
    Mouse(EventKind::MouseUp, platform::MouseButton::Left, 10, 20);
    EXPECT_EQ(Window_State().captureCount, 1);
    Mouse(EventKind::MouseUp, platform::MouseButton::Right, 10, 20);
    // A second release of a button that is already up: the count must stay at 0.
    Mouse(EventKind::MouseUp, platform::MouseButton::Right, 10, 20);
    EXPECT_EQ(Window_State().captureCount, 0);
    const WindowInputState& input = WindowInput_State();
    // Right was pressed after left, and the last button is still reported once both are up.
    EXPECT_EQ(input.mouseLastButton, platform::MouseButton::Right);
    // No frame has seen the left press yet: it stays, and its release waits for the next frame.
    EXPECT_EQ(input.mousePressed[0], 1);
    EXPECT_EQ(input.mouseReleased[0], 0);
    EXPECT_EQ(input.mouseReleaseHeld[0], 1);
}

TEST_F(MainWindowTest, MovesAndTheWheelAreRecorded)
{
    Open(640, 480);
    Send({.kind = EventKind::MouseMove, .position = {33, 44}});
    EXPECT_EQ(Window_GetMouseX(), 33);
    EXPECT_EQ(Window_GetMouseY(), 44);
    // The direction is all that is recorded: a negative wheel sets wheelDown, a positive one
    // wheelUp.
    Send({.kind = EventKind::MouseWheel, .wheel = -1});
    EXPECT_EQ(WindowInput_State().wheelDown, 1);
    EXPECT_EQ(WindowInput_State().wheelUp, 0);
    Send({.kind = EventKind::MouseWheel, .wheel = 1});
    EXPECT_EQ(WindowInput_State().wheelUp, 1);
}

TEST_F(MainWindowTest, TouchPointersTake128SlotsAndTheFirstTenAreDevices)
{
    Open(640, 480);
    // Pointer n fills slot n - 1 at x = n * 10: pointer 4 lies in slot 3 at x 40, and pointer 128
    // in slot 127 at x 1280.
    for (int pointer = 1; pointer <= WINDOW_INPUT_TOUCH_SLOTS; ++pointer)
        EXPECT_TRUE(WindowInput_RecordTouchDown(pointer, pointer * 10, 5));
    // The pointer after the last slot is refused, and no earlier touch is pushed out for it.
    EXPECT_FALSE(WindowInput_RecordTouchDown(WINDOW_INPUT_TOUCH_SLOTS + 1, 0, 0));
    const WindowInputState& input = WindowInput_State();
    EXPECT_EQ(input.touches[WINDOW_INPUT_TOUCH_SLOTS - 1].x, WINDOW_INPUT_TOUCH_SLOTS * 10);
    EXPECT_EQ(input.mouseX[9], 100) << "slot 9 is device 9; later slots are no device";
    EXPECT_EQ(input.touches[3].state, TOUCH_STATE_DOWN);
    EXPECT_EQ(input.mouseX[3], 40);
    EXPECT_EQ(input.pointerFlags[3], 1);

    // Pointer 4 is looked up by its id and found in slot 3, whose device position moves with it.
    Send({.kind = EventKind::TouchMove, .pointer = 4, .position = {99, 98}});
    EXPECT_EQ(input.touches[3].state, TOUCH_STATE_MOVED);
    EXPECT_EQ(input.mouseY[3], 98);
    Send({.kind = EventKind::TouchUp, .pointer = 4, .position = {97, 96}});
    EXPECT_EQ(input.touches[3].state, TOUCH_STATE_FREE);
    EXPECT_EQ(input.pointerFlags[3], 0);
    // Once lifted, the id is unknown and a late move is refused.
    EXPECT_FALSE(WindowInput_RecordTouchMove(4, 0, 0));
    // Slot 3 is the one free slot, so the touch goes there. Pointer 12 still holds slot 11 from
    // the loop, and a second down of the same id is not refused.
    EXPECT_TRUE(WindowInput_RecordTouchDown(12, 1, 1));
    EXPECT_EQ(input.touches[3].pointer, 12);
}

// ---- Size and full screen ----

TEST_F(MainWindowTest, AResizeStartsTheSettleCounter)
{
    Open(640, 480);
    Send({.kind = EventKind::Resized, .size = {800, 600}});
    EXPECT_TRUE(Window_State().resized);
    EXPECT_EQ(Window_State().newClientWidth, 800);
    // The value of WINDOW_SETTLE_FRAMES.
    EXPECT_EQ(Window_State().settleCounter, 10);
    EXPECT_EQ(Display_State().windowWidth, 800);

    // Cleared by hand, so that a second resize setting it again would be noticed.
    Window_State().resized = false;
    Send({.kind = EventKind::Resized, .size = {900, 600}});
    EXPECT_FALSE(Window_State().resized);  // a settle is already counting

    // Ends the settle by hand; otherwise the next resize would return before it reaches the new
    // client size.
    Window_State().settleCounter = 0;
    Send({.kind = EventKind::Resized, .size = {900, 0}});
    EXPECT_EQ(Window_State().newClientWidth, -1);
    // A height of 0 makes the width unknown too, although 900 was reported.
    EXPECT_EQ(Window_State().newClientHeight, -1);
}

TEST_F(MainWindowTest, AltEnterTogglesFullScreenOnlyWhenTheOptionAllowsIt)
{
    Open(640, 480);
    Send({.kind = EventKind::FullscreenToggleRequested});
    // Without the option the request arrives and is dropped.
    EXPECT_FALSE(Window_GetFullscreen());
    Options_State().game.flags |= OPTION_WINDOW_PROCEDURE;
    Send({.kind = EventKind::FullscreenToggleRequested});
    EXPECT_TRUE(Window_GetFullscreen());
    Send({.kind = EventKind::FullscreenToggleRequested});
    EXPECT_FALSE(Window_GetFullscreen());
}

// ---- Paths ----

TEST_F(MainWindowTest, PathsOfTheProgramTheGameAndTheSaves)
{
    // The paths are cached for the whole process, so values left by an earlier test have to go
    // first.
    WindowPaths_Reset();
    EXPECT_FALSE(GetModulePathUTF8().empty());

    Options_State().gameFile = "/opt/vornalt/game.dat";
    // The path is cut at its last '/', yet the separator added is always '\'.
    EXPECT_EQ(GetGameFileDirectory(), "/opt/vornalt\\");
    // Without this the second game file would be answered with the first one's folder.
    WindowPaths_Reset();
    Options_State().gameFile = "game.dat";
    EXPECT_EQ(GetGameFileDirectory(), "\\");

    // The project's folder becomes the sandbox's save area: the test gives the area back as it was.
    SandboxState& sandbox = Sandbox_State();
    const std::string saveFolder = sandbox.saveFolder;
    const bool saveFolderByProgram = sandbox.saveFolderByProgram;
    GameData_State().projectName = nullptr;
    // An empty answer for a missing project is not kept, so the prefix can still be worked out
    // once a name is there.
    EXPECT_EQ(GetSavePrePend(), "");
    GameData_State().projectName = "";
    EXPECT_EQ(GetSavePrePend(), "");
    GameData_State().projectName = "Vornalt";
    EXPECT_EQ(GetSavePrePend(), Sandbox_SaveFolderFor("Vornalt"));
    GameData_State().projectName = nullptr;
    // Drops the cached prefix, which would otherwise be handed to a later test even with no
    // project named.
    WindowPaths_Reset();
    sandbox.saveFolder = saveFolder;
    sandbox.saveFolderByProgram = saveFolderByProgram;
}

// ---- The audio output ----

// A game that waits for a sound's end would wait for ever on an output that went away: the removal
// moves the sources to the null device, where they play on.
TEST_F(MainWindowTest, AnOutputThatIsRemovedGivesWayToTheNullDeviceAndSourcesPlayOn)
{
    StandInOutput::Reset();
    ALC_SetOutputFactory(&StandInOutput::Make);
    ASSERT_TRUE(ALC_Init(nullptr, nullptr));
    // One second of stereo: 44100 frames of two samples, or 176400 bytes at two bytes a sample.
    const std::vector<int16_t> second(44100 * 2, 100);
    uint32_t buffer = 0;
    uint32_t source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, second.data(), static_cast<int32_t>(second.size() * 2), 44100);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
    // Looping keeps the source from reaching its end while the test watches it.
    alSourcei(source, AL_LOOPING, 1);
    alSourcePlay(source);
    const auto offset = [&] {
        int32_t at = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &at);
        return at;
    };
    // Polls until the offset differs from its starting value, for ten seconds at most. A slow
    // machine still passes, and a source that stands still gives false in place of an endless
    // wait.
    const auto advances = [&] {
        const int32_t from = offset();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (offset() == from && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return offset() != from;
    };
    // The stand-in never pulls: on it the source stands still.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Shows that the later movement is due to the change of device and not to the source running
    // already.
    EXPECT_EQ(offset(), 0);

    // Set before the event, so the output already counts as lost when the window procedure calls
    // ALC_RecoverLostDevice.
    StandInOutput::s_lost = true;
    Event removed;
    removed.kind = EventKind::AudioOutputRemoved;
    Send(removed);
    // The cast gives a non-null pointer just when the current context now sits on the null device.
    EXPECT_NE(dynamic_cast<ALCdevice_null*>(alcGetCurrentContext()->device), nullptr);
    EXPECT_TRUE(advances());
    ALC_Shutdown();
    // The factory is process-wide, so it is put back once the device made by it has been shut
    // down.
    ALC_SetOutputFactory(nullptr);
}

}  // namespace
