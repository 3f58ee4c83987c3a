// Rollback inputs: the definition, the packed layout and the struct a script reads.

#include <gtest/gtest.h>

#include "Files/Base/ObjectVariableMap.h"
#include "Files/Input/Input_State.h"
#include "Files/Rollback/Rollback_World_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {
using namespace rollback_test;

// Runs the real input module against its global state: the definition, the current block and the
// device state of IO_State. Both SetUp and TearDown blank the device state, so a key or mouse
// position set by one test cannot show up in the next packed block.
class RollbackInputTest : public RollbackTest {
protected:
    void SetUp() override
    {
        RollbackTest::SetUp();
        IO_State() = InputFrameState{};
    }
    void TearDown() override
    {
        IO_State() = InputFrameState{};
        RollbackTest::TearDown();
    }

    void Define(std::initializer_list<std::pair<const char*, RValue>> entries)
    {
        WZObjectBase* definition = Struct();
        for (const auto& [label, value] : entries)
            definition->AddValue(label, &value, 0);
        RollbackInput_Define(definition);
    }

    // One frame in which the back end delivered these bytes for player 0.
    void Deliver(const std::vector<uint8_t>& bytes)
    {
        // The block must already have the size the bytes have, which is why the tests set the
        // player count before they deliver. ASSERT_EQ leaves only this helper on a mismatch; the
        // calling test goes on with the block unchanged.
        std::vector<uint8_t>& block = RollbackInput_CurrentBlock();
        ASSERT_EQ(block.size(), bytes.size());
        block = bytes;
        RollbackInput_SplitFrame();
    }

    double Member(WZObjectBase* input, const char* name)
    {
        // The expectation, not the -1, is what marks a missing member: -1 is also a proper reading
        // of an axis pushed fully to its low end.
        const RValue* value = input->FindMember(name);
        EXPECT_TRUE(value != nullptr && value->kind != VALUE_UNSET) << name;
        return value != nullptr ? value->val : -1;
    }

    // Field of `bits` at `position`, most significant bit first, bit p in byte p / 8 at p mod 8.
    static void Put(std::vector<uint8_t>& bytes, int position, int bits, uint32_t value)
    {
        // Only sets bits, so the bytes must start at zero. Value 125 in 8 bits at position 0 is
        // 01111101 read from the top, which sets bits 1 to 5 and 7 of byte 0 and gives 0xBE.
        for (int k = 0; k < bits; ++k)
            if ((value >> (bits - 1 - k)) & 1)
                bytes[static_cast<size_t>((position + k) / 8)] |= static_cast<uint8_t>(1 << ((position + k) % 8));
    }
};

TEST_F(RollbackInputTest, TheDefaultTwelveKeysTakeTwoBytesInCodeOrder)
{
    // Twelve keys of one bit each make 12 bits, rounded up to 2 bytes.
    RollbackInput_SetDefaults();
    EXPECT_EQ(RollbackInput_Size(), 2);
    std::vector<std::string> order;
    for (const RollbackInputEntry& entry : RollbackInput_Definition())
        order.push_back(entry.label);
    EXPECT_EQ(order, (std::vector<std::string>{"space", "left", "up", "right", "down", "a", "c", "d", "s", "w", "x", "z"}));

    RollbackInput_SetPlayerCount(1);
    IO_State().keyDown[37] = 1;  // left: bit 1
    IO_State().keyDown[90] = 1;  // z: bit 11
    // Bit 1 falls in byte 0 as 0x02; bit 11 falls in byte 1 at 11 mod 8 = 3, which is 0x08.
    EXPECT_EQ(RollbackInput_PackLocal(), (std::vector<uint8_t>{0x02, 0x08}));
}

TEST_F(RollbackInputTest, KeysUnderOneLabelCombineAndEdgesFollowTheFrames)
{
    Define({{"left", MakeArray({RValue(65.0), RValue(37.0)})}, {"jump", RValue(32.0)}});
    ASSERT_EQ(RollbackInput_Size(), 1);
    RollbackInput_SetPlayerCount(1);
    // Bits in code order: jump (32), left (37), left (65).
    struct Frame {
        uint8_t bits;
        double left, leftPressed, leftReleased;
    };
    // The rows depend on their order, since the edges of each frame come from comparing it with
    // the one before. Edges are taken per key and then combined, so in the second row the label
    // stays held and still reads as both pressed and released.
    const Frame frames[] = {
        {0x04, 1, 1, 0},  // 65 went down
        {0x02, 1, 1, 1},  // 65 up, 37 down: one key of the label went down, one up
        {0x02, 1, 0, 0},  // 37 held
        {0x00, 0, 0, 1},  // 37 up
        {0x00, 0, 0, 0},
    };
    int frameNumber = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frameNumber++);
        Deliver({frame.bits});
        WZObjectBase* input = RollbackInput_GetStruct(0, false);
        EXPECT_EQ(Member(input, "left"), frame.left);
        EXPECT_EQ(Member(input, "left_pressed"), frame.leftPressed);
        EXPECT_EQ(Member(input, "left_released"), frame.leftReleased);
        EXPECT_EQ(Member(input, "jump"), 0);
    }
}

