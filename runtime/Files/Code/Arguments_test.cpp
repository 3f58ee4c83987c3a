/*
 * Checks the argument getters by table: each getter is wrapped as a Getter that returns its result
 * as text, so one loop can run all of them over values of many kinds. ReadSecond places the value
 * at index 1 and calls the getter, and the recorded error reports are then compared. One table
 * covers rejected values, with message and fallback, and others cover accepted values and digit
 * strings. Separate tests look at what text results cannot show: pointer identity, the wrapping of
 * function indexes and the debug output.
 */
#include "Files/Code/Arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// Each getter's result as text, so one table holds every getter.
struct Getter {
    const char* name;
    // Returns a std::string, so text borrowed from an argument is copied before the argument goes
    // away.
    std::string (*read)(RValue* args, int index);
};

template <typename Number>
std::string NumberText(Number number)
{
    std::ostringstream text;
    // 17 digits tell any two doubles apart. 0.1f prints as 0.10000000149011612 and the double 0.1
    // as 0.10000000000000001, so a getter that skipped the narrowing to float would be noticed.
    text.precision(17);
    text << number;
    return text.str();
}

// Addresses differ from run to run, so only null or not null is compared.
std::string PointerText(const void* pointer) { return pointer == nullptr ? "null" : "pointer"; }

const Getter kWZGB{"WZGB", [](RValue* a, int i) { return std::string(WZGB(a, i) ? "true" : "false"); }};
const Getter kWZGF{"WZGF", [](RValue* a, int i) { return NumberText(WZGF(a, i)); }};
const Getter kWZGR{"WZGR", [](RValue* a, int i) { return NumberText(WZGR(a, i)); }};
const Getter kWZGI32{"WZGI32", [](RValue* a, int i) { return NumberText(WZGI32(a, i)); }};
const Getter kWZGU32{"WZGU32", [](RValue* a, int i) { return NumberText(WZGU32(a, i)); }};
const Getter kWZGS{"WZGS", [](RValue* a, int i) { return std::string(WZGS(a, i)); }};
const Getter kInt64{"Arg_GetInt64", [](RValue* a, int i) { return NumberText(Arg_GetInt64(a, i)); }};
const Getter kPtrOrNumber{"Arg_GetPtrOrNumber", [](RValue* a, int i) { return NumberText(Arg_GetPtrOrNumber(a, i)); }};
const Getter kPtr{"Arg_GetPtr", [](RValue* a, int i) { return PointerText(Arg_GetPtr(a, i)); }};
const Getter kStruct{"Arg_GetStruct", [](RValue* a, int i) { return PointerText(Arg_GetStruct(a, i)); }};
const Getter kArray{"Arg_GetArray", [](RValue* a, int i) { return PointerText(Arg_GetArray(a, i, false)); }};
// The same getter with mustBeMutable set. The name differs so that a failure trace tells the two
// apart.
const Getter kMutableArray{
    "Arg_GetArray(mutable)", [](RValue* a, int i) { return PointerText(Arg_GetArray(a, i, true)); }};
const Getter kMethod{
    "Arg_GetMethod", [](RValue* a, int i) { return PointerText(Arg_GetMethod(a, i, nullptr, nullptr)); }};

// An ordinary new array with the flag set by hand. kArray has to accept it and kMutableArray to
// refuse it.
RValue ImmutableArray()
{
    RValue value = NewArray();
    value.pRefArray->flags |= ARRAY_FLAG_IMMUTABLE;
    return value;
}

