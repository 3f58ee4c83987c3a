// Conversions, kind names and hashes of every kind, with the texts they report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Files/Base/Object.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

namespace {

// The double parameter widens an int argument first, so Real(1) is a real.
RValue Real(double number) { return RValue(number); }

// Builds a string with a real record through InitString, in contrast to NullString, which has
// none.
RValue Text(const char* text)
{
    RValue value;
    RValue::InitString(&value, text);
    return value;
}

// A value of any kind with a raw 64-bit payload; never an owning kind with a live payload.
RValue Raw(uint32_t kind, int64_t payload)
{
    RValue value;
    // Payload and kind are written straight into the fields, so no record is created or counted.
    // Payload 0 with an array or string kind therefore stands for a null record.
    value.v64 = payload;
    value.kind = kind;
    return value;
}

// A plain function so the table can name it directly as a maker. Its missing record makes
// StringText return null, which is how the conversions reach their quiet 0 or false.
RValue NullString() { return Raw(VALUE_STRING, 0); }

// Selects what a table row runs. A new entry also needs a case in Apply; without one the row falls
// through to the empty text and is compared with that.
enum class Operation { ToReal, ToInt32, ToInt64, ToBool, ToPtr, KindName, Hash };

// Renders each result as text, so one table can check doubles, integers, bools and names with a
// single string comparison.
std::string Apply(Operation operation, const RValue& value)
{
    // Used by the real conversion alone; "%.17g" needs at most 24 characters for a double, plus
    // the terminator.
    char text[64];
    switch (operation) {
    case Operation::ToReal:
        // Seventeen significant digits tell any two different doubles apart, while simple values
        // stay short: 2.5 prints as "2.5" and 2^40 as "1099511627776".
        snprintf(text, sizeof text, "%.17g", value.ToReal());
        return text;
    case Operation::ToInt32:
        return std::to_string(value.ToInt32());
    case Operation::ToInt64:
        return std::to_string(value.ToInt64());
    case Operation::ToBool:
        return value.ToBool() ? "true" : "false";
    case Operation::ToPtr:
        return std::to_string(value.ToPtr());
    case Operation::KindName:
        return RValue::KindName(&value);
    case Operation::Hash:
        // The hash is unsigned, so large ones print as positive numbers, such as 3403398717 for
        // "abc".
        return std::to_string(value.Hash());
    }
    // Not reached for the listed operations; it gives the function a result on the path after the
    // switch.
    return "";
}

// One row of the table. It holds a function that makes the value, not the value itself, so nothing
// is built until the test runs and no string record lives in static data.
struct ConversionCase {
    // Printed when a check fails, since all rows share the same assertions.
    const char* name;
    // Lambdas used here must not capture, because only those convert to a plain function pointer.
    RValue (*make)();
    Operation operation;
    // Must match the text from Apply character for character, so a real result of 1 is written
    // "1", not "1.0".
    const char* result;
    // The complete message, compared exactly; a row that sets it also demands that this is the
    // only report.
    const char* report;  // null: nothing reported
};

constexpr double INF = std::numeric_limits<double>::infinity();
// NaN is unequal to everything, itself included, so rows using it check the converted result and
// never the input.
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// Some expected reports contain kind numbers, such as 12 for null, 4 for vec3 and 14 for iterator,
// so renumbering the kinds changes these rows. Integer rows pick payloads with bits above the low
// half: 0x100000005 must give 5 as int32, and 0xFFFFFFFF held as int32 must give -1 as int64.
// Objects are left to their own test because they need a live allocation.
const ConversionCase conversionCases[] = {
    // Reals
    {"real to real", [] { return Real(2.5); }, Operation::ToReal, "2.5", nullptr},
    {"bool to real", [] { return RValue(true); }, Operation::ToReal, "1", nullptr},
    {"ref text to real", [] { return Text("ref 42"); }, Operation::ToReal, "42", nullptr},
    {"number prefix to real", [] { return Text("  7.5xyz"); }, Operation::ToReal, "7.5", nullptr},
    {"letters to real", [] { return Text("abc"); }, Operation::ToReal, "0",
        "unable to convert string \"abc\" to number"},
    {"null string to real", NullString, Operation::ToReal, "0", nullptr},
    {"int32 to real", [] { return Raw(VALUE_INT32, -3); }, Operation::ToReal, "-3", nullptr},
    {"ref to real", [] { return Raw(VALUE_REF, 7); }, Operation::ToReal, "7", nullptr},
    {"int64 to real", [] { return Raw(VALUE_INT64, 1LL << 40); }, Operation::ToReal, "1099511627776", nullptr},
    {"ptr to real", [] { return Raw(VALUE_PTR, 16); }, Operation::ToReal, "0", "REAL argument incorrect type ptr"},
    {"undefined to real", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::ToReal, "0",
        "REAL argument incorrect type undefined"},
    {"array to real", [] { return Raw(VALUE_ARRAY, 0); }, Operation::ToReal, "0", "REAL argument incorrect type array"},
    {"null to real", [] { return Raw(VALUE_NULL, 0); }, Operation::ToReal, "0", "REAL argument incorrect type null"},
    {"unset to real", [] { return RValue(); }, Operation::ToReal, "0", "REAL argument is unset"},
    // Int32
    {"3e9 to int32", [] { return Real(3e9); }, Operation::ToInt32, "-2147483648", nullptr},
    {"-2.7 to int32", [] { return Real(-2.7); }, Operation::ToInt32, "-2", nullptr},
    {"NaN to int32", [] { return Real(NAN_VALUE); }, Operation::ToInt32, "-2147483648", nullptr},
    {"2147483647.9 to int32", [] { return Real(2147483647.9); }, Operation::ToInt32, "2147483647", nullptr},
    {"-2147483648.9 to int32", [] { return Real(-2147483648.9); }, Operation::ToInt32, "-2147483648", nullptr},
    {"-infinity to int32", [] { return Real(-INFINITY); }, Operation::ToInt32, "-2147483648", nullptr},
    {"number text to int32", [] { return Text("42abc"); }, Operation::ToInt32, "42", nullptr},
    {"letters to int32", [] { return Text("abc"); }, Operation::ToInt32, "0",
        "unable to convert string \"abc\" to integer"},
    {"null string to int32", NullString, Operation::ToInt32, "0", nullptr},
    {"int64 to int32", [] { return Raw(VALUE_INT64, 0x100000005LL); }, Operation::ToInt32, "5", nullptr},
    {"ptr to int32", [] { return Raw(VALUE_PTR, 0x7FFFFFFF00000009LL); }, Operation::ToInt32, "9", nullptr},
    {"undefined to int32", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::ToInt32, "0",
        "I32 argument is undefined"},
    {"array to int32", [] { return Raw(VALUE_ARRAY, 0); }, Operation::ToInt32, "0", "I32 argument is array"},
    {"unset to int32", [] { return RValue(); }, Operation::ToInt32, "0", "I32 argument is unset"},
    {"null to int32", [] { return Raw(VALUE_NULL, 0); }, Operation::ToInt32, "0", "I32 argument incorrect type 12"},
    // Int64
    {"+inf to int64", [] { return Real(INF); }, Operation::ToInt64, "9223372036854775807", nullptr},
    {"-inf to int64", [] { return Real(-INF); }, Operation::ToInt64, "-9223372036854775808", nullptr},
    {"NaN to int64", [] { return Real(NAN_VALUE); }, Operation::ToInt64, "0", nullptr},
    {"1e30 to int64", [] { return Real(1e30); }, Operation::ToInt64, "-9223372036854775808", nullptr},
    {"-2.9 to int64", [] { return Real(-2.9); }, Operation::ToInt64, "-2", nullptr},
    {"text to int64", [] { return Text("9223372036854775807"); }, Operation::ToInt64, "9223372036854775807", nullptr},
    {"letters to int64", [] { return Text("x"); }, Operation::ToInt64, "0", "unable to convert string \"x\" to int64"},
    {"int32 to int64", [] { return Raw(VALUE_INT32, 0xFFFFFFFFLL); }, Operation::ToInt64, "-1", nullptr},
    {"ptr to int64", [] { return Raw(VALUE_PTR, 1LL << 40); }, Operation::ToInt64, "1099511627776", nullptr},
    {"undefined to int64", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::ToInt64, "0",
        "I64 argument is undefined"},
    {"array to int64", [] { return Raw(VALUE_ARRAY, 0); }, Operation::ToInt64, "0", "INT64 argument is array"},
    {"unset to int64", [] { return RValue(); }, Operation::ToInt64, "0", "I64 argument is unset"},
    {"vec3 to int64", [] { return Raw(VALUE_VEC3, 0); }, Operation::ToInt64, "0", "I64 argument incorrect type 4"},
    // Bool
    {"TRUE to bool", [] { return Text("TRUE"); }, Operation::ToBool, "true", nullptr},
    {"0.6 text to bool", [] { return Text("0.6"); }, Operation::ToBool, "true", nullptr},
    {"0.5 text to bool", [] { return Text("0.5"); }, Operation::ToBool, "false", nullptr},
    {"yes to bool", [] { return Text("yes"); }, Operation::ToBool, "false", "unable to convert string \"yes\" to bool"},
    {"null string to bool", NullString, Operation::ToBool, "false", nullptr},
    {"undefined to bool", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::ToBool, "false", nullptr},
    {"0.51 to bool", [] { return Real(0.51); }, Operation::ToBool, "true", nullptr},
    {"NaN to bool", [] { return Real(NAN_VALUE); }, Operation::ToBool, "false", nullptr},
    {"int32 1 to bool", [] { return Raw(VALUE_INT32, 1); }, Operation::ToBool, "true", nullptr},
    {"int64 0 to bool", [] { return Raw(VALUE_INT64, 0); }, Operation::ToBool, "false", nullptr},
    {"ptr to bool", [] { return Raw(VALUE_PTR, 8); }, Operation::ToBool, "true", nullptr},
    {"array to bool", [] { return Raw(VALUE_ARRAY, 0); }, Operation::ToBool, "false", "bool argument is array"},
    {"unset to bool", [] { return RValue(); }, Operation::ToBool, "false", "bool argument is unset"},
    {"iterator to bool", [] { return Raw(VALUE_ITERATOR, 0); }, Operation::ToBool, "false",
        "bool argument incorrect type 14"},
    // Pointers
    {"real to ptr", [] { return Real(3.9); }, Operation::ToPtr, "3", nullptr},
    {"hex text to ptr", [] { return Text("ff"); }, Operation::ToPtr, "255", nullptr},
    {"int32 to ptr", [] { return Raw(VALUE_INT32, 0xFFFFFFFFLL); }, Operation::ToPtr, "-1", nullptr},
    {"array to ptr", [] { return Raw(VALUE_ARRAY, 0); }, Operation::ToPtr, "0", nullptr},
    {"undefined to ptr", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::ToPtr, "0", "PTR argument is undefined"},
    {"unset to ptr", [] { return RValue(); }, Operation::ToPtr, "0", "PTR argument is unset"},
    {"null to ptr", [] { return Raw(VALUE_NULL, 0); }, Operation::ToPtr, "0", "PTR argument incorrect type 12"},
    // Kind names
    {"kind 0", [] { return Real(1); }, Operation::KindName, "number", nullptr},
    {"kind 13", [] { return RValue(false); }, Operation::KindName, "bool", nullptr},
    {"kind 14", [] { return Raw(VALUE_ITERATOR, 0); }, Operation::KindName, "iterator", nullptr},
    {"kind 15", [] { return Raw(VALUE_REF, 0); }, Operation::KindName, "ref", nullptr},
    {"kind 99", [] { return Raw(99, 0); }, Operation::KindName, "unknown", nullptr},
    {"kind bits above 24", [] { return Raw(0x01000007, 0); }, Operation::KindName, "int32", nullptr},
    {"null object", [] { return Raw(VALUE_OBJECT, 0); }, Operation::KindName, "struct", nullptr},
    // Hashes
    {"hash of undefined", [] { return Raw(VALUE_UNDEFINED, 0); }, Operation::Hash, "1", nullptr},
    {"hash of 3.7", [] { return Real(3.7); }, Operation::Hash, "3", nullptr},
    {"hash of abc", [] { return Text("abc"); }, Operation::Hash, "3403398717", nullptr},
    {"hash of a null string", NullString, Operation::Hash, "0", nullptr},
    {"hash of a null array", [] { return Raw(VALUE_ARRAY, 0); }, Operation::Hash, "0", nullptr},
    {"hash of int64", [] { return Raw(VALUE_INT64, 0x500000009LL); }, Operation::Hash, "9", nullptr},
    {"hash of unset", [] { return Raw(VALUE_UNSET, 0x700000004LL); }, Operation::Hash, "4", "HASH argument is unset"},
};

}  // namespace