TEST_F(RollbackInputTest, ADuplicateCodeIsReportedAndStillTakesItsBit)
{
    // Both 32s are kept under the one label, and the label with a text value adds no entry, which
    // leaves the two entries expected below.
    Define({{"fire", MakeArray({RValue(32.0), RValue(32.0)})}, {"bad", Text("x")}});
    EXPECT_EQ(RollbackInput_Definition().size(), 2u);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Input definition contains constant 32 twice which is not allowed.",
                             "Input definition with label bad is not a real value or array of reals."}));
    WZObjectBase* empty = Struct();
    RollbackInput_Define(empty);
    EXPECT_EQ(Reports().back(), "Empty input definition.");
    EXPECT_EQ(RollbackInput_Definition().size(), 2u) << "the old definition stays";
}

TEST_F(RollbackInputTest, AnalogueAxisAndMouseFieldsReadBackAsThePartLaysThemOut)
{
    Define({{"trigger", RValue(double{0x8007})}, {"stick", RValue(double{0x8011})}, {"wx", RValue(double{0xA002})},
        {"rx", RValue(double{0xA000})}});
    // 32 + 14 + 8 + 9 bits, in code order: trigger, stick, rx, wx.
    ASSERT_EQ(RollbackInput_Size(), 8);
    RollbackInput_SetPlayerCount(1);
    struct Case {
        uint32_t trigger, stick, roomX, windowX;
        double triggerValue, stickValue, roomXValue, windowXValue;
    };
    // A trigger of 125 reads as 125 / 250 = 0.5, a stick of 375 as 375 / 250 - 1 = 0.5 and a stick
    // of 0 as -1. The room coordinate is signed over its 32 bits, so -40 survives, while the
    // 14-bit window coordinate comes back unsigned. These results are exact in a double, so
    // EXPECT_EQ is enough.
    const Case cases[] = {
        {125, 375, static_cast<uint32_t>(-40), 16379, 0.5, 0.5, -40, 16379},
        {250, 0, 7, 0, 1, -1, 7, 0},
        {0, 250, 0, 3, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(8, 0);
        Put(bytes, 0, 8, c.trigger);
        Put(bytes, 8, 9, c.stick);
        Put(bytes, 17, 32, c.roomX);
        // Starts at 8 + 9 + 32 = 49 and ends at bit 62, leaving one bit of the eight bytes unused.
        Put(bytes, 49, 14, c.windowX);
        Deliver(bytes);
        WZObjectBase* input = RollbackInput_GetStruct(0, false);
        EXPECT_EQ(Member(input, "trigger"), c.triggerValue);
        EXPECT_EQ(Member(input, "stick"), c.stickValue);
        EXPECT_EQ(Member(input, "rx"), c.roomXValue);
        EXPECT_EQ(Member(input, "wx"), c.windowXValue);
    }
}

TEST_F(RollbackInputTest, WindowMouseCoordinatesPackTheirLow14Bits)
{
    Define({{"wx", RValue(double{0xA002})}});
    RollbackInput_SetPlayerCount(1);
    // Cut to 14 bits, -5 becomes 16384 - 5 = 16379.
    IO_State().devices[0].x = -5;
    const std::vector<uint8_t> packed = RollbackInput_PackLocal();
    int32_t position = 0;
    EXPECT_EQ(RollbackInput_ReadField(packed.data(), 0xA002, &position), 16379u);
    EXPECT_EQ(position, 14);
}

TEST_F(RollbackInputTest, APlayerOutsideTheGameReadsAnEmptyStruct)
{
    RollbackInput_SetDefaults();
    RollbackInput_SetPlayerCount(2);
    // With two players the ids are 0 and 1, so 2 is the first one out of range.
    WZObjectBase* input = RollbackInput_GetStruct(2, false);
    EXPECT_EQ(input->variables == nullptr ? 0 : input->variables->Used(), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Input player_id 2 is out of range."});
}

}  // namespace