// The `method` built-in as far as these tests need it: a method object for the index.
int s_methodCalls = 0;
// Stands in for the built-in that wrapping a function index calls. It checks the two arguments,
// undefined and then the index as a real, and stores the index in the method so that a test can
// read it back.
void FakeMethodBuiltin(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ++s_methodCalls;
    ASSERT_EQ(argc, 2);
    EXPECT_EQ(args[0].Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(args[1].Kind(), VALUE_REAL);
    RValue_MakeScriptRef(&result)->heldValue = args[1];
}

// Gives every test a known built-in name, since each message begins with it, and restores the
// previous one afterwards.
class ArgumentsTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        m_previousName = g_CurrentBuiltinName;
        g_CurrentBuiltinName = "test_builtin";
    }
    void TearDown() override
    {
        g_CurrentBuiltinName = m_previousName;
        // Drops the `method` built-in that one test registers, so the function table starts empty
        // for the next and its index is 0 again.
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    // Reads the value as argument 1 (the second), so both numbering conventions show.
    static std::string ReadSecond(const Getter& getter, const RValue& value)
    {
        RValue args[2];
        // A valid number in the first slot: a getter that read the wrong index would raise no
        // report for most wrong kinds, and the test would fail.
        args[0] = 0.0;
        args[1] = value;
        return getter.read(args, 1);
    }

private:
    const char* m_previousName = nullptr;
};

// The tables hold both numbering conventions for the same slot: "argument 2" in the incorrect type
// messages and "argument 1" in those with " :: ".
TEST_F(ArgumentsTest, EachGetterReportsAWrongKindWithItsTextAndGivesItsFallback)
{
    struct Case {
        const Getter& getter;
        RValue value;
        const char* message;
        const char* fallback;
    };
    // Among the less obvious rows, "-5" is refused by WZGR though WZGF takes it, " 1" fails on its
    // leading space, and a boolean is a number to WZGR but not to Arg_GetPtrOrNumber.
    const Case cases[] = {
        {kWZGB, Text("yes"), "test_builtin argument 2 incorrect type (string) expecting a Boolean (WZGB)", "false"},
        {kWZGB, NewArray(), "test_builtin argument 2 incorrect type (array) expecting a Boolean (WZGB)", "false"},
        {kWZGB, OfKind(VALUE_NULL), "test_builtin argument 2 incorrect type (null) expecting a Boolean (WZGB)",
            "false"},
        {kWZGF, Pointer(&s_methodCalls), "test_builtin argument 2 incorrect type (ptr) expecting a Number (WZGF)", "0"},
        {kWZGF, Text("abc"), "test_builtin argument 2 incorrect type (string) expecting a Number (WZGF)", "0"},
        {kWZGF, Undefined(), "test_builtin argument 2 incorrect type (undefined) expecting a Number (WZGF)", "0"},
        {kWZGR, Text("-5"), "test_builtin argument 2 incorrect type (string) expecting a Number (WZGR)", "0"},
        {kWZGR, NewArray(), "test_builtin argument 2 incorrect type (array) expecting a Number (WZGR)", "0"},
        {kWZGI32, Pointer(&s_methodCalls), "test_builtin argument 2 incorrect type (ptr) expecting a Number (WZGI32)",
            "0"},
        {kWZGI32, Text(" 1"), "test_builtin argument 2 incorrect type (string) expecting a Number (WZGI32)", "0"},
        {kWZGI32, MissingText(), "test_builtin argument 2 incorrect type (string) expecting a Number (WZGI32)", "0"},
        {kWZGU32, Undefined(), "test_builtin argument 2 incorrect type (undefined) expecting a Number (WZGU32)", "0"},
        {kInt64, Pointer(&s_methodCalls), "test_builtin argument 2 incorrect type (ptr) expecting a Number", "0"},
        {kInt64, Text("-1"), "test_builtin argument 2 incorrect type (string) expecting a Number", "0"},
        {kPtrOrNumber, BoolHolding(1.0), "test_builtin argument 2 incorrect type (bool) expecting a Number or Pointer",
            "-1"},
        {kPtrOrNumber, Text("1"), "test_builtin argument 2 incorrect type (string) expecting a Number or Pointer",
            "-1"},
        {kPtrOrNumber, OfKind(VALUE_OBJECT),
            "test_builtin argument 2 incorrect type (struct) expecting a Number or Pointer", "-1"},
        {kPtr, RValue(1.0), "test_builtin argument 2 incorrect type (number) expecting a Pointer", "null"},
        {kPtr, Int64(5), "test_builtin argument 2 incorrect type (int64) expecting a Pointer", "null"},
        {kWZGS, Pointer(&s_methodCalls), "test_builtin argument 2 incorrect type (ptr) expecting a String (WZGS)", ""},
        {kWZGS, OfKind(VALUE_NULL), "test_builtin argument 2 incorrect type (null) expecting a String (WZGS)", ""},
        {kStruct, RValue(1.0), "test_builtin argument 2 incorrect type (number) needs to be a struct", "null"},
        {kStruct, OfKind(VALUE_OBJECT), "test_builtin argument 2 incorrect type (struct) needs to be a struct", "null"},
        {kArray, RValue(1.0), "test_builtin :: argument 1 is not an array", "null"},
        {kMutableArray, ImmutableArray(), "test_builtin :: argument 1 cannot be an immutable array", "null"},
        {kMethod, Text("f"), "test_builtin :: argument 1 is neither a method or a function", "null"},
        {kMethod, RValue(-1.0), "test_builtin :: argument 1 is neither a method or a function", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter.name) + ": " + c.message);
        // The cases share one recorder, so it is emptied before each of them.
        Reports().clear();
        EXPECT_EQ(ReadSecond(c.getter, c.value), c.fallback);
        // An ASSERT, because the next line reads the first report and must not run when there is
        // none.
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0], c.message);
    }
}

