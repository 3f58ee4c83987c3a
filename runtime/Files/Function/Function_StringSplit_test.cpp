/*
 * Checks the string built-ins for splitting, joining, trimming, case conversion and visiting
 * characters by calling them by name, as a program would. Each test builds its arguments as
 * RValues, passes them to Call, and turns the result into plain text with Texts or TextOf for
 * comparison. Error messages gather in Reports, which the tests compare as a whole list, so both
 * their order and their number matter. The string_foreach test also needs a native callback, which
 * writes into a static list shared by its cases.
 */
#include <locale.h>

#include "Files/Function/Function_ArrayCalls_test.h"

namespace {

using StringSplitTest = BuiltinCallTest;

// Takes a double, so an integer literal such as Real(1) becomes a real argument, distinct from the
// boolean made by RValue(true).
RValue Real(double number) { return RValue(number); }

TEST_F(StringSplitTest, SplitByOneDelimiter)
{
    using Pieces = std::vector<std::string>;
    struct Case {
        std::vector<RValue> arguments;
        Pieces expected;
    };
    // Two rows set a maximum. One split of "a,b,c" leaves "b,c" whole, and in ",,a,b" the two
    // dropped empty pieces use up both splits. The literal with \xA9 is broken before "b" because
    // b is a hex digit and would otherwise be read as part of the escape.
    const Case cases[] = {
        {{MakeString("a,b,,c"), MakeString(",")}, {"a", "b", "", "c"}},
        {{MakeString("a,b,,c"), MakeString(","), RValue(true)}, {"a", "b", "c"}},
        {{MakeString(",a,"), MakeString(",")}, {"", "a", ""}},
        {{MakeString("a,b,c"), MakeString(","), RValue(false), Real(1)}, {"a", "b,c"}},
        {{MakeString(",,a,b"), MakeString(","), RValue(true), Real(2)}, {"a,b"}},
        {{MakeString(""), MakeString(",")}, {""}},
        {{MakeString(""), MakeString(","), RValue(true)}, {}},
        {{MakeString("a\xC3\xA9"
                     "b"),
             MakeString("\xC3\xA9")},
            {"a", "b"}},
        {{MakeString("a::b:c"), MakeString("::")}, {"a", "b:c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(Call("string_split", c.arguments)), c.expected) << TextOf(c.arguments[0]);
}

// A maximum of 0 and an empty delimiter both take the path that skips splitting.
TEST_F(StringSplitTest, NoSplitGivesTheTextArgumentItself)
{
    RValue text = MakeString("a,b,c");
    for (const std::vector<RValue>& arguments : {std::vector<RValue>{text, MakeString(","), RValue(false), Real(0)},
             std::vector<RValue>{text, MakeString("")}}) {
        const RValue pieces = Call("string_split", arguments);
        // Asserted, not merely expected, because the next line reads element 0.
        ASSERT_EQ(Array_Length(pieces.pRefArray), 1);
        // Compares references, not contents: a string rebuilt from the same bytes would have equal
        // text and still fail.
        EXPECT_EQ(pieces.pRefArray->items[0].pRefString, text.pRefString);
    }
}

// In "a-->b" the list puts "-" first, so it matches at both dashes and gives "a", an empty piece
// and ">b"; "-->" is not reached.
TEST_F(StringSplitTest, SplitExtTriesDelimitersInOrder)
{
    using Pieces = std::vector<std::string>;
    // The semicolon splits first although it is second in the list, since list order matters only
    // between delimiters that match at the same position.
    EXPECT_EQ(Texts(Call("string_split_ext", {MakeString("a;b,c"), TextArray({",", ";"})})), (Pieces{"a", "b", "c"}));
    // Empty delimiters are ignored, so nothing splits and the text is the only piece.
    EXPECT_EQ(Texts(Call("string_split_ext", {MakeString("a;b"), TextArray({"", ""})})), (Pieces{"a;b"}));
    // The earlier, shorter delimiter wins.
    EXPECT_EQ(Texts(Call("string_split_ext", {MakeString("a-->b"), TextArray({"-", "-->"})})), (Pieces{"a", "", ">b"}));
    EXPECT_EQ(Texts(Call("string_split_ext", {MakeString("a,b;c"), TextArray({",", ";"}), RValue(false), Real(1)})),
        (Pieces{"a", "b;c"}));
    // The result array exists before the argument check, so the refused call returns an empty
    // array, not undefined.
    const RValue refused = Call("string_split_ext", {MakeString("a"), Real(1)});
    EXPECT_EQ(refused.Kind(), VALUE_ARRAY);
    EXPECT_EQ(Array_Length(refused.pRefArray), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_split_ext :: argument 1 is not an array"});
}

TEST_F(StringSplitTest, JoinValuesAndRanges)
{
    EXPECT_EQ(TextOf(Call("string_join", {MakeString(","), Real(1), Real(2), Real(3)})), "1,2,3");
    // With no values after the delimiter the result is an empty text, and the report list at the
    // end shows that no error was raised for it.
    EXPECT_EQ(TextOf(Call("string_join", {MakeString(",")})), "");
    EXPECT_EQ(TextOf(Call("string_join", {MakeString(", "), MakeString("x")})), "x");
    const RValue array = TextArray({"a", "b", "c"});
    EXPECT_EQ(TextOf(Call("string_join_ext", {MakeString("-"), array})), "a-b-c");
    // Offset -1 names the last element and count -3 walks backwards, so indexes 2, 1 and 0 are
    // joined.
    EXPECT_EQ(TextOf(Call("string_join_ext", {MakeString("-"), array, Real(-1), Real(-3)})), "c-b-a");
    EXPECT_EQ(TextOf(Call("string_join_ext", {MakeString("-"), array, Real(1), Real(0)})), "");
    // The error path returns before writing a result, so the value stays undefined.
    EXPECT_EQ(Call("string_join_ext", {MakeString("-"), Real(2)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_build_ext :: argument 1 is not an array"});
}

TEST_F(StringSplitTest, TrimWhitespaceAndSets)
{
    struct Case {
        const char* builtin;
        std::vector<RValue> arguments;
        const char* expected;
    };
    // The entries are removed repeatedly from an end: "ababcXcab" loses "ab", "ab" and "c" at the
    // front, then "ab" and "c" at the back, leaving "X".
    const RValue set = TextArray({"ab", "c"});
    // Without a set, whitespace is trimmed, including multi-byte kinds, while a space inside the
    // text stays. The last row has an empty entry in its set, which must neither match for ever
    // nor stop "x" from being removed.
    const Case cases[] = {
        {"string_trim", {MakeString("\xC2\xA0 in ner\t")}, "in ner"},
        {"string_trim", {MakeString("   ")}, ""},
        {"string_trim_start", {MakeString("\xE3\x80\x80x \n")}, "x \n"},
        {"string_trim_end", {MakeString(" x\xE2\x80\x8B ")}, " x"},
        {"string_trim", {MakeString("ababcXcab"), set}, "X"},
        {"string_trim_start", {MakeString("ababcXcab"), set}, "Xcab"},
        {"string_trim_end", {MakeString("ababcXcab"), set}, "ababcX"},
        {"string_trim", {MakeString("abab"), set}, ""},
        {"string_trim", {MakeString("xabx"), TextArray({"", "x"})}, "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(Call(c.builtin, c.arguments)), c.expected) << c.builtin << " -> " << c.expected;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(StringSplitTest, TrimErrors)
{
    // One element that is not a string is enough for the set to be refused, even though the other
    // entry is valid.
    const RValue mixed = MakeArray({MakeString("a"), RValue(1.0)});
    EXPECT_EQ(Call("string_trim", {MakeString("a"), mixed}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("string_trim_end", {MakeString("a"), mixed}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("string_trim_start", {}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("string_trim", {MakeString("a"), Real(1)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("string_trim", {MakeString("a"), TextArray({}), Real(1)}).Kind(), VALUE_UNDEFINED);
    // One comparison covers all five calls, so a call that reported twice, or not at all, would
    // fail here.
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "string_trim :: argument1 should be an array of strings",
            "string_trim_end :: argument1 should be an array of strings",
            "string_trim_start:: function expects either 1 or 2 arguments",
            "string_trim :: argument 1 is not an array",
            "string_trim :: function expects either 1 or 2 arguments",
        }));
}

TEST_F(StringSplitTest, CaseConversionLeavesTheProcessLocaleAlone)
{
    // Passing nullptr asks for the current locale without changing it. The name is copied into a
    // std::string because a later setlocale call may overwrite the storage it points to.
    const std::string before = setlocale(LC_ALL, nullptr);
    EXPECT_EQ(TextOf(Call("string_lower",
                  {MakeString("\xC3\x80"
                              "B")})),
        "\xC3\xA0"
        "b");
    EXPECT_EQ(TextOf(Call("string_upper", {MakeString("abc\xC3\xA9")})), "ABC\xC3\x89");
    // The four-byte character passes through unchanged while the "a" after it is still converted,
    // so the conversion must step over it by its full length.
    EXPECT_EQ(TextOf(Call("string_upper",
                  {MakeString("\xF0\x90\x90\xA8"
                              "a")})),
        "\xF0\x90\x90\xA8"
        "A");
    EXPECT_EQ(TextOf(Call("string_lower", {MakeString("\xF0\x90\x90\x80")})), "\xF0\x90\x90\x80");
    // A sequence cut short keeps its bytes.
    EXPECT_EQ(TextOf(Call("string_upper", {MakeString("a\xE2\x82")})), "A\xE2\x82");
    EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
}

// ---- string_foreach ----

std::vector<std::pair<std::string, double>>& Visits()
{
    // A static list, because RecordVisit is a plain function and has no object to carry state. It
    // keeps its contents between calls, so whoever reads it must clear it first.
    static std::vector<std::pair<std::string, double>> visits;
    return visits;
}

// Receives the character as argument 0 and its position as argument 1. The text is stored as a
// std::string, so the record does not depend on the arguments after the callback returns.
void RecordVisit(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Visits().emplace_back(RValue::GetText(&args[0]), args[1].val);
}

TEST_F(StringSplitTest, ForeachVisitsTheRange)
{
    using Calls = std::vector<std::pair<std::string, double>>;
    struct Case {
        std::vector<RValue> range;
        Calls expected;
    };
    // Positions count characters from 1, so the two-byte character is one visit and "c" is
    // position 3. Offset 0 starts at the first character like 1, negative offsets count from the
    // end, a negative count walks backwards, and a count of 0 visits nothing.
    const Case cases[] = {
        {{}, {{"a", 1}, {"\xC3\xA9", 2}, {"c", 3}}},
        {{Real(-1), Real(-3)}, {{"c", 3}, {"\xC3\xA9", 2}, {"a", 1}}},
        {{Real(2)}, {{"\xC3\xA9", 2}, {"c", 3}}},
        {{Real(0), Real(1)}, {{"a", 1}}},
        {{Real(3), Real(-2)}, {{"c", 3}, {"\xC3\xA9", 2}}},
        {{Real(1), Real(0)}, {}},
    };
    for (const Case& c : cases) {
        // Without this, the visits of the previous case would be compared again with the new ones.
        Visits().clear();
        std::vector<RValue> arguments{MakeString("a\xC3\xA9"
                                                 "c"),
            MethodValue(RecordVisit)};
        // The optional offset and count follow the text and the callback, and the first case
        // leaves both out.
        arguments.insert(arguments.end(), c.range.begin(), c.range.end());
        EXPECT_EQ(Call("string_foreach", arguments).Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(Visits(), c.expected) << c.range.size();
    }
    Visits().clear();
    // A text is not accepted as a callback: no character is visited and one error is reported.
    Call("string_foreach", {MakeString("abc"), MakeString("no function")});
    EXPECT_TRUE(Visits().empty());
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_foreach :: argument 1 is neither a method or a function"});
}

}  // namespace
