// The text form of values: every scalar kind, arrays, cycles, structs and the output buffer.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "Files/Base/Object.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/Property.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/Value/Value.h"
#include "Files/Value/ValueTestArrays_test.h"

namespace {

// Starts without a buffer, so it also relies on AppendText allocating one for values that print
// nothing. The cursor must end on the terminator, which the length comparison checks.
std::string TextOf(const RValue& value)
{
    int capacity = 0;
    char* start = nullptr;
    char* cursor = nullptr;
    RValue::AppendText(&cursor, &start, &capacity, &value);
    std::string text(start);
    EXPECT_EQ(static_cast<size_t>(cursor - start), text.size());
    Mem_Free(start);
    return text;
}

// Sets payload bits and kind directly, for states the constructors do not offer. A payload of 0
// under a string, array or object kind stands for a null pointer.
RValue Raw(uint32_t kind, int64_t payload)
{
    RValue value;
    value.v64 = payload;
    value.kind = kind;
    return value;
}

}  // namespace

using ValueTextTest = ErrorRecorder;

TEST_F(ValueTextTest, ScalarKinds)
{
    struct Case {
        const char* name;
        RValue value;
        const char* text;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    // The rows sit on the borders of the rules. 1.005 is stored slightly below its decimal value
    // and so rounds to 1.00. 2^63 is just outside the 64-bit range and takes the two-decimal form,
    // while -2^63 is inside and prints as an integer. The ref row shows that only the low 32 bits
    // of the payload are printed.
    const Case cases[] = {
        {"integral real", RValue(3.0), "3"},
        {"half", RValue(0.5), "0.50"},
        {"negative fraction", RValue(-2.25), "-2.25"},
        {"rounded fraction", RValue(1.005), "1.00"},
        {"large real", RValue(1e300),
            "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704"
            "443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799"
            "945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160.00"},
        {"two to the 63", RValue(9223372036854775808.0), "9223372036854775808.00"},
        {"minus two to the 63", RValue(-9223372036854775808.0), "-9223372036854775808"},
        {"NaN", RValue(std::nan("")), "NaN"},
        {"infinity", RValue(infinity), "inf"},
        {"minus infinity", RValue(-infinity), "-inf"},
        {"true", RValue(true), "1"},
        {"false", RValue(false), "0"},
        {"bool holding NaN", Raw(VALUE_BOOL, 0x7FF8000000000000LL), "1"},
        {"int32", Raw(VALUE_INT32, -12), "-12"},
        {"int64", Raw(VALUE_INT64, -5), "-5"},
        {"ref", Raw(VALUE_REF, 0x1234500000007LL), "ref 7"},
        {"undefined", Raw(VALUE_UNDEFINED, 0), "undefined"},
        {"null pointer", Raw(VALUE_PTR, 0), "null"},
        {"null object", Raw(VALUE_OBJECT, 0), "null"},
        {"top-level string", MakeString("plain"), "plain"},
        {"string without record", Raw(VALUE_STRING, 0), ""},
        {"vec3", Raw(VALUE_VEC3, 5), ""},
        {"iterator", Raw(VALUE_ITERATOR, 5), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.value), c.text) << c.name;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueTextTest, PointersPrintTheirAddress)
{
    int target = 0;
    RValue pointer = Raw(VALUE_PTR, reinterpret_cast<intptr_t>(&target));
    // The expected text is made with the same format because the spelling of %p depends on the
    // platform.
    char expected[64];
    snprintf(expected, sizeof expected, "%p", static_cast<void*>(&target));
    EXPECT_EQ(TextOf(pointer), expected);
}

TEST_F(ValueTextTest, UnsetReportsAndAddsNothing)
{
    RValue unset;
    // The recording reporter returns, so the array goes on: the comma is already written, the
    // unset element adds nothing, and the closing bracket follows.
    EXPECT_EQ(TextOf(MakeArray({RValue(1.0), unset})), "[ 1, ]");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "STRING argument is unset");
}

