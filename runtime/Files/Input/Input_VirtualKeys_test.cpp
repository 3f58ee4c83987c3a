// Virtual keys: the hit test of touches through the frame state, the table's section of a saved game
// state and the built-ins.

#include "Files/Input/Input_VirtualKeys.h"

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Input/Input_Builtins.h"
#include "Files/Input/Input_Fixture_test.h"
#include "Files/Value/Error.h"

namespace {

using platform::Event;

Event Touch(platform::EventKind kind, int64_t pointer, int x, int y)
{
    Event event;
    event.kind = kind;
    event.pointer = pointer;
    event.position = {x, y};
    return event;
}

Event TouchDown(int64_t pointer, int x, int y) { return Touch(platform::EventKind::TouchDown, pointer, x, y); }
Event TouchUp(int64_t pointer, int x, int y) { return Touch(platform::EventKind::TouchUp, pointer, x, y); }

// What one key of the frame state reads: pressed, down, released.
struct Edges {
    bool pressed, down, released;
    // The defaulted comparison lets a test match all three readings at once, and lets whole
    // vectors of frames be compared in HoldThreeFrames.
    bool operator==(const Edges&) const = default;
};

// Reads the frame state as it stands, so it has to be called after the Frame call whose result is
// wanted.
Edges KeyEdges(int key) { return {IO_KeyPressed(key), IO_KeyDown(key), IO_KeyReleased(key)}; }
Edges ButtonEdges(int button)
{
    return {IO_MouseButtonPressed(button, 0), IO_MouseButtonDown(button, 0), IO_MouseButtonReleased(button, 0)};
}

constexpr Edges NOTHING{false, false, false};
// A virtual key shows its press edge without the level: down turns true one frame later. A real
// key sets both in the same frame, which is how the keyboard test tells the two apart.
constexpr Edges PRESSED{true, false, false};
constexpr Edges DOWN{false, true, false};
constexpr Edges RELEASED{false, false, true};

// The keys sit in the window's top-left 100 x 100 pixels, where the mouse rests too: touch slot 0
// follows the mouse.
class VirtualKeyTest : public InputFixture {
protected:
    // Every key and button row of the frame state is clear.
    static bool NothingDriven()
    {
        // A reference to the live state, so every call sees the latest frame. Mouse device 0 is
        // the one ButtonEdges reads too.
        const InputFrameState& frame = IO_State();
        const InputMouseDevice& mouse = frame.devices[0];
        for (int key = 0; key < INPUT_KEY_COUNT; ++key) {
            if (frame.keyDown[key] || frame.keyPressed[key] || frame.keyReleased[key])
                return false;
        }
        for (int index = 0; index < INPUT_BUTTONS; ++index) {
            if (mouse.down[index] || mouse.pressed[index] || mouse.released[index])
                return false;
        }
        return true;
    }

