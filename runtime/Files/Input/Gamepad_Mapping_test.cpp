// Mapping records: parsing, the database's order and platform, the text form, and the mapped layout.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "Files/Input/Gamepad_Slot.h"

namespace {

// Thirty-two lower-case hex digits. The lookup test asks for the same digits in upper case, so
// finding a mapping there depends on the case being ignored.
constexpr const char* GUID = "03000000aaaa0000bbbb000000000000";

// The result is unregistered and not linked into the database, so GamepadMappings_Clear does not
// reach it; the unique_ptr is its owner and frees it. A record that does not parse gives an empty
// pointer.
std::unique_ptr<GamepadMapping> Parse(const std::string& record)
{
    return std::unique_ptr<GamepadMapping>(GamepadMapping_Parse(record.c_str()));
}

class GamepadMappingTest : public ::testing::Test {
protected:
    void SetUp() override { DS_InitLock(); }
    // The database outlives a test, so records left in it would be found by later lookups.
    void TearDown() override
    {
        GamepadMappings_Clear();
        // The connection events posted here are not for later tests.
        Async_ProcessRequests([](int) {});
    }
    // Two channels are checked apart: Output() gets a message for a bad value inside a record,
    // Debug() one for a record that does not parse at all.
    ConsoleRecorder consoles;
};

// The first comma ends the GUID and the second ends the name. Both may be empty, so ",," parses,
// while "guid,name only" has just one comma and gives null.
TEST_F(GamepadMappingTest, RecordsNeedTwoCommas)
{
    struct Case {
        const char* record;
        bool parses;
    };
    const Case cases[] = {
        {"no commas", false},
        {"guid,name only", false},
        {"guid,name,", true},
        {"guid,name,a:b0", true},
        {",,", true},
    };
    for (const Case& c : cases) {
        const auto mapping = Parse(c.record);
        EXPECT_EQ(mapping != nullptr, c.parses) << c.record;
        // A rejected record has no mapping to look into. A parsed one that names no platform stays
        // at Windows and unregistered.
        if (mapping) {
            EXPECT_FALSE(mapping->registered);
            EXPECT_EQ(mapping->platform, GAMEPAD_PLATFORM_WINDOWS);
        }
    }
    const auto empty = Parse("guid,Pad Name,");
    EXPECT_EQ(empty->guid, "guid");
    EXPECT_EQ(empty->name, "Pad Name");
    for (const GamepadMappingEntry& entry : empty->entries)
        EXPECT_EQ(entry.type, GAMEPAD_ENTRY_NONE);
}

// A sign before the key chooses the entry and also sets the flag: "+leftx:a1" fills entry 17 with
// PLUS. A sign before the value replaces that flag: "+righty:-a1" fills entry 26 with MINUS alone
// (2), not PLUS and MINUS together (3). When a key is given twice the later field stays, so
// "back:b1,back:b9" ends with button 9.
TEST_F(GamepadMappingTest, FieldsParseIntoTheirEntries)
{
    struct Case {
        const char* fields;
        int entry;
        // Members in order: type, index, hat mask, flags. An empty pair of braces expects the
        // defaults, an entry that was never set.
        GamepadMappingEntry expected;
    };
    const Case cases[] = {
        {"a:b3", 0, {GAMEPAD_ENTRY_BUTTON, 3, -1, 0}},
        {"A:b3", 0, {GAMEPAD_ENTRY_BUTTON, 3, -1, 0}},
        {"dpdown:h0.4", 13, {GAMEPAD_ENTRY_HAT, 0, 4, 0}},
        {"leftx:a0", 16, {GAMEPAD_ENTRY_AXIS, 0, -1, 0}},
        {"+leftx:a1", 17, {GAMEPAD_ENTRY_AXIS, 1, -1, GAMEPAD_ENTRY_PLUS}},
        {"-lefty:a1", 21, {GAMEPAD_ENTRY_AXIS, 1, -1, GAMEPAD_ENTRY_MINUS}},
        {"+righty:-a1", 26, {GAMEPAD_ENTRY_AXIS, 1, -1, GAMEPAD_ENTRY_MINUS}},
        {"-leftx:-a0", 18, {GAMEPAD_ENTRY_AXIS, 0, -1, GAMEPAD_ENTRY_MINUS}},
        {"righttrigger:+a5", 7, {GAMEPAD_ENTRY_AXIS, 5, -1, GAMEPAD_ENTRY_PLUS}},
        {"lefty:a12~", 19, {GAMEPAD_ENTRY_AXIS, 12, -1, GAMEPAD_ENTRY_TILDE}},
        {"back:b1,back:b9", 28, {GAMEPAD_ENTRY_BUTTON, 9, -1, 0}},
        // An index as atoi reads it; a hat value cut short has mask 0.
        {"b:a-1", 1, {GAMEPAD_ENTRY_AXIS, -1, -1, 0}},
        {"x:b99999999999", 2, {GAMEPAD_ENTRY_BUTTON, 2147483647, -1, 0}},
        {"y:h", 3, {GAMEPAD_ENTRY_HAT, 0, 0, 0}},
        // Unknown letters, keys and empty values change nothing; a field without ':' ends the fields.
        {"a:z1", 0, {}},
        {"misc1:b15,paddle1:b16,touchpad:b17", 0, {}},
        {"a:", 0, {}},
        {"start,a:b1", 0, {}},
    };
    for (const Case& c : cases) {
        const auto mapping = Parse(std::string(GUID) + ",Pad," + c.fields);
        ASSERT_NE(mapping, nullptr) << c.fields;
        const GamepadMappingEntry& entry = mapping->entries[c.entry];
        EXPECT_EQ(entry.type, c.expected.type) << c.fields;
        EXPECT_EQ(entry.index, c.expected.index) << c.fields;
        EXPECT_EQ(entry.hatMask, c.expected.hatMask) << c.fields;
        EXPECT_EQ(entry.flags, c.expected.flags) << c.fields;
    }
    // The recorder holds the output of the whole loop, so this also shows that unknown keys and
    // empty values pass silently: of all the cases only "z1" writes a message.
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Output()), "Unable to parse gamepad mapping value - z1");
}