using ValueConversionTest = ErrorRecorder;

// Runs the whole table in one test, checking for each row both the result and whether anything was
// reported.
TEST_F(ValueConversionTest, EveryKindConvertsOrReports)
{
    for (const ConversionCase& c : conversionCases) {
        // The recorder is shared by all rows, so a report left by an earlier row would break the
        // count for this one.
        Reports().clear();
        // Made after the clearing, so a report raised while building the value is counted against
        // its own row.
        RValue value = c.make();
        // EXPECT lets the loop go on after a mismatch, and the name shows which row failed.
        EXPECT_EQ(Apply(c.operation, value), c.result) << c.name;
        if (c.report == nullptr) {
            // The streamed message is evaluated only when the check fails, and then there is at
            // least one report, so front() is never called on an empty list.
            EXPECT_TRUE(Reports().empty()) << c.name << ": " << Reports().front();
        } else {
            // ASSERT, not EXPECT, because the next line reads element 0. A wrong count ends the
            // test and leaves the later rows unrun.
            ASSERT_EQ(Reports().size(), 1u) << c.name;
            EXPECT_EQ(Reports()[0], c.report) << c.name;
        }
    }
}

// Covers the cast operators, which the table does not use because Apply calls the named
// conversions.
TEST_F(ValueConversionTest, ConversionOperatorsForwardToTheConversions)
{
    RValue text = Text("12");
    // 1.5 is exact in binary, so comparing with == is reliable.
    EXPECT_EQ(static_cast<double>(RValue(1.5)), 1.5);
    EXPECT_EQ(static_cast<double>(text), 12.0);
    EXPECT_EQ(static_cast<int32_t>(text), 12);
    EXPECT_EQ(static_cast<int64_t>(text), 12);
    // The text parses as 12, which counts as true; it need not spell out "true".
    EXPECT_TRUE(static_cast<bool>(text));
    // Every cast above parsed a valid number, so even one report means a conversion took the wrong
    // path.
    EXPECT_TRUE(Reports().empty());
}

