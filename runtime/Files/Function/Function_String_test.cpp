/*
 * Calls the string built-ins by their script names and compares the returned text or number with
 * what is expected, while Reports shows the messages raised on the way. Larger groups are tables
 * of cases walked by one loop. Text outside ASCII is written as UTF-8 byte escapes, so that a
 * mix-up of character and byte positions changes the outcome. Failure cases check both the
 * returned value and the report.
 */
#include "Files/Function/Function_String.h"

#include <cmath>

#include "Files/Function/Function_ArrayCalls_test.h"

namespace {

using StringBuiltinTest = BuiltinCallTest;

RValue Real(double number) { return RValue(number); }

// ---- Conversion and placeholders ----

TEST_F(StringBuiltinTest, StringFormsAndPlaceholders)
{
    struct Case {
        std::vector<RValue> arguments;
        const char* expected;
    };
    // Placeholders count from 0, and one that has no argument or no number stays as written: with
    // 7 and 8 given, "{2}{a}{0}{" changes only at {0}. In the row with eleven arguments {10} has
    // to be read as one index, giving "10" followed by "1". A first argument that is not a string
    // is converted, and the rest are ignored.
    const Case cases[] = {
        {{MakeString("{0} and {1}"), Real(1), MakeString("b")}, "1 and b"},
        {{MakeString("{1}{0}"), MakeString("x"), MakeString("y")}, "yx"},
        {{MakeString("{0}")}, "{0}"},
        {{MakeString("{2}{a}{0}{"), Real(7), Real(8)}, "{2}{a}7{"},
        {{MakeString("\xE2\x82\xAC{0}\xE2\x82\xAC"), MakeString("\xC3\xA9")}, "\xE2\x82\xAC\xC3\xA9\xE2\x82\xAC"},
        {{MakeString("{10}{1}"), Real(0), Real(1), Real(2), Real(3), Real(4), Real(5), Real(6), Real(7), Real(8),
             Real(9), Real(10)},
            "101"},
        {{Real(3.0)}, "3"},
        {{Real(2.5)}, "2.50"},
        {{Real(NAN)}, "NaN"},
        {{Real(7), MakeString("ignored")}, "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(Call("string", c.arguments)), c.expected) << c.expected;
}

TEST_F(StringBuiltinTest, StringExtChecksItsArguments)
{
    // The array's elements take the places of the placeholder arguments: {1} is 5 and {0} is 4.
    EXPECT_EQ(TextOf(Call("string_ext", {MakeString("{1}-{0}"), RealArray({4, 5})})), "5-4");
    // Each wrong argument type gives undefined and a report of its own, in call order.
    EXPECT_EQ(Call("string_ext", {Real(1), RealArray({})}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call("string_ext", {MakeString("x"), Real(1)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "string_ext :: argument 0 is not a string", "string_ext :: argument 1 is not an array"}));
}

TEST_F(StringBuiltinTest, FormatPadsAndRoundsWithoutAFixedArea)
{
    struct Case {
        double value;
        int total;
        int decimals;
        std::string expected;
    };
    // The total counts the places before the point, sign included: 3.14159 with 4 and 2 is 4 + 1 +
    // 2 = 7 characters wide. It is a minimum, so 12345 keeps its five digits at total 2. Negative
    // decimals act as 0, and 0.5 without decimals rounds to "0".
    const Case cases[] = {
        {3.14159, 4, 2, "   3.14"},
        {5, 0, 0, "5"},
        {-2.5, 3, 1, " -2.5"},
        {1.005, 1, -3, "1"},
        {12345, 2, 0, "12345"},
        {1e300, 0, 0, "1" + std::string(300, '0')},  // longer than 255 bytes: sized to the result
        {0.5, 300, 0, std::string(299, ' ') + "0"},
    };
    for (const Case& c : cases) {
        const std::string text = TextOf(Call("string_format", {Real(c.value), Real(c.total), Real(c.decimals)}));
        // A double holds 1e300 only approximately, so its printed digits are not a 1 followed by
        // zeros; the count of 301 digits is compared instead.
        if (c.value == 1e300)
            EXPECT_EQ(text.size(), 301u);
        else
            EXPECT_EQ(text, c.expected) << c.value;
    }
    // A string argument comes back as the same record, with no formatting applied.
    RValue string = MakeString("abc");
    const RValue same = Call("string_format", {string, Real(9), Real(2)});
    EXPECT_EQ(same.pRefString, string.pRefString);
}

// ---- Characters and bytes ----

TEST_F(StringBuiltinTest, CharactersAndBytesByPosition)
{
    // The accented letter takes two bytes, which makes five characters but six bytes.
    const char* word = "h\xC3\xA9llo";  // héllo
    EXPECT_EQ(Call("string_length", {MakeString(word)}).val, 5);
    EXPECT_EQ(Call("string_byte_length", {MakeString(word)}).val, 6);
    struct Case {
        int position;
        const char* character;
        double ord;
    };
    // Positions below 1 mean the first character. Position 6, just past the end, gives an empty
    // text and the code 0, and 7 gives an empty text and -1.
    const Case cases[] = {
        {-3, "h", 'h'},
        {0, "h", 'h'},
        {2, "\xC3\xA9", 0xE9},
        {5, "o", 'o'},
        {6, "", 0},
        {7, "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(Call("string_char_at", {MakeString(word), Real(c.position)})), c.character) << c.position;
        EXPECT_EQ(Call("string_ord_at", {MakeString(word), Real(c.position)}).val, c.ord) << c.position;
    }
    // Byte positions count from 1 and are clamped at both ends: 2 is the first byte of the
    // accented letter, 0 reads the first byte and 99 the last. An empty text gives 0.
    EXPECT_EQ(Call("string_byte_at", {MakeString(word), Real(2)}).val, 0xC3);
    EXPECT_EQ(Call("string_byte_at", {MakeString(word), Real(0)}).val, 'h');
    EXPECT_EQ(Call("string_byte_at", {MakeString(word), Real(99)}).val, 'o');
    EXPECT_EQ(Call("string_byte_at", {MakeString(""), Real(1)}).val, 0);
    // Only the low byte is stored: 0x158 becomes 0x58, which is 'X'.
    EXPECT_EQ(TextOf(Call("string_set_byte_at", {MakeString("abc"), Real(2), Real(0x158)})), "aXc");
    EXPECT_TRUE(Reports().empty());
    // Writing past the end is not clamped as reading is: the text comes back unchanged and a
    // report is made.
    EXPECT_EQ(TextOf(Call("string_set_byte_at", {MakeString("abc"), Real(4), Real(65)})), "abc");
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_set_byte_at : index beyond end of string"});
}

TEST_F(StringBuiltinTest, CodePointsToAndFromText)
{
    // chr encodes whole code points, here as three and four bytes, and 0 gives an empty text.
    EXPECT_EQ(TextOf(Call("chr", {Real(0x20AC)})), "\xE2\x82\xAC");
    EXPECT_EQ(TextOf(Call("chr", {Real(0x1F600)})), "\xF0\x9F\x98\x80");
    EXPECT_EQ(TextOf(Call("chr", {Real(0)})), "");
    // ansi_char keeps the low byte: 0x141 becomes 0x41, 'A', and 0x100 becomes 0, an empty text.
    EXPECT_EQ(TextOf(Call("ansi_char", {Real(0x141)})), "A");
    EXPECT_EQ(TextOf(Call("ansi_char", {Real(0x100)})), "");
    EXPECT_EQ(Call("ord", {MakeString("\xE2\x82\xAC!")}).val, 0x20AC);
    EXPECT_EQ(Call("ord", {MakeString("")}).val, 0);
}

// ---- Copy, delete, insert ----

TEST_F(StringBuiltinTest, CopyDeleteInsertByCharacters)
{
    struct Case {
        const char* builtin;
        std::vector<RValue> arguments;
        const char* expected;
    };
    // A copy from below 1 starts at the first character and keeps its full count, so 0 and 2 give
    // "he", but a delete from 0 changes nothing. Insert clamps to both ends of the text. The start
    // -2147483648 is the smallest 32-bit integer, where subtracting 1 for the index would
    // overflow.
    const Case cases[] = {
        {"string_copy", {MakeString("h\xC3\xA9llo"), Real(2), Real(3)}, "\xC3\xA9ll"},
        {"string_copy", {MakeString("hello"), Real(2), Real(-1)}, ""},
        {"string_copy", {MakeString("hello"), Real(9), Real(2)}, ""},
        {"string_copy", {MakeString("hello"), Real(0), Real(2)}, "he"},
        {"string_copy", {MakeString("hello"), Real(-2147483648.0), Real(2)}, "he"},
        {"string_copy", {MakeString("hello"), Real(4), Real(99)}, "lo"},
        {"string_delete", {MakeString("abcdef"), Real(3), Real(2)}, "abef"},
        {"string_delete", {MakeString("abcdef"), Real(0), Real(2)}, "abcdef"},
        {"string_delete", {MakeString("abcdef"), Real(5), Real(99)}, "abcd"},
        {"string_delete", {MakeString("abc"), Real(4), Real(1)}, "abc"},
        {"string_delete", {MakeString("a\xC3\xA9z"), Real(2), Real(1)}, "az"},
        {"string_insert", {MakeString("X"), MakeString("abc"), Real(2)}, "aXbc"},
        {"string_insert", {MakeString("X"), MakeString("abc"), Real(99)}, "abcX"},
        {"string_insert", {MakeString("X"), MakeString("abc"), Real(-5)}, "Xabc"},
        {"string_insert", {MakeString("X"), MakeString("abc"), Real(-2147483648.0)}, "Xabc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(Call(c.builtin, c.arguments)), c.expected) << c.builtin << " -> " << c.expected;
}

// ---- Searching ----

TEST_F(StringBuiltinTest, PositionsForwardAndBackward)
{
    struct Case {
        const char* builtin;
        const char* substring;
        const char* text;
        int start;  // -100: the built-in takes no start
        double expected;
    };
    // Results count characters from 1, and 0 means not found: the "l" after two accented letters
    // is at 3, though it is the fifth byte. A backward search accepts matches beginning at or
    // before its start, so "b" in "abcb" from 3 gives 2. Counting allows overlaps: "aa" begins at
    // three places in "aaaa".
    const Case cases[] = {
        {"string_pos", "b", "abcb", -100, 2},
        {"string_pos", "cb", "abcb", -100, 3},
        {"string_pos", "x", "abcb", -100, 0},
        {"string_pos", "", "abc", -100, 1},
        {"string_pos", "abcd", "abc", -100, 0},
        {"string_pos", "l", "\xC3\xA9\xC3\xA9l", -100, 3},
        {"string_pos_ext", "b", "abcb", 3, 4},
        {"string_pos_ext", "b", "abcb", 0, 2},
        {"string_pos_ext", "b", "abcb", -1, 0},
        {"string_pos_ext", "b", "abcb", 9, 0},
        {"string_last_pos", "b", "abcb", -100, 4},
        {"string_last_pos", "ab", "abab", -100, 3},
        {"string_last_pos", "", "abc", -100, 3},
        {"string_last_pos", "b", "", -100, 0},
        {"string_last_pos", "\xC3\xA9", "\xC3\xA9x\xC3\xA9y", -100, 3},
        {"string_last_pos_ext", "b", "abcb", 3, 2},
        {"string_last_pos_ext", "b", "abcb", 100, 4},
        {"string_last_pos_ext", "b", "abcb", 1, 0},
        {"string_last_pos_ext", "a", "abcb", 0, 0},
        {"string_last_pos_ext", "a", "abcb", 1, 1},
        {"string_last_pos_ext", "b", "abcb", -2, 0},
        {"string_count", "aa", "aaaa", -100, 3},
        {"string_count", "", "abc", -100, 3},
        {"string_count", "x", "abc", -100, 0},
    };
    for (const Case& c : cases) {
        std::vector<RValue> arguments{MakeString(c.substring), MakeString(c.text)};
        // -1, -2 and 0 are real starts in the table, so the marker for no start has to be a value
        // outside those cases.
        if (c.start != -100)
            arguments.push_back(Real(c.start));
        EXPECT_EQ(Call(c.builtin, arguments).val, c.expected)
            << c.builtin << "(" << c.substring << ", " << c.text << ")";
    }
}

// ---- Editing ----

TEST_F(StringBuiltinTest, ReplaceRepeatAndClasses)
{
    struct Case {
        const char* builtin;
        std::vector<RValue> arguments;
        const char* expected;
    };
    // Replacement, unlike string_count, does not overlap: "aaa" becomes "b" and a leftover "a".
    // Some literals are split because a hex escape takes in every hex digit after it, and "2b3"
    // would join the \xA9. An escaped # loses its backslash and stays a #, while other backslashes
    // are kept.
    const Case cases[] = {
        {"string_replace", {MakeString("aaaa"), MakeString("aa"), MakeString("b")}, "baa"},
        {"string_replace_all", {MakeString("aaaa"), MakeString("aa"), MakeString("b")}, "bb"},
        {"string_replace_all", {MakeString("aaa"), MakeString("aa"), MakeString("b")}, "ba"},
        {"string_replace_all", {MakeString("x\xC3\xA9y\xC3\xA9"), MakeString("\xC3\xA9"), MakeString("-")}, "x-y-"},
        {"string_replace_all", {MakeString("abc"), MakeString(""), MakeString("z")}, "abc"},
        {"string_repeat", {MakeString("ab"), Real(3)}, "ababab"},
        {"string_repeat", {MakeString("ab"), Real(-1)}, ""},
        {"string_digits",
            {MakeString("a1\xC3\xA9"
                        "2b3")},
            "123"},
        {"string_letters",
            {MakeString("a1\xC3\xA9"
                        "2b3")},
            "ab"},
        {"string_lettersdigits", {MakeString("a1\xC3\xA9_2b3")}, "a12b3"},
        {"string_hash_to_newline", {MakeString("a#b")}, "a\r\nb"},
        {"string_hash_to_newline", {MakeString("a\\#b\\c")}, "a#b\\c"},
        {"string_concat", {MakeString("a"), Real(1), MakeString("b")}, "a1b"},
        {"string_concat", {MakeString("ab"), MakeString("cd")}, "abcd"},
        {"string_concat", {MakeString(""), MakeString("")}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(Call(c.builtin, c.arguments)), c.expected) << c.builtin << " -> " << c.expected;
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Call("string_concat", {}).Kind(), VALUE_UNDEFINED);
    // More texts than are measured on the stack, a string without record and a number.
    std::vector<RValue> many(20, MakeString("ab"));
    // This element sits at index 20, after the twenty copies, and is used again below. It has to
    // add nothing to the joined text, and the 7 after it has to be converted.
    many.emplace_back();
    many.back().kind = VALUE_STRING;
    many.push_back(Real(7));
    std::string expected;
    for (int i = 0; i < 20; ++i)
        expected += "ab";
    EXPECT_EQ(TextOf(Call("string_concat", many)), expected + "7");
    // Two texts, one a string without record.
    EXPECT_EQ(TextOf(Call("string_concat", {many[20], MakeString("ab")})), "ab");
    // The only report comes from the call without arguments; the strings without record raise
    // none.
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_contact :: needs at least 1 argument to operate on"});
}

TEST_F(StringBuiltinTest, PrefixesAndSuffixes)
{
    // An empty prefix or suffix matches, and one longer than the text does not.
    EXPECT_TRUE(Call("string_starts_with", {MakeString("abc"), MakeString("ab")}).ToBool());
    EXPECT_TRUE(Call("string_starts_with", {MakeString("abc"), MakeString("")}).ToBool());
    EXPECT_FALSE(Call("string_starts_with", {MakeString("a"), MakeString("ab")}).ToBool());
    EXPECT_TRUE(Call("string_ends_with", {MakeString("abc"), MakeString("bc")}).ToBool());
    EXPECT_TRUE(Call("string_ends_with", {MakeString("abc"), MakeString("")}).ToBool());
    EXPECT_FALSE(Call("string_ends_with", {MakeString("c"), MakeString("bc")}).ToBool());
}

TEST_F(StringBuiltinTest, ConcatExtFollowsTheRangeRule)
{
    const RValue array = TextArray({"a", "b", "c", "d"});
    EXPECT_EQ(TextOf(Call("string_concat_ext", {array})), "abcd");
    // Offset -1 is the last element and length -2 takes two going backward, so "d" comes before
    // "c".
    EXPECT_EQ(TextOf(Call("string_concat_ext", {array, Real(-1), Real(-2)})), "dc");
    EXPECT_EQ(TextOf(Call("string_concat_ext", {array, Real(1), Real(0)})), "");
    EXPECT_EQ(Call("string_concat_ext", {Real(3)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"string_build_ext :: argument 0 is not an array"});
}

}  // namespace