TEST_F(ArgumentsTest, AcceptedKindsConvertWithoutAReport)
{
    // Used twice below: WZGI32 turns it into 0, the low half of INT64_MIN, while a boolean holding
    // it is true because it is not equal to 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const Getter& getter;
        RValue value;
        std::string expected;
    };
    // Narrowing keeps the low 32 bits: 3e9 - 4294967296 = -1294967296, and 0x100000005 leaves 5.
    // WZGU32 takes -1.0 through a 32-bit integer to 4294967295, and 4294967295.0 through a 64-bit
    // one unchanged. WZGB compares reals strictly with 0.5, so 0.5 itself is false. The pointer
    // 0x1234 is 4660 as a number.
    const Case cases[] = {
        {kWZGI32, RValue(3e9), "-1294967296"},
        {kWZGI32, RValue(-2.7), "-2"},
        {kWZGI32, Int64(0x100000005), "5"},
        {kWZGI32, Ref(-7), "-7"},
        {kWZGI32, RValue(nan), "0"},
        {kWZGU32, RValue(-1.0), "4294967295"},
        {kWZGU32, RValue(4294967295.0), "4294967295"},
        {kWZGU32, Int64(-1), "4294967295"},
        {kInt64, RValue(-1e18), "-1000000000000000000"},
        {kInt64, Int32(-3), "-3"},
        {kWZGR, Int64(1LL << 40), "1099511627776"},
        {kWZGR, BoolHolding(1.0), "1"},
        {kWZGF, RValue(0.1), NumberText(0.1f)},
        {kWZGB, RValue(0.6), "true"},
        {kWZGB, RValue(0.5), "false"},
        {kWZGB, BoolHolding(nan), "true"},
        {kWZGB, Int32(0), "false"},
        {kWZGB, Int64(2), "true"},
        {kWZGB, Pointer(nullptr), "false"},
        {kWZGB, Undefined(), "false"},
        {kPtrOrNumber, RValue(-2.9), "-2"},
        {kPtrOrNumber, Int32(-1), "-1"},
        {kPtrOrNumber, Pointer(reinterpret_cast<void*>(0x1234)), "4660"},
        {kPtr, Pointer(&s_methodCalls), "pointer"},
        {kArray, NewArray(), "pointer"},
        {kArray, ImmutableArray(), "pointer"},
        {kWZGS, RValue(3.0), "3"},
        {kWZGS, MissingText(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter.name) + " -> " + c.expected);
        Reports().clear();
        EXPECT_EQ(ReadSecond(c.getter, c.value), c.expected);
        // The report is read only when the expectation fails, and then there is at least one.
        EXPECT_TRUE(Reports().empty()) << Reports()[0];
    }
}