    // One touch held for three frames, then lifted: what the driven row reads each frame.
    template <typename Read>
    std::vector<Edges> HoldThreeFrames(Read read)
    {
        // Pointer 7 is used for both the touch and the lift, so that the lift ends this touch. Two
        // of the samples follow frames without events, which shows that the hold lasts without new
        // input.
        std::vector<Edges> seen;
        Frame({TouchDown(7, 50, 50)});
        seen.push_back(read());
        Frame();
        seen.push_back(read());
        Frame();
        seen.push_back(read());
        Frame({TouchUp(7, 50, 50)});
        seen.push_back(read());
        Frame();
        seen.push_back(read());
        return seen;
    }
};

// One entry per sample: the touch frame, two held frames, the lift frame and an idle frame. The
// last entry proves that the release edge lasts a single frame.
const std::vector<Edges> HELD_THREE_FRAMES = {PRESSED, DOWN, DOWN, RELEASED, NOTHING};

TEST_F(VirtualKeyTest, ATouchHeldThreeFramesIsPressedThenDownThenReleased)
{
    // The add answers a handle, which is the slot plus one: the first key lands in slot 0 and
    // gives 1.
    ASSERT_EQ(IO_AddVirtualKey(0, 0, 100, 100, 'A'), 1);
    EXPECT_EQ(HoldThreeFrames([] { return KeyEdges('A'); }), HELD_THREE_FRAMES);
}

TEST_F(VirtualKeyTest, AKeyOfCodeZeroDrivesItsMouseButton)
{
    ASSERT_EQ(IO_AddVirtualKey(0, 0, 100, 100, 0), 1);
    // IO_AddVirtualKey takes no button, so the test writes it into the entry. IO_GetVirtualKey
    // counts from slot 0, not from the handle.
    IO_GetVirtualKey(0)->button = 2;
    EXPECT_EQ(HoldThreeFrames([] { return ButtonEdges(2); }), HELD_THREE_FRAMES);
    EXPECT_FALSE(IO_CheckMouseButton(1, 0));
}

TEST_F(VirtualKeyTest, TouchesOutsideTheKeyOrAfterItsRemovalDriveNothing)
{
    const int handle = IO_AddVirtualKey(0, 0, 100, 100, 'A');
    // The mouse is moved off the key first, because it would otherwise rest inside the rectangle.
    // With origin 0 and size 100 the last pixel inside is 99, so a touch at (100, 100) misses.
    Frame({MoveEvent(150, 150), TouchDown(7, 100, 100)});  // right and bottom edges lie outside
    EXPECT_EQ(KeyEdges('A'), NOTHING);
    Frame({TouchUp(7, 100, 100)});
    // Freeing takes the slot, so handle 1 becomes slot 0.
    IO_FreeVirtualKey(handle - 1);
    // The touch now lands well inside the old rectangle, so only the removal can explain the
    // silence.
    Frame({MoveEvent(0, 0), TouchDown(7, 50, 50)});
    EXPECT_EQ(KeyEdges('A'), NOTHING);
}

TEST_F(VirtualKeyTest, TwoTouchesInOneKeyCountOnce)
{
    IO_AddVirtualKey(0, 0, 100, 100, 'A');
    Frame({TouchDown(7, 20, 20), TouchDown(8, 60, 60)});
    EXPECT_EQ(KeyEdges('A'), PRESSED);
    // Touch 7 still holds the key. Losing one of two touches must give neither a release edge nor
    // a second press.
    Frame({TouchUp(8, 60, 60)});
    EXPECT_EQ(KeyEdges('A'), DOWN);
    Frame({TouchUp(7, 20, 20)});
    EXPECT_EQ(KeyEdges('A'), RELEASED);
}

TEST_F(VirtualKeyTest, AMouseClickPressesTheKeyUnderTheMouse)
{
    IO_AddVirtualKey(0, 0, 100, 100, 'A');
    Frame({MoveEvent(30, 30), ButtonEvent(true, 1, 30, 30)});
    EXPECT_EQ(KeyEdges('A'), PRESSED);
    // The click also counts as an ordinary mouse button press; the virtual key does not swallow
    // it.
    EXPECT_TRUE(IO_MouseButtonPressed(1, 0));
}

TEST_F(VirtualKeyTest, AKeyBeyondTheThirtySecondSlotNeverResponds)
{
    // The fillers take slots 0 to 39 and lie far from the touch, so 'A' gets slot 40 and handle
    // 41. The add itself succeeds; it is the hit test that passes the key over.
    for (int slot = 0; slot < 40; ++slot)
        IO_AddVirtualKey(1000, 1000, 10, 10, 'B');
    ASSERT_EQ(IO_AddVirtualKey(0, 0, 100, 100, 'A'), 41);
    Frame({TouchDown(7, 50, 50)});
    EXPECT_EQ(KeyEdges('A'), NOTHING);
    // The down level comes a frame after the press edge, so a second frame is needed to show that
    // it stays clear as well.
    Frame();
    EXPECT_EQ(KeyEdges('A'), NOTHING);
}

TEST_F(VirtualKeyTest, AVirtualKeyAddsToTheRealKeyboardAndNeverClearsIt)
{
    IO_AddVirtualKey(0, 0, 100, 100, 'A');
    Frame({KeyEvent(true, 'A'), TouchDown(7, 50, 50)});
    // Pressed comes from both sources, while down can only come from the real key in this frame:
    // the touch alone would read PRESSED.
    EXPECT_EQ(KeyEdges('A'), (Edges{true, true, false}));
    Frame({TouchUp(7, 50, 50)});
    // The real key is still held: the touch's release edge is added, the level stays.
    EXPECT_EQ(KeyEdges('A'), (Edges{false, true, true}));
}

// Keys outside 0..255 and buttons outside 1..5 (a loaded section may hold any) drive nothing.
TEST_F(VirtualKeyTest, CodesOutsideTheirRangesDriveNothing)
{
    struct Case {
        int key, button;
    };
    // The cases with key 300 or -5 carry the valid button 1: a nonzero key out of range must not
    // fall back to its button. With key 0 the button decides, and 0, 6, -1 and 1000 all miss 1..5.
    const Case cases[] = {{256, 0}, {300, 1}, {-5, 1}, {0x7FFFFFFF, 0}, {0, 0}, {0, 6}, {0, -1}, {0, 1000}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "key " << test.key << ", button " << test.button);
        // Emptying the table puts the next key in slot 0 again, where the button is then written.
        IO_ClearVirtualKeys();
        IO_AddVirtualKey(0, 0, 100, 100, test.key);
        IO_GetVirtualKey(0)->button = test.button;
        // Touch, hold and lift are the frames in which a press edge, a level and a release edge
        // would show. The whole state is checked after each, since a bad code could hit some other
        // row.
        for (const std::vector<Event>& events :
            {std::vector<Event>{TouchDown(7, 50, 50)}, std::vector<Event>{}, std::vector<Event>{TouchUp(7, 50, 50)}}) {
            Frame(events);
            EXPECT_TRUE(NothingDriven());
        }
    }
}

