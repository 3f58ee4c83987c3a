/*
 * Exercises string records through the values that hold them, then the text helpers and the number
 * parsers. The record tests look at counts, the length bit and text addresses directly, and
 * several depend on an address sanitizer to expose a wrong free. The helper and parser tests
 * mostly run tables of inputs with expected results. The last test changes the process locale and
 * restores it before it checks the outcome.
 */
#include "Files/Value/String.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Value/Value.h"

// ---- Records and string values ----

TEST(StringRecord, CopiesShareOneRecordAndCountIt)
{
    RValue first;
    RefCountedString* record = RValue::InitString(&first, "shared");
    {
        RValue second(first);
        RValue third;
        // Copy construction and copy assignment each add a reference, so with the first value the
        // count is 3; leaving the block takes both away again.
        third = second;
        EXPECT_EQ(second.pRefString, record);
        EXPECT_EQ(record->refCount, 3);
    }
    EXPECT_EQ(record->refCount, 1);
    EXPECT_STREQ(RValue::GetText(&first), "shared");
    EXPECT_EQ(record->Length(), 6);
}

// The text is a local static array, so the record must refer to it without ever freeing it.
TEST(StringRecord, ReleasingTheLastReferenceOfAStaticRecordLeavesItsText)
{
    static char constantText[] = "constant";
    RValue value;
    RefCountedString* record = RValue::InitStaticString(&value, constantText);
    EXPECT_FALSE(record->HasTextBlock());
    EXPECT_EQ(record->text, constantText);
    EXPECT_EQ(record->Length(), 8);

    value.FreeOwned();  // freeing the constant text would be caught by the address sanitizer
    EXPECT_STREQ(constantText, "constant");
}

TEST(StringRecord, AStringMadeFromATextIsOneBlockThatItsLastReleaseFrees)
{
    // The difference of two counts is compared, so allocations made earlier in the process do not
    // matter.
    const int64_t before = MemoryManager_AllocationCount();
    RValue value;
    RefCountedString* record = RValue::InitString(&value, "one block");
    EXPECT_EQ(MemoryManager_AllocationCount() - before, 1);
    EXPECT_FALSE(record->HasTextBlock());
    // The text begins directly behind the record, which is what makes one allocation enough.
    EXPECT_EQ(record->text, reinterpret_cast<char*>(record + 1));
    EXPECT_EQ(record->Length(), 9);
    EXPECT_EQ(String_StoredText(&value), "one block");

    // Set from its own text: the new record copies it before the old one goes.
    RValue::SetString(&value, RValue::GetText(&value));
    EXPECT_STREQ(RValue::GetText(&value), "one block");
    {
        const RValue copy(value);
        // Drops the first holder while the copy still has its reference, so the record and the
        // text inside it must survive.
        value.FreeOwned();
        value.kind = VALUE_UNSET;
        EXPECT_STREQ(RValue::GetText(&copy), "one block");  // a freed block would fail under the sanitizer
    }
}

TEST(StringRecord, StaticRecordOfNullTextHasNoStaticBit)
{
    RValue value;
    RefCountedString* record = RValue::InitStaticString(&value, nullptr);
    // Compares the raw field instead of Length(), which would mask the top bit and hide it if it
    // were set.
    EXPECT_EQ(record->length, 0);
    EXPECT_STREQ(RValue::GetText(&value), "");
}

TEST(StringValue, SetStringWithNullTextReadsAsTheEmptyText)
{
    // Starts as a number, so the call has to change the kind as well as the contents.
    RValue value(4.0);
    RefCountedString* record = RValue::SetString(&value, nullptr);
    EXPECT_EQ(value.Kind(), VALUE_STRING);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text, nullptr);
    EXPECT_EQ(record->length, 0);
    // Compares addresses: the null text is read as the one shared empty text, not as some other
    // empty string.
    EXPECT_EQ(RValue::GetText(&value), String_Empty());
}