TEST_F(ValueTextTest, ArraysQuoteTheirStrings)
{
    EXPECT_EQ(TextOf(MakeArray({RValue(1.0), MakeString("a")})), "[ 1,\"a\" ]");
    EXPECT_EQ(TextOf(MakeArray({MakeArray({RValue(1.0), RValue(2.5)}), Raw(VALUE_UNDEFINED, 0)})),
        "[ [ 1,2.50 ],undefined ]");
    // Opening and closing brackets each bring their own space, hence two in an empty array.
    EXPECT_EQ(TextOf(MakeArray({})), "[  ]");
}

TEST_F(ValueTextTest, AnArrayThatContainsItselfPrintsAWarning)
{
    // The 0 only reserves a slot, which is then overwritten with the array itself. Printing opens
    // the outer bracket, meets the same record as its element and writes the warning there.
    RValue array = MakeArray({RValue(0.0)});
    *Array_ElementPtr(array.pRefArray, 0) = array;
    EXPECT_EQ(TextOf(array), "[ \"Warning: recursive array found\" ]");
    // The next conversion starts afresh.
    EXPECT_EQ(TextOf(MakeArray({RValue(2.0)})), "[ 2 ]");
}

TEST_F(ValueTextTest, TheSameArrayTwiceIsNotACycle)
{
    RValue shared = MakeArray({RValue(1.0)});
    // The first printing takes the array off the path when it ends, so the second one finds it
    // unvisited and prints it in full.
    EXPECT_EQ(TextOf(MakeArray({shared, shared})), "[ [ 1 ],[ 1 ] ]");
}

TEST_F(ValueTextTest, AnArrayWithoutRecordPrintsTheWarning)
{
    // The warning has quotes even at top level, unlike an ordinary string, because it is always
    // written quoted.
    EXPECT_EQ(TextOf(Raw(VALUE_ARRAY, 0)), "\"Warning: recursive array found\"");
}

TEST_F(ValueTextTest, AReportThatUnwindsLeavesNoContainerBehind)
{
    // The throwing reporter replaces the recorder, which is kept so that it can be put back before
    // further conversions.
    ErrorReporter recorder = Error_SetReporter([](const char* text) { throw std::runtime_error(text); });
    RValue unset;
    // The string comes first, so the exception leaves while the array is on the path, nesting is
    // raised and part of the text is written.
    RValue array = MakeArray({MakeString("quoted"), unset});
    int capacity = 0;
    char* start = nullptr;
    char* cursor = nullptr;
    EXPECT_THROW(RValue::AppendText(&cursor, &start, &capacity, &array), std::runtime_error);
    Error_SetReporter(recorder);
    // The partial text still belongs to the caller, since the buffer was grown through its own
    // start pointer.
    Mem_Free(start);

    // Depth and nesting were unwound: a new top-level conversion quotes nothing and sees no cycle.
    EXPECT_EQ(TextOf(MakeString("top")), "top");
    RValue inner = MakeArray({RValue(3.0)});
    EXPECT_EQ(TextOf(inner), "[ 3 ]");
}

TEST_F(ValueTextTest, TheOutputGrowsToTwiceItsCapacityOrTheNeededSize)
{
    int capacity = 4;
    // The buffer has to come from the Mem_ family because AppendText reallocates it.
    char* start = static_cast<char*>(Mem_Alloc(4));
    char* cursor = start;
    RValue text = MakeString("abcdef");
    RValue::AppendText(&cursor, &start, &capacity, &text);
    // Six characters and the terminator need 7 bytes, and doubling 4 gives 8. The second call
    // continues at the cursor and needs 13, so 8 becomes 16. The last needs 12 + 40 + 1 = 53, more
    // than 32, so the exact size is taken.
    EXPECT_EQ(capacity, 8);
    RValue::AppendText(&cursor, &start, &capacity, &text);
    EXPECT_EQ(capacity, 16);
    EXPECT_STREQ(start, "abcdefabcdef");
    EXPECT_EQ(cursor, start + 12);
    RValue longText = MakeString("0123456789012345678901234567890123456789");
    RValue::AppendText(&cursor, &start, &capacity, &longText);
    EXPECT_EQ(capacity, 53);
    Mem_Free(start);
}

