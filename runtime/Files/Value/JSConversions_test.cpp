/*
 * Checks the conversions of JavaScript values and the comparisons built on them against fixed
 * answers, and puts many of the same expressions to node when it can be run. Small builders make
 * the values, while the ToText, ToNumber and Equals wrappers check the status before handing back
 * a plain C++ value. Without node its half is skipped and nothing fails. Fixtures based on
 * ErrorRecorder serve where reported errors matter, and the one that replaces a global service
 * restores the default afterwards.
 */
#include "Files/Value/JSConversions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Files/Base/Object.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {
RValue Text(const char* text)
{
    RValue value;
    RValue::SetString(&value, text);
    return value;
}

RValue Int32(int32_t number)
{
    RValue value;
    value.v32 = number;
    value.kind = VALUE_INT32;
    return value;
}

RValue OfKind(uint32_t kind)
{
    RValue value;
    value.kind = kind;
    return value;
}

std::string ToText(const RValue& value)
{
    RValue out;
    EXPECT_EQ(JS_ToString(&out, &value), JS_STATUS_DONE);
    const char* text = RValue::GetText(&out);
    // A missing text becomes a visible marker, because building a std::string from a null pointer
    // is undefined behaviour.
    return text != nullptr ? text : "<none>";
}

double ToNumber(const RValue& value)
{
    RValue out;
    EXPECT_EQ(JS_ToNumber(&out, &value, false), JS_STATUS_DONE);
    // The kind is part of the check, so text that converts to an int64 cannot go through this
    // helper and is tested separately.
    EXPECT_EQ(out.Kind(), VALUE_REAL);
    return out.val;
}

// Runs a JavaScript expression in node and answers what it printed; empty when node is absent.
std::string Node(const std::string& expression)
{
    // Inside the shell's single quotes, |, > and double quotes reach node untouched, but a single
    // quote in the expression would end the argument early. Error output is dropped, so a missing
    // node yields just an empty text.
    const std::string command = "node -e 'process.stdout.write(String(" + expression + "))' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "";
    std::string output;
    std::array<char, 256> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr)
        output += chunk.data();
    pclose(pipe);
    return output;
}

bool NodePresent() { return Node("1+1") == "2"; }

// The text member is both the expected conversion result and what node must print. The javascript
// member is the source expression, which may be spelt differently, as 0.1+0.2 is for
// 0.30000000000000004.
struct NumberTextCase {
    double value;
    const char* text;
    const char* javascript;
};