TEST(StringValue, SetStringReleasesTheOldRecordAndClearsTheFlags)
{
    RValue keeper;
    RefCountedString* old = RValue::InitString(&keeper, "old");
    // Keeper and value share the old record, count 2. After value moves on, the count must be 1,
    // and keeper keeps the record alive for that check.
    RValue value(keeper);
    value.flags = 7;
    RValue::SetString(&value, "new");
    EXPECT_EQ(old->refCount, 1);
    EXPECT_EQ(value.flags, 0u);
    EXPECT_STREQ(RValue::GetText(&value), "new");
}

TEST(StringValue, SettingAValueFromItsOwnTextKeepsTheText)
{
    RValue value;
    RValue::InitString(&value, "self");
    // The source pointer lies in the record being replaced; releasing that record before copying
    // would read freed memory.
    RValue::SetString(&value, value.pRefString->text);
    EXPECT_STREQ(RValue::GetText(&value), "self");

    RValue::SetStringRecordCopy(&value, value.pRefString);
    EXPECT_STREQ(RValue::GetText(&value), "self");
    // The copy is a new record held only by value, hence a count of 1.
    EXPECT_EQ(value.pRefString->refCount, 1);
}

TEST(StringValue, GetTextOfAnythingButAStringIsTheSharedEmptyText)
{
    RValue number(3.0);
    RValue noRecord;
    noRecord.kind = VALUE_STRING;
    noRecord.pRefString = nullptr;
    EXPECT_EQ(RValue::GetText(&number), String_Empty());
    EXPECT_EQ(RValue::GetText(&noRecord), String_Empty());
    // Leaves the string kind before the value is destroyed, as it has no record to release.
    noRecord.kind = VALUE_UNDEFINED;
}

// += on two strings: a new record of its own, measured by the stored lengths (a static record's
// length carries the static bit), whatever the two sides hold.
TEST(StringValue, JoiningMakesOneRecordOfItsOwnFromTheStoredLengths)
{
    static char constantText[] = "const";
    // The text member matters only for the Text form; Static uses the shared array above, and the
    // other two forms have no text at all.
    struct Side {
        enum { Text, Static, NoRecord, NullText } form;
        const char* text;
    };
    // Builds a value in the wanted form. NoRecord has a null record pointer, while NullText has a
    // record whose text pointer is null.
    auto make = [](const Side& side) {
        RValue value;
        switch (side.form) {
        case Side::Text:
            RValue::InitString(&value, side.text);
            break;
        case Side::Static:
            RValue::InitStaticString(&value, constantText);
            break;
        case Side::NoRecord:
            value.pRefString = nullptr;
            value.kind = VALUE_STRING;
            break;
        case Side::NullText:
            RValue::InitString(&value, nullptr);
            break;
        }
        return value;
    };
    struct Case {
        Side left;
        Side right;
        const char* expected;  // null: a record without text
    };
    const Case cases[] = {
        {{Side::Text, "ab"}, {Side::Text, "cd"}, "abcd"},
        {{Side::Static}, {Side::Text, "!"}, "const!"},
        {{Side::Text, ""}, {Side::Static}, "const"},
        {{Side::NoRecord}, {Side::Text, "x"}, "x"},
        {{Side::Text, "y"}, {Side::NullText}, "y"},
        {{Side::Text, ""}, {Side::Text, ""}, ""},
        {{Side::NoRecord}, {Side::NullText}, nullptr},
    };
    // The left side is also the target, as it is for +=, so the join reads from the record it is
    // about to release.
    for (const Case& c : cases) {
        RValue left = make(c.left);
        const RValue right = make(c.right);
        RefCountedString* before = left.pRefString;
        // The second reference keeps the old record alive after the join. Its address therefore
        // cannot be reused for the new record, and its count can still be read below.
        RValue keeper(left);
        String_Join(&left, &left, &right);

        ASSERT_EQ(left.Kind(), VALUE_STRING);
        RefCountedString* record = left.pRefString;
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record, before);
        EXPECT_EQ(record->refCount, 1);
        // Holds for both outcomes: a joined text is a block of its own, and a record without text
        // has length 0 with the bit clear.
        EXPECT_TRUE(record->HasTextBlock());
        if (c.expected == nullptr) {
            EXPECT_EQ(record->text, nullptr);
            EXPECT_EQ(record->length, 0);
        } else {
            EXPECT_STREQ(record->text, c.expected);
            EXPECT_EQ(record->Length(), static_cast<int32_t>(std::strlen(c.expected)));
        }
        // The NoRecord form had no old record to count.
        if (before != nullptr) {
            EXPECT_EQ(before->refCount, 1) << "the joined value let go of its old record";
        }
    }

    // Target, left and right are the same value here, so both pieces come from the one record that
    // is replaced.
    RValue twice;
    RValue::InitString(&twice, "ab");
    String_Join(&twice, &twice, &twice);
    EXPECT_STREQ(RValue::GetText(&twice), "abab");
}

