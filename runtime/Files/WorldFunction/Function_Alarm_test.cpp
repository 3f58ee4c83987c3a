// Alarm built-ins: alarms 0-11 of the calling instance; other indexes and non-instances have none.

#include "Files/WorldFunction/Function_Alarm.h"

#include <algorithm>
#include <iterator>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Instance/Instance_World_test.h"
#include "Files/Value/Struct.h"

namespace {
using namespace world_test;
using namespace builtin_calls;

class AlarmBuiltinTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(LoadObjects({Object("timer")}));
        // Index 0 is the timer object loaded just above, which has no events of its own.
        m_self = Create(0);
    }

    CInstance* m_self = nullptr;
};

TEST_F(AlarmBuiltinTest, OnlyAlarmsZeroToElevenAreReadAndWritten)
{
    struct Case {
        double index;
        double value;
        double expected;
    };
    // The cases share one instance, so each successful write stays in place for the count at the
    // end. Index 4.7 writes and reads alarm 4.
    const Case cases[] = {
        {0, 30, 30},
        {11, 5, 5},
        {4.7, 9, 9},  // an index is truncated
        {12, 8, -1},
        {-1, 8, -1},
        {-2147483648.0, 8, -1},
    };
    for (const Case& test : cases) {
        // For a refused index the 8 passed here must not come back from the read; -1 must.
        Call(F_Alarm_Set, {RValue(test.index), RValue(test.value)}, m_self, m_self);
        EXPECT_EQ(RealOf(Call(F_Alarm_Get, {RValue(test.index)}, m_self, m_self)), test.expected) << test.index;
    }
    // Alarms the cases did not name are untouched.
    const int untouched = static_cast<int>(std::count(std::begin(m_self->alarm), std::end(m_self->alarm), -1));
    // The accepted cases write alarms 0, 11 and 4, so nine of the twelve must still hold -1.
    EXPECT_EQ(untouched, 9);
    // An index out of range is refused silently.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AlarmBuiltinTest, AStructSelfHasNoAlarms)
{
    RValue structure;
    Struct_Create(&structure);
    // The struct travels as a CInstance pointer, so only its objectKind tells the built-ins that
    // it has no alarm array.
    CInstance* structSelf = Object_AsInstance(structure.pObj);
    Call(F_Alarm_Set, {RValue(0.0), RValue(10.0)}, structSelf, structSelf);
    EXPECT_EQ(RealOf(Call(F_Alarm_Get, {RValue(0.0)}, structSelf, structSelf)), -1.0);
    EXPECT_EQ(RealOf(Call(F_Alarm_Get, {RValue(0.0)}, nullptr, nullptr)), -1.0);
}

}  // namespace