// Rows sit on both sides of the layout changes: 1e20 is written in full while 1e21 gets an
// exponent, and 0.000001 stays plain while 1e-7 does not. Negative zero loses its sign, and 5e-324
// is the smallest positive double.
const NumberTextCase NUMBER_TEXT_CASES[] = {
    {1e21, "1e+21", "1e21"},
    {1e20, "100000000000000000000", "1e20"},
    {0.1, "0.1", "0.1"},
    {-0.0, "0", "-0"},
    {std::nan(""), "NaN", "NaN"},
    {HUGE_VAL, "Infinity", "Infinity"},
    {-HUGE_VAL, "-Infinity", "-Infinity"},
    {123.456, "123.456", "123.456"},
    {1e-7, "1e-7", "1e-7"},
    {0.000001, "0.000001", "0.000001"},
    {-1.5e-10, "-1.5e-10", "-1.5e-10"},
    {5e-324, "5e-324", "5e-324"},
    {1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e308"},
    {123456789012345680000.0, "123456789012345680000", "123456789012345680000"},
    {0.30000000000000004, "0.30000000000000004", "0.1+0.2"},
};

TEST(JSNumberToText, MatchesECMAScriptLayout)
{
    // Asked once per test, since each Node call starts a new process.
    const bool node = NodePresent();
    for (const NumberTextCase& c : NUMBER_TEXT_CASES) {
        EXPECT_EQ(ToText(RValue(c.value)), c.text) << c.javascript;
        if (node) {
            EXPECT_EQ(Node(c.javascript), c.text) << c.javascript;
        }
    }
    EXPECT_EQ(ToText(Int32(5)), "5");
}

struct TextNumberCase {
    const char* text;
    double number;  // NaN where NaN is expected
};

// Surrounding blanks are skipped and blank text is 0, but leftovers after a number give NaN. A
// sign may precede Infinity or a decimal but not 0x, so "-0x10" is NaN. "inf" is refused although
// strtod would take it, and "1e400" overflows to infinity.
const TextNumberCase TEXT_NUMBER_CASES[] = {
    {" 12 ", 12}, {"0x1F", 31}, {"0XfF", 255}, {"0xG", std::nan("")}, {"12abc", std::nan("")}, {"", 0}, {" \t\n", 0},
    {"-Infinity", -HUGE_VAL}, {"+Infinity", HUGE_VAL}, {"Infinity x", std::nan("")}, {"1e3", 1000}, {".5", 0.5},
    {"5.", 5}, {"-.5e-2", -0.005}, {".", std::nan("")}, {"-0x10", std::nan("")}, {"inf", std::nan("")},
    {"1e400", HUGE_VAL}, {"\xC2\xA0 7", 7},  // no-break space
};

TEST(JSToNumber, ReadsTextAsECMAScriptDoes)
{
    const bool node = NodePresent();
    for (const TextNumberCase& c : TEXT_NUMBER_CASES) {
        const double number = ToNumber(Text(c.text));
        // NaN is unequal to itself, so EXPECT_EQ would fail on a correct result.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << '"' << c.text << '"';
        else
            EXPECT_EQ(number, c.number) << '"' << c.text << '"';
    }
    if (node) {
        EXPECT_EQ(Node("Number(\" 12 \")"), "12");
        EXPECT_EQ(Node("Number(\"12abc\")"), "NaN");
        EXPECT_EQ(Node("Number(\"-0x10\")"), "NaN");
        EXPECT_EQ(Node("Number(\".\")"), "NaN");
    }
}

TEST(JSToNumber, LargeHexadecimalTextGivesAnInt64AndOtherKindsConvert)
{
    RValue out;
    // This is 2^32 and comes back as an int64, whereas 0x1F in the table above comes back as a
    // real. With the last argument true, even the small 0x10 below is answered as an int64.
    const RValue large = Text("0x100000000");
    EXPECT_EQ(JS_ToNumber(&out, &large, false), JS_STATUS_DONE);
    EXPECT_EQ(out.Kind(), VALUE_INT64);
    EXPECT_EQ(out.v64, 0x100000000LL);
    const RValue small = Text("0x10");
    JS_ToNumber(&out, &small, true);
    EXPECT_EQ(out.Kind(), VALUE_INT64);
    EXPECT_EQ(ToNumber(OfKind(VALUE_UNDEFINED)), 0.0);
    EXPECT_EQ(ToNumber(OfKind(VALUE_NULL)), 0.0);
    EXPECT_EQ(ToNumber(RValue(true)), 1.0);
}

TEST(JSToInt32, ReducesModuloTwoToThe32)
{
    // Values are truncated toward zero, then wrapped into the signed 32-bit range: 4294967297 is
    // 2^32 + 1 and leaves 1, and -2147483649 plus 2^32 is 2147483647. Infinity gives 0.
    const double cases[][2] = {
        {4294967297.0, 1},
        {2147483648.0, -2147483648.0},
        {-1.5, -1},
        {1.9, 1},
        {-2147483649.0, 2147483647},
        {HUGE_VAL, 0},
        {4294967296.0 * 3 + 5, 5},
    };
    for (const auto& c : cases) {
        RValue out;
        const RValue value(c[0]);
        ASSERT_EQ(JS_ToInt32(&out, &value), JS_STATUS_DONE);
        EXPECT_EQ(out.val, c[1]) << c[0];
    }
    RValue out;
    const RValue nan(std::nan(""));
    JS_ToInt32(&out, &nan);
    EXPECT_EQ(out.val, 0.0);
    const RValue minusOne(-1.0);
    JS_ToUint32(&out, &minusOne);
    EXPECT_EQ(out.val, 4294967295.0);
    if (NodePresent()) {
        EXPECT_EQ(Node("4294967297|0"), "1");
        EXPECT_EQ(Node("2147483648|0"), "-2147483648");
        EXPECT_EQ(Node("-1>>>0"), "4294967295");
    }
}

TEST(JSToInt32, NonFiniteMeansEveryExponentBitSet)
{
    EXPECT_NE(RValue::IsNonFinite(HUGE_VAL), 0);
    EXPECT_NE(RValue::IsNonFinite(-HUGE_VAL), 0);
    EXPECT_NE(RValue::IsNonFinite(std::nan("")), 0);
    // The largest double has one exponent bit clear, so it is the closest finite case; the
    // denormal further down has no exponent bit set.
    EXPECT_EQ(RValue::IsNonFinite(1.7976931348623157e308), 0);
    EXPECT_EQ(RValue::IsNonFinite(-0.0), 0);
    EXPECT_EQ(RValue::IsNonFinite(4.9e-324), 0);
}

// An instance is numbered by the instances (ObjectServices::instanceId); start-up's own answer, the
// instance's id, is tested with the start-up.
class JSInstanceNumberTest : public ErrorRecorder {
protected:
    void TearDown() override
    {
        // The services are global, so a replaced instanceId would otherwise stay in force for
        // later tests in the same process.
        g_ObjectServices = ObjectServices{};
        ErrorRecorder::TearDown();
    }
};

TEST_F(JSInstanceNumberTest, AnInstanceConvertsToTheNumberTheInstancesGiveIt)
{
    g_ObjectServices.instanceId = [](const WZObjectBase*) { return 100007; };
    WZObjectBase instance(0, VALUE_UNSET);
    instance.objectKind = OBJECT_KIND_INSTANCE;
    // Declared after instance and therefore destroyed before it, so the pointer in value never
    // outlives the object on the stack.
    RValue value;
    value.pObj = &instance;
    value.kind = VALUE_OBJECT;
    RValue out;
    EXPECT_EQ(JS_ToNumber(&out, &value, false), JS_STATUS_DONE);
    EXPECT_EQ(out.Kind(), VALUE_REAL);
    EXPECT_EQ(out.val, 100007.0);
    EXPECT_TRUE(Reports().empty());
}

TEST(JSToString, NamesEveryPrimitiveKind)
{
    EXPECT_EQ(ToText(OfKind(VALUE_UNDEFINED)), "undefined");
    EXPECT_EQ(ToText(OfKind(VALUE_NULL)), "null");
    EXPECT_EQ(ToText(RValue(true)), "true");
    EXPECT_EQ(ToText(RValue(false)), "false");
    EXPECT_EQ(ToText(Text("as is")), "as is");
    EXPECT_EQ(ToText(OfKind(VALUE_VEC3)), "[[unknown]]");
}

class JSCompareTest : public ErrorRecorder { };

double Equals(const RValue& left, const RValue& right)
{
    RValue out;
    EXPECT_EQ(JS_Equals(&out, &left, &right), JS_STATUS_DONE);
    return out.val;
}

TEST_F(JSCompareTest, AbstractEqualityConvertsAcrossKinds)
{
    const RValue nan(std::nan(""));
    EXPECT_EQ(Equals(OfKind(VALUE_NULL), OfKind(VALUE_UNDEFINED)), 1.0);
    EXPECT_EQ(Equals(Text("1"), RValue(1.0)), 1.0);
    EXPECT_EQ(Equals(RValue(1.0), Text("1.0")), 1.0);
    EXPECT_EQ(Equals(nan, nan), 0.0);
    EXPECT_EQ(Equals(RValue(true), Text("1")), 1.0);
    EXPECT_EQ(Equals(RValue(0.0), RValue(-0.0)), 1.0);
    // Every number kind is one number: an int32 equals the same int32 and the same real.
    EXPECT_EQ(Equals(Int32(5), Int32(5)), 1.0);
    EXPECT_EQ(Equals(Int32(5), RValue(5.0)), 1.0);
    // Null is not turned into a number for ==, although JS_ToNumber gives 0 for it.
    EXPECT_EQ(Equals(OfKind(VALUE_NULL), RValue(0.0)), 0.0);
    EXPECT_TRUE(Reports().empty());
    if (NodePresent()) {
        EXPECT_EQ(Node("null == undefined"), "true");
        EXPECT_EQ(Node("true == \"1\""), "true");
        EXPECT_EQ(Node("null == 0"), "false");
    }
}

TEST_F(JSCompareTest, StrictEqualityAndSameValue)
{
    const RValue one(1.0);
    const RValue yes(true);
    const RValue text = Text("1");
    EXPECT_TRUE(JS_StrictEquals(&one, &yes));
    EXPECT_FALSE(JS_StrictEquals(&one, &text));
    const RValue nan(std::nan(""));
    EXPECT_FALSE(JS_StrictEquals(&nan, &nan));
    EXPECT_FALSE(JS_SameValue(&one, &yes));
    // A second value built from the same characters shows that contents are compared, not the
    // identity of the value.
    const RValue other = Text("1");
    EXPECT_TRUE(JS_SameValue(&text, &other));
}

TEST_F(JSCompareTest, LessThanOrdersTextsByCodePointAndNumbersByValue)
{
    struct Case {
        RValue x;
        RValue y;
        double expected;  // -1 for undefined
        const char* javascript;
    };
    const Case cases[] = {
        {Text("ab"), Text("abc"), 1, "\"ab\" < \"abc\""},
        {Text("abc"), Text("ab"), 0, "\"abc\" < \"ab\""},
        {Text("ab"), Text("ab"), 0, "\"ab\" < \"ab\""},
        {Text("Z"), Text("a"), 1, "\"Z\" < \"a\""},
        {Text("\xC3\xA9"), Text("z"), 0, "\"\\u00e9\" < \"z\""},
        {RValue(std::nan("")), RValue(1.0), -1, "NaN < 1"},
        {RValue(-HUGE_VAL), RValue(1.0), 1, "-Infinity < 1"},
        {Text("10"), RValue(9.0), 0, "\"10\" < 9"},
        {RValue(0.0), RValue(-0.0), 0, "0 < -0"},
    };
    const bool node = NodePresent();
    for (const Case& c : cases) {
        RValue out;
        ASSERT_EQ(JS_LessThan(&out, &c.x, &c.y, true), JS_STATUS_DONE) << c.javascript;
        if (c.expected < 0)
            EXPECT_EQ(out.Kind(), VALUE_UNDEFINED) << c.javascript;
        else
            EXPECT_EQ(out.val, c.expected) << c.javascript;
        // Rows expecting undefined are not sent to node, because the < operator itself turns that
        // outcome into false.
        if (node && c.expected >= 0) {
            EXPECT_EQ(Node(c.javascript), c.expected == 1 ? "true" : "false") << c.javascript;
        }
    }
}

TEST_F(JSCompareTest, ToBooleanAndWhiteSpace)
{
    const RValue nan(std::nan(""));
    EXPECT_FALSE(JS_ToBoolean(&nan));
    const RValue empty = Text("");
    EXPECT_FALSE(JS_ToBoolean(&empty));
    const RValue some = Text("0");
    EXPECT_TRUE(JS_ToBoolean(&some));
    // Checked before the vector is converted, so the single report counted below can only come
    // from that call.
    EXPECT_TRUE(Reports().empty());
    const RValue vec = OfKind(VALUE_VEC3);
    EXPECT_FALSE(JS_ToBoolean(&vec));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "unhandled type (4) for JS_ToBoolean");
    // 8232 is U+2028, the line separator. Further down, 0x110000 is one past the last Unicode code
    // point.
    EXPECT_TRUE(JS_IsWhiteSpace(8232));
    EXPECT_TRUE(JS_IsWhiteSpace(0x3000));
    EXPECT_TRUE(JS_IsWhiteSpace(0xFEFF));
    EXPECT_FALSE(JS_IsWhiteSpace('a'));
    EXPECT_FALSE(JS_IsWhiteSpace(0x110000));
    EXPECT_TRUE(JS_IsHexDigit('F', 16));
    EXPECT_FALSE(JS_IsHexDigit('8', 8));
}
}  // namespace