// Each round adds a reference and drops it again, 20000 times on each of two threads. A lost
// update would leave a count other than 1 or free the record too early.
TEST(StringRecord, CountsSurviveTwoThreadsCopyingAndReleasing)
{
    RValue original;
    RefCountedString* record = RValue::InitString(&original, "threads");
    auto churn = [&original] {
        for (int round = 0; round < 20000; ++round) {
            RValue copy(original);
        }
    };
    std::thread other(churn);
    churn();
    // The count is read only after the other thread has ended, so the plain read does not race
    // with its changes.
    other.join();
    EXPECT_EQ(record->refCount, 1);
}

// ---- Text helpers ----

TEST(StringHelpers, ConcatOfANullAndATextIsASeparateCopy)
{
    const char* text = "tail";
    char* joined = String_Concat(nullptr, text);
    ASSERT_NE(joined, nullptr);
    // The result must be a new block, since the caller passes it to Mem_Free and the literal could
    // not be freed.
    EXPECT_NE(joined, text);
    EXPECT_STREQ(joined, "tail");
    Mem_Free(joined);

    char* both = String_Concat("ab", "cd");
    EXPECT_STREQ(both, "abcd");
    Mem_Free(both);

    EXPECT_EQ(String_Concat(nullptr, nullptr), nullptr);
    EXPECT_EQ(String_Duplicate(nullptr), nullptr);
}