// An optimising build sees these operands and may fold the conversion: the folded result must be the
// one the conversion gives at run time.
TEST_F(ValueConversionTest, RealsOutOfRangeGiveTheLowestInt32WhetherKnownOrNot)
{
    // A literal operand lets the compiler work out the result itself. 3e9 lies above INT32_MAX yet
    // is expected at the bottom of the range: the conversion does not clamp to the nearest limit.
    EXPECT_EQ(Real_ToInt32(3e9), INT32_MIN);
    EXPECT_EQ(Real_ToInt32(-3e9), INT32_MIN);
    EXPECT_EQ(RValue(3e9).ToInt32(), INT32_MIN);
    // 2147483648.0 is 2^31, the smallest real too large for an int32, so it pins the upper edge.
    EXPECT_EQ(static_cast<int32_t>(RValue(2147483648.0)), INT32_MIN);
    EXPECT_EQ(Real_ToInt32(std::numeric_limits<double>::infinity()), INT32_MIN);
    // Truncation comes before the range matters: 2147483647.9 drops to 2147483647, which still
    // fits. A check that refused everything above INT32_MAX would fail here.
    EXPECT_EQ(Real_ToInt32(2147483647.9), INT32_MAX);
    // Truncates to -2147483648, which fits, so here the lowest value is the true result and not
    // the out-of-range answer.
    EXPECT_EQ(Real_ToInt32(-2147483648.9), INT32_MIN);
    // A volatile has to be read at run time, which keeps the compiler from folding the conversion.
    volatile double unknown = 3e9;
    EXPECT_EQ(Real_ToInt32(unknown), INT32_MIN);
    // An ordinary value on the run-time path: truncation toward zero gives -7, where rounding down
    // would give -8.
    unknown = -7.9;
    EXPECT_EQ(Real_ToInt32(unknown), -7);
}