// ---- The saved section ----

class VirtualKeySectionTest : public VirtualKeyTest {
protected:
    // A section of the given tag and table size with `entries` entries of key 'Q' at (1, 2, 3, 4).
    static void WriteSection(IBuffer& buffer, int tag, int size, int entries)
    {
        // The section is a 32-bit tag and a 32-bit table size, then 44 bytes per entry: two 16-bit
        // values and ten 32-bit ones. The size is written as given, so it can disagree with the
        // entries that follow.
        buffer.Write(buffer_s32, RValue(static_cast<double>(tag)));
        buffer.Write(buffer_s32, RValue(static_cast<double>(size)));
        for (int slot = 0; slot < entries; ++slot) {
            buffer.Write(buffer_s16, RValue(static_cast<double>(VIRTUAL_KEY_IN_USE)));
            buffer.Write(buffer_s16, RValue(static_cast<double>(slot)));
            // The right and bottom edges are stored beside the width and height and must agree
            // with them: 1 + 3 = 4 and 2 + 4 = 6.
            for (double value : {1.0, 2.0, 4.0, 6.0, 3.0, 4.0, 0.0, 0.0, double('Q'), 0.0})
                buffer.Write(buffer_s32, RValue(value));
        }
        // Writing leaves the position at the end; the load has to start at the tag.
        buffer.Seek(buffer_seek_start, 0);
    }
};

TEST_F(VirtualKeySectionTest, ASavedTableLoadsBackEntryForEntry)
{
    IO_AddVirtualKey(10, 20, 30, 40, 'A');
    IO_AddVirtualKey(5, 6, 7, 8, 0);
    // These writes give the second entry values that adding alone does not set, so a field dropped
    // by the save or the load shows up in the comparison.
    IO_GetVirtualKey(1)->flags |= VIRTUAL_KEY_SHOWN;
    IO_GetVirtualKey(1)->button = 3;
    IO_GetVirtualKey(1)->reserved[1] = -9;
    // Copies, not pointers, because the table itself is about to be overwritten.
    std::vector<VirtualKey> saved;
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        saved.push_back(*IO_GetVirtualKey(slot));

    IBuffer buffer(16, buffer_grow, 1);
    IO_SaveVirtualKeys(&buffer);
    // The header takes 8 bytes and every slot is written, free ones included, so the size does not
    // depend on how many keys are in use.
    EXPECT_EQ(buffer.usedSize, 8 + VIRTUAL_KEY_COUNT * 44);
    IO_ClearVirtualKeys();
    // A different key in slot 0 makes sure that the load replaces what is there.
    IO_AddVirtualKey(0, 0, 1, 1, 'Z');
    buffer.Seek(buffer_seek_start, 0);
    ASSERT_TRUE(IO_LoadVirtualKeys(&buffer));
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(std::memcmp(IO_GetVirtualKey(slot), &saved[slot], sizeof(VirtualKey)), 0);
    }
}

TEST_F(VirtualKeySectionTest, ASectionThatDoesNotReadWholeChangesNothing)
{
    struct Case {
        const char* name;
        int tag, size, entries;
        int cutBytes;  // taken off the end
    };
    // Two entries make 8 + 88 = 96 bytes; cutting 3 leaves the first entry whole and the second
    // short. A load that stored entries as it read them would already have replaced slot 0. The
    // last case cuts 8 bytes to 6, in the middle of the size.
    const Case cases[] = {
        {"another tag", 853, 128, 128, 0},
        {"a larger table", 852, 129, 129, 0},
        {"a negative table size", 852, -1, 0, 0},
        {"cut inside the last entry", 852, 2, 2, 3},
        {"cut inside the table size", 852, 0, 0, 2},
    };
    IO_AddVirtualKey(10, 20, 30, 40, 'A');
    const VirtualKey before = *IO_GetVirtualKey(0);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        IBuffer buffer(16, buffer_grow, 1);
        WriteSection(buffer, test.tag, test.size, test.entries);
        buffer.Resize(buffer.usedSize - test.cutBytes);
        EXPECT_FALSE(IO_LoadVirtualKeys(&buffer));
        EXPECT_EQ(std::memcmp(IO_GetVirtualKey(0), &before, sizeof(VirtualKey)), 0);
        EXPECT_EQ(IO_GetVirtualKey(1)->flags, 0);
    }
}