// The arrays are filled to their last byte: the first has no NUL at all, the second has one at
// offset 3. With size 2 the search ends before that NUL, so the answer is the size.
TEST(StringHelpers, LengthBoundedStopsAtTheFirstNulOrTheSize)
{
    const char noTerminator[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const char early[8] = {'a', 'b', 'c', 0, 'e', 'f', 'g', 'h'};
    EXPECT_EQ(String_LengthBounded(noTerminator, 8), 8);
    EXPECT_EQ(String_LengthBounded(early, 8), 3);
    EXPECT_EQ(String_LengthBounded(early, 2), 2);
}

// INT_MIN has no positive counterpart in int and so checks the unsigned magnitude; -1 in radix 16
// shows that only radix 10 writes a sign.
TEST(StringHelpers, TextFromIntFollowsItoa)
{
    struct Case {
        int number;
        int radix;
        const char* expected;
    };
    const Case cases[] = {
        {0, 10, "0"},
        {123, 10, "123"},
        {-45, 10, "-45"},
        {INT_MIN, 10, "-2147483648"},
        {255, 16, "ff"},
        {-1, 16, "ffffffff"},
        {5, 2, "101"},
        {35, 36, "z"},
    };
    for (const Case& c : cases) {
        // Large enough for 32 binary digits and the terminator.
        char text[40];
        EXPECT_STREQ(Text_FromInt(c.number, text, c.radix), c.expected) << c.number << " radix " << c.radix;
    }
}

// ---- Text to number ----

TEST(StringParsers, ParseRealAndBool)
{
    // The two parsers are expected separately, because "TRUE" is no number yet a valid bool. A
    // value column counts only where its parsed column is true.
    struct Case {
        const char* text;
        bool realParsed;
        double real;
        bool boolParsed;
        bool boolean;
    };
    // "0.5" sits exactly on the threshold and must be false, while "ref abc" fails even after its
    // prefix is skipped.
    const Case cases[] = {
        {"ref 42", true, 42, true, true},
        {"  12abc", true, 12, true, true},
        {"1234", true, 1234, true, true},
        {"0.6", true, 0.6, true, true},
        {"0.5", true, 0.5, true, false},
        {"-3e2", true, -300, true, false},
        {"TRUE", false, 0, true, true},
        {"fAlSe", false, 0, true, false},
        {"yes", false, 0, false, false},
        {"ref abc", false, 0, false, false},
        {"", false, 0, false, false},
    };
    for (const Case& c : cases) {
        double real = -1;
        bool boolean = false;
        EXPECT_EQ(String_ParseReal(c.text, &real), c.realParsed) << c.text;
        if (c.realParsed) {
            EXPECT_DOUBLE_EQ(real, c.real) << c.text;
        }
        EXPECT_EQ(String_ParseBool(c.text, &boolean), c.boolParsed) << c.text;
        if (c.boolParsed) {
            EXPECT_EQ(boolean, c.boolean) << c.text;
        }
    }
}

// Both widths share one table: 3000000000 fits 64 bits but is clamped to INT32_MAX in 32, and
// "0x1F" stops after its leading 0.
TEST(StringParsers, ParseIntegersInBase10)
{
    struct Case {
        const char* text;
        bool parsed;
        int32_t int32;
        int64_t int64;
    };
    const Case cases[] = {
        {"42", true, 42, 42},
        {"  -12x", true, -12, -12},
        {"0x1F", true, 0, 0},
        {"3000000000", true, INT32_MAX, 3000000000LL},
        {"-3000000000", true, INT32_MIN, -3000000000LL},
        {"9223372036854775807", true, INT32_MAX, INT64_MAX},
        {"abc", false, 0, 0},
    };
    for (const Case& c : cases) {
        // -1 is not an expected value in the table, so a parser that reports success without
        // writing its result is noticed.
        int32_t int32 = -1;
        int64_t int64 = -1;
        EXPECT_EQ(String_ParseInt32(c.text, &int32), c.parsed) << c.text;
        EXPECT_EQ(String_ParseInt64(c.text, &int64), c.parsed) << c.text;
        if (c.parsed) {
            EXPECT_EQ(int32, c.int32) << c.text;
            EXPECT_EQ(int64, c.int64) << c.text;
        }
    }
}

// A process whose numbers are written with a decimal comma: the test makes that locale itself, in a
// folder of its own named by LOCPATH, from the system's locale sources, so it needs none installed.
TEST(StringParsers, IgnoreTheProcessLocale)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder
        = std::filesystem::temp_directory_path() / ("vornalt-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string made = (folder / "de_DE.UTF-8").string();
    // A failed localedef skips the test rather than failing it, after the folder is removed.
    if (std::system(("localedef -i de_DE -f UTF-8 '" + made + "' > /dev/null 2>&1").c_str()) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 (its sources come with the Debian package locales)";
    }
    const char* path = std::getenv("LOCPATH");
    // Both old settings are copied into strings, because the pointers returned by getenv and
    // setlocale may not outlast the later changes.
    const std::string previousPath = path != nullptr ? path : "";
    const std::string previousLocale = setlocale(LC_NUMERIC, nullptr);
    setenv("LOCPATH", folder.c_str(), 1);
    // The decimal point is looked up only if the locale was really set; the result is kept for a
    // check after the cleanup.
    const bool comma
        = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr && localeconv()->decimal_point == std::string(",");
    double real = 0;
    // Under a decimal comma a plain strtod would stop at the point and give 2.
    const bool parsed = String_ParseReal("2.5", &real);
    // Locale, variable and folder are restored before the assertions, since a failing ASSERT
    // leaves the test at once and would carry the changed locale into later tests.
    setlocale(LC_NUMERIC, previousLocale.c_str());
    // An unset variable and an empty one are different states, so LOCPATH is removed again if it
    // was not set before.
    if (path != nullptr)
        setenv("LOCPATH", previousPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(comma) << "the locale made writes no decimal comma";
    EXPECT_TRUE(parsed);
    EXPECT_EQ(real, 2.5);
}