// Text that passes the digit rule must reach JS_ToNumber and come back through the same getter
// without a report.
TEST_F(ArgumentsTest, DigitStringsConvertThroughToNumber)
{
    struct Case {
        const Getter& getter;
        const char* text;
        const char* expected;
    };
    // The negative text is given to WZGF alone, since the others refuse a sign. 123456789012 does
    // not fit in 32 bits, so Arg_GetInt64 must not narrow it on the way.
    const Case cases[] = {
        {kWZGR, "12", "12"},
        {kWZGF, "-5", "-5"},
        {kWZGI32, "42", "42"},
        {kWZGU32, "7", "7"},
        {kInt64, "123456789012", "123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter.name) + "(\"" + c.text + "\")");
        Reports().clear();
        EXPECT_EQ(ReadSecond(c.getter, Text(c.text)), c.expected);
        EXPECT_TRUE(Reports().empty()) << Reports()[0];
    }
}

TEST_F(ArgumentsTest, WZGSGivesAStringItsOwnTextAndOtherKindsAScratchCopy)
{
    RValue args[2] = {Text("hello"), RValue(3.0)};
    // Compares addresses, not contents: a string argument is handed out without copying.
    EXPECT_EQ(WZGS(args, 0), args[0].pRefString->text);
    const char* number = WZGS(args, 1);
    EXPECT_STREQ(number, "3");
    // Each call makes a fresh copy, so the earlier pointer still holds its text and the two
    // differ.
    EXPECT_NE(number, WZGS(args, 1));
}

// Uses one object and changes only its objectKind, so the two outcomes can differ for no other
// reason.
TEST_F(ArgumentsTest, StructGetterTakesStructsAndRefusesInstances)
{
    RValue args[1];
    WZObjectBase* object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    args[0].pObj = object;
    args[0].kind = VALUE_OBJECT;
    EXPECT_EQ(Arg_GetStruct(args, 0), object);
    EXPECT_TRUE(Reports().empty());

    object->objectKind = OBJECT_KIND_INSTANCE;
    // The value's kind is still object here, which is why the message names a struct while
    // refusing it.
    EXPECT_EQ(Arg_GetStruct(args, 0), nullptr);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "test_builtin argument 1 incorrect type (struct) needs to be a struct");
    // Set back to the kind it was allocated as before args goes out of scope.
    object->objectKind = OBJECT_KIND_STRUCT;
}

TEST_F(ArgumentsTest, MethodGetterReturnsAMethodAsItIsAndWrapsABuiltinIndex)
{
    // The only function registered here, so it gets index 0, and Arg_GetMethod needs it to be
    // present to wrap an index.
    Function_Add("method", FakeMethodBuiltin, 2, 0);
    s_methodCalls = 0;
    RValue args[2];
    RValue_MakeScriptRef(&args[0]);
    args[1] = 0.0;  // built-in index 0: the `method` built-in itself

    // The same address comes back and the counter stays at 0: a method object is not wrapped
    // again.
    EXPECT_EQ(Arg_GetMethod(args, 0, nullptr, nullptr), &args[0]);
    EXPECT_EQ(s_methodCalls, 0);

    // A plain number is taken as a function index and turned into a new method object, with
    // exactly one call of the built-in.
    RValue* wrapped = Arg_GetMethod(args, 1, nullptr, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(s_methodCalls, 1);
    ASSERT_EQ(wrapped->Kind(), VALUE_OBJECT);
    EXPECT_EQ(wrapped->pObj->objectKind, OBJECT_KIND_METHOD);
    // The held value is the index passed in, which shows that it reached the built-in unchanged.
    EXPECT_DOUBLE_EQ(static_cast<CScriptRef*>(wrapped->pObj)->heldValue.val, 0.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ArgumentsTest, DebugOutputIsCutAt1023CharactersAndRaiseTextIsNotAFormat)
{
    {
        // Records the console only within this block, so the error test below runs without it.
        ConsoleRecorder consoles;
        // Longer than the 1024 byte buffer. One byte goes to the terminator, so 1023 characters
        // must arrive, in a single output.
        const std::string longText(2000, 'z');
        Runner_DebugOutput("%s", longText.c_str());
        EXPECT_EQ(consoles.Debug(), std::vector<std::string>{longText.substr(0, 1023)});
    }

    // Were the text used as a format, %s and %d would ask for arguments that do not exist. It has
    // to come out character for character.
    Error_RaiseText("50%s done %d");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "50%s done %d");
}

}  // namespace