TEST_F(VirtualKeySectionTest, ASmallerTableFillsItsSlotsAndFreesTheRest)
{
    // Five used slots against a table of two: slots 0 and 1 are to be replaced, and slot 2 is the
    // first that has to come out free.
    for (int slot = 0; slot < 5; ++slot)
        IO_AddVirtualKey(0, 0, 1, 1, 'A');
    IBuffer buffer(16, buffer_grow, 1);
    WriteSection(buffer, VIRTUAL_KEY_SECTION_TAG, 2, 2);
    ASSERT_TRUE(IO_LoadVirtualKeys(&buffer));
    EXPECT_EQ(IO_GetVirtualKey(1)->key, 'Q');
    EXPECT_EQ(IO_GetVirtualKey(1)->slot, 1);
    EXPECT_EQ(IO_GetVirtualKey(2)->flags, 0);
    // A loaded key responds as an added one does: its rectangle is (1, 2) to (4, 6).
    Frame({MoveEvent(2, 3), TouchDown(7, 2, 3)});
    EXPECT_EQ(KeyEdges('Q'), PRESSED);
}

// ---- The built-ins ----

class VirtualKeyBuiltinTest : public VirtualKeyTest {
protected:
    void SetUp() override
    {
        VirtualKeyTest::SetUp();
        // The list is static and outlives each test, so reports of an earlier test have to go
        // first.
        Reports().clear();
        // The lambda captures nothing and therefore writes to the static list rather than to a
        // member.
        m_previous = Error_SetReporter([](const char* text) { Reports().push_back(text); });
    }
    void TearDown() override
    {
        Error_SetReporter(m_previous);
        VirtualKeyTest::TearDown();
    }

    static RValue Call(void (*builtin)(RValue&, CInstance*, CInstance*, int, RValue*), std::vector<double> numbers)
    {
        // The argument count is taken from the list, so each call passes exactly the numbers
        // written in the test. Both instance pointers are null.
        std::vector<RValue> args(numbers.begin(), numbers.end());
        RValue result;
        builtin(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        return result;
    }

    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

private:
    ErrorReporter m_previous = nullptr;
};

TEST_F(VirtualKeyBuiltinTest, AddShowHideAndDeleteWorkOnTheHandlesSlot)
{
    EXPECT_EQ(Call(F_VirtualKeyAdd, {10, 20, 30, 40, 'A'}).ToReal(), 1.0);
    // The reference stays on slot 0 throughout, so each later check sees what the built-in did to
    // the table itself.
    const VirtualKey& key = *IO_GetVirtualKey(0);
    EXPECT_EQ(key.flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(key.right, 40);
    EXPECT_EQ(key.bottom, 60);
    EXPECT_EQ(key.button, 0);
    Call(F_VirtualKeyShow, {1});
    EXPECT_EQ(key.flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_SHOWN);
    Call(F_VirtualKeyHide, {1});
    EXPECT_EQ(key.flags, VIRTUAL_KEY_IN_USE);
    Call(F_VirtualKeyDelete, {1});
    EXPECT_EQ(key.flags, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VirtualKeyBuiltinTest, AFullTableAnswersMinusOne)
{
    for (int slot = 0; slot < VIRTUAL_KEY_COUNT; ++slot)
        EXPECT_EQ(Call(F_VirtualKeyAdd, {0, 0, 1, 1, 'A'}).ToReal(), slot + 1.0);
    EXPECT_EQ(Call(F_VirtualKeyAdd, {0, 0, 1, 1, 'A'}).ToReal(), -1.0);
    // Handle 64 is slot 63. The next add must reuse that hole and answer the same handle.
    Call(F_VirtualKeyDelete, {64});
    EXPECT_EQ(Call(F_VirtualKeyAdd, {0, 0, 1, 1, 'A'}).ToReal(), 64.0);
}

TEST_F(VirtualKeyBuiltinTest, HandlesOutsideTheTableRaiseAnErrorAndChangeNothing)
{
    Call(F_VirtualKeyAdd, {0, 0, 1, 1, 'A'});
    for (auto builtin : {F_VirtualKeyDelete, F_VirtualKeyShow, F_VirtualKeyHide}) {
        // 0 and -1 would become negative slots, and 129 lies past the end of the table.
        for (double handle : {0.0, -1.0, 129.0}) {
            // Clearing before each call makes the comparison demand exactly one report per call.
            Reports().clear();
            Call(builtin, {handle});
            EXPECT_EQ(Reports(), std::vector<std::string>{"Illegal virtual key handle"});
        }
    }
    EXPECT_EQ(IO_GetVirtualKey(0)->flags, VIRTUAL_KEY_IN_USE);
}

}  // namespace