// Objects: structs have no valueOf that could run yet, so they convert as NaN.
TEST_F(ValueConversionTest, ObjectsConvertThroughToNumberAndNameTheirKind)
{
    RValue structValue;
    // The object pointer goes in before the kind, so the value is not marked as an object until it
    // has one.
    structValue.pObj = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    structValue.kind = VALUE_OBJECT;
    RValue methodValue;
    // A second sort of object, needed to show that KindName looks inside the object and not just
    // at the kind.
    methodValue.pObj = new CScriptRef(0, VALUE_UNSET);
    methodValue.kind = VALUE_OBJECT;

    EXPECT_STREQ(RValue::KindName(&structValue), "struct");
    // Both values carry the same VALUE_OBJECT kind, so the different names have to come from the
    // objects themselves.
    EXPECT_STREQ(RValue::KindName(&methodValue), "method");
    EXPECT_TRUE(std::isnan(structValue.ToReal()));
    // The NaN from ToNumber passes through the real-to-integer rules, which differ by width:
    // INT32_MIN here and 0 for int64 on the next line.
    EXPECT_EQ(structValue.ToInt32(), INT32_MIN);
    EXPECT_EQ(structValue.ToInt64(), 0);
    // ToBool tests the pointer and does not ask for a number; going through NaN would give false.
    EXPECT_TRUE(structValue.ToBool());
    // The pointer and v64 share the payload, so ToPtr returns the object's address unchanged.
    EXPECT_EQ(structValue.ToPtr(), reinterpret_cast<int64_t>(structValue.pObj));
    // Becoming NaN is a successful conversion, unlike the undefined left by a failed one, so
    // nothing is reported.
    EXPECT_TRUE(Reports().empty());
}