// An unknown platform name such as "beos" is no error; the mapping then counts as a Windows one.
TEST_F(GamepadMappingTest, PlatformsAreNamedInAnyCase)
{
    struct Case {
        const char* value;
        int32_t platform;
    };
    const Case cases[] = {{"Windows", 0}, {"Mac OS X", 1}, {"android", 4}, {"LINUX", 6}, {"linux", 6}, {"beos", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Parse(std::string("g,n,platform:") + c.value)->platform, c.platform) << c.value;
}

// Of the four records after the comment, three parse. "Windows one" names no platform and so is
// passed over here; of the two Linux records, "New" comes later in the text and therefore stands
// nearer the head.
TEST_F(GamepadMappingTest, OnlyThisPlatformsNewestMappingIsFound)
{
    const std::string text = std::string("# comment,line,a:b0\r\n") + GUID + ",Old,a:b1,platform:Linux\n\n" + GUID
        + ",Windows one,a:b2\r" + GUID + ",New,a:b3,platform:linux,\nbroken record\n";
    EXPECT_EQ(GamepadMappings_Load(text.c_str(), static_cast<int>(text.size())), 3);
    EXPECT_EQ(ConsoleRecorder::Joined(consoles.Debug()), "Unable to parse mapping string - broken record\n");
    // Differs from the stored GUID only in the case of its letters.
    const std::string upper = "03000000AAAA0000BBBB000000000000";
    const GamepadMapping* found = GamepadMapping_Find(upper.c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "New");
    EXPECT_TRUE(found->registered);
    EXPECT_EQ(GamepadMapping_Find("03000000aaaa0000bbbb000000000001"), nullptr);
    // A null text adds nothing, whatever length is passed with it.
    EXPECT_EQ(GamepadMappings_Load(nullptr, 10), 0);
}

// The fields go in as -leftx, a, dpup, back and come out in entry order 0, 12, 18, 28. The minus
// of "-leftx" stays because it belongs to the entry's key; the one before "a0" is lost.
TEST_F(GamepadMappingTest, TheTextFormPutsThePlatformThirdAndDropsSigns)
{
    const auto mapping = Parse(std::string(GUID) + ",Pad,-leftx:-a0,a:b1,dpup:h0.1,back:b6,platform:Linux");
    EXPECT_EQ(mapping->ToText(), std::string(GUID) + ",Pad,platform:linux,a:b1,dpup:h0.1,-leftx:a0,back:b6,");
    EXPECT_EQ(Parse(",,")->ToText(), ",,platform:Windows,");
}

// The raw controls of one frame and the value of a layout position from them.
struct Raw {
    // The sizes set the limits for the out-of-range cases: with two axes, a2 is the first index
    // past the end.
    std::vector<float> axes{0.0f, 0.0f};
    std::vector<float> buttons{0.0f, 0.0f};
    std::vector<int32_t> hats{0};

    float Value(const GamepadMapping& mapping, int entry) const
    {
        return GamepadMapping_Value(mapping, entry, axes.data(), static_cast<int>(axes.size()), buttons.data(),
            static_cast<int>(buttons.size()), hats.data(), static_cast<int>(hats.size()));
    }
};

// A hat applies when it shares a bit with the mask: hat 6 holds bit 4 and gives 1, hat 1 does not
// and gives 0. A trigger on a whole axis reads 0.5 at rest, the middle of its 0 to 1 range, while
// "+a1" passes its 0.5 through. An entry with an index out of range is skipped, so the other entry
// for that position can still answer.
TEST_F(GamepadMappingTest, LayoutPositionsTakeTheFirstEntryThatApplies)
{
    struct Case {
        const char* fields;
        float axis0, axis1;
        int32_t hat;
        int entry;
        float expected;
    };
    const Case cases[] = {
        {"dpdown:h0.4", 0, 0, 4, 13, 1.0f},
        {"dpdown:h0.4", 0, 0, 6, 13, 1.0f},
        {"dpdown:h0.4", 0, 0, 1, 13, 0.0f},
        // The half axis while its raw axis is 0 or more, the full axis otherwise.
        {"leftx:a0,+leftx:a1", -0.5f, 0.25f, 0, 16, 0.25f},
        {"leftx:a0,+leftx:a1", -0.5f, 0.0f, 0, 16, 0.0f},
        {"leftx:a0,+leftx:a1", -0.5f, -0.75f, 0, 16, -0.5f},
        {"-leftx:-a0", -0.25f, 0, 0, 16, -0.25f},
        {"-leftx:-a0", 0.5f, 0, 0, 16, 0.0f},
        {"-leftx:-a0,leftx:a1", 0.5f, 0.5f, 0, 16, 0.5f},
        {"lefttrigger:a1", 0, 0.0f, 0, 6, 0.5f},
        {"lefttrigger:+a1", 0, 0.5f, 0, 6, 0.5f},
        // Indexes outside the raw arrays name nothing.
        {"a:b-1", 0, 0, 0, 0, 0.0f},
        {"leftx:a-1", 0.5f, 0, 0, 16, 0.0f},
        {"leftx:a2,+leftx:a1", 0.5f, 0.5f, 0, 16, 0.5f},
        {"+leftx:a2,leftx:a0", -0.5f, 0, 0, 16, -0.5f},
        {"dpup:h-1.1", 0, 0, 1, 12, 0.0f},
    };
    for (const Case& c : cases) {
        const auto mapping = Parse(std::string(GUID) + ",Pad," + c.fields);
        Raw raw;
        raw.axes = {c.axis0, c.axis1};
        raw.hats = {c.hat};
        EXPECT_FLOAT_EQ(raw.Value(*mapping, c.entry), c.expected) << c.fields << " " << c.axis0 << " " << c.axis1;
    }
}

// The mapping names raw buttons 1 and 0 and raw axis 1. Fields a-1 and b7 point outside the arrays
// and claim nothing, so button 2 follows at 17 and axes 0 and 2 follow at 4 and 5.
TEST_F(GamepadMappingTest, AMappedPadShowsTheLayoutThenTheUnnamedRawControls)
{
    const auto mapping = Parse(std::string(GUID) + ",Pad,a:b1,back:b0,leftx:a1,b:a-1,x:b7");
    GamepadSlot slot(128, 40);
    const float axes[3] = {0.25f, -0.5f, 0.75f};
    const float buttons[3] = {1.0f, 0.0f, 1.0f};
    const int32_t hats[1] = {0};
    // Also resizes the slot, here from 128 buttons and 40 axes down to 18 and 6.
    GamepadMapping_Apply(*mapping, slot, axes, 3, buttons, 3, hats, 1);
    // The counts read 0 until the slot is connected; connecting leaves the values just applied as
    // they are.
    slot.SetConnected(true);
    EXPECT_EQ(slot.GetButtonCount(), 17 + 1);
    EXPECT_EQ(slot.GetAxisCount(), 4 + 2);
    EXPECT_FLOAT_EQ(slot.GetInputValue(0), 0.0f) << "a is raw button 1";
    EXPECT_FLOAT_EQ(slot.GetInputValue(16), 1.0f) << "back is raw button 0";
    EXPECT_FLOAT_EQ(slot.GetInputValue(17), 1.0f) << "raw button 2, named by nothing";
    EXPECT_FLOAT_EQ(slot.GetAxisValue(0), -0.5f);
    EXPECT_FLOAT_EQ(slot.GetAxisValue(4), 0.25f);
    EXPECT_FLOAT_EQ(slot.GetAxisValue(5), 0.75f);
}

}  // namespace