// The positions expected here assume an empty set, which finished conversions leave behind. The
// object with the lower address sorts first, so inserting it second pushes the other from 0 to 1.
TEST(VisitedSet, RemovingAtAWrongPositionRemovesNothing)
{
    int objects[3] = {};
    int first = VisitedSet_Insert(&objects[2]);
    int second = VisitedSet_Insert(&objects[0]);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(first, 0);  // the entry at position 0 moved to 1
    testing::internal::CaptureStderr();
    VisitedSet_Remove(0, &objects[2]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "This should not happen\n");
    EXPECT_TRUE(VisitedSet_Contains(&objects[2]));
    VisitedSet_Remove(1, &objects[2]);
    VisitedSet_Remove(0, &objects[0]);
    EXPECT_FALSE(VisitedSet_Contains(&objects[0]));
    EXPECT_FALSE(VisitedSet_Contains(&objects[2]));
}

TEST(VisitedSet, GrowsPastItsFirstTenEntries)
{
    // Inserting from the highest address down puts each new entry at position 0 and shifts the
    // rest, while the capacity passes through 10, 15, 22 and 33 to 49.
    int objects[40] = {};
    for (int index = 39; index >= 0; --index)
        VisitedSet_Insert(&objects[index]);
    for (int index = 0; index < 40; ++index)
        EXPECT_TRUE(VisitedSet_Contains(&objects[index]));
    // Removing in ascending order works with position 0 throughout, because the lowest remaining
    // address is always first.
    for (int index = 0; index < 40; ++index)
        VisitedSet_Remove(0, &objects[index]);
    EXPECT_FALSE(VisitedSet_Contains(&objects[0]));
}

// ---- Structs print through their toString ----

class StructTextTest : public ErrorRecorder {
protected:
    // The base setup runs first. Afterwards object and value refer to the same struct, so a method
    // added through object takes effect when value is printed.
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        value.pObj = object;
        value.kind = VALUE_OBJECT;
    }

    void GiveToString(ScriptRefNative native)
    {
        object->AddObject("toString", Method_CreateNative(native, 0, false), PROPERTY_FLAGS_METHOD);
    }

    WZObjectBase* object = nullptr;
    RValue value;
};

TEST_F(StructTextTest, AStructPrintsItsToStringResultUnquoted)
{
    GiveToString([](RValue& result, CInstance*, CInstance*, int, RValue*) { RValue::SetString(&result, "S"); });
    EXPECT_EQ(TextOf(value), "S");
    // The struct's text stays bare inside the array while the plain string beside it is quoted.
    EXPECT_EQ(TextOf(MakeArray({value, MakeString("t")})), "[ S,\"t\" ]");
}

TEST_F(StructTextTest, AStructWithoutAStringResultOrWithoutToStringAddsNothing)
{
    RValue bare;
    bare.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    bare.kind = VALUE_OBJECT;
    EXPECT_EQ(TextOf(MakeArray({bare})), "[  ]");
    // A numeric result is ignored and not converted to text.
    GiveToString([](RValue& result, CInstance*, CInstance*, int, RValue*) { result = 4.0; });
    EXPECT_EQ(TextOf(value), "");
}

// A toString that prints its own struct meets it in the visited set.
TEST_F(StructTextTest, AStructPrintingItselfPrintsAWarning)
{
    // The inner AppendText runs at depth 1, so the visited set is not emptied and the struct is
    // found in it. The warning lands in the inner buffer, becomes the result string and is
    // appended by the outer call without further quotes.
    GiveToString([](RValue& result, CInstance* self, CInstance*, int, RValue*) {
        RValue me;
        me.pObj = reinterpret_cast<WZObjectBase*>(self);
        me.kind = VALUE_OBJECT;
        int capacity = 0;
        char* start = nullptr;
        char* cursor = nullptr;
        RValue::AppendText(&cursor, &start, &capacity, &me);
        // The result has to be set before the buffer is freed, because start is its source.
        RValue::SetString(&result, start);
        Mem_Free(start);
    });
    EXPECT_EQ(TextOf(value), "\"Warning: recursive struct found\"");
}
