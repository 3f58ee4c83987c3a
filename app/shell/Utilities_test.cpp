// The support utilities: number texts, texts, arrays and lists, and the module sides.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Utilities = AppHarness;

// These overloads let the tests pass plain numbers and literals, which convert to krl::Value at
// the call. Scripts without arguments go through krl::CallScript directly.
krl::Value Call(ScriptFunction script, const krl::Value& a) { return krl::CallScript(script, a); }
krl::Value Call(ScriptFunction script, const krl::Value& a, const krl::Value& b)
{
    return krl::CallScript(script, a, b);
}
krl::Value Call(ScriptFunction script, const krl::Value& a, const krl::Value& b, const krl::Value& c)
{
    return krl::CallScript(script, a, b, c);
}

// Copies the elements out as reals, so that two arrays compare by content. Whether they are the
// same array is a separate question, asked through pRefArray below.
std::vector<double> Numbers(const krl::Value& array)
{
    std::vector<double> numbers;
    for (int i = 0; i < array.ArrayLength(); ++i)
        numbers.push_back(array[i].Real());
    return numbers;
}

TEST_F(Utilities, HexadecimalTexts)
{
    ExpectCleanRun(RunInFrame([] {
        struct ToText {
            double value;
            const char* text;
        };
        // The text grows by whole bytes: 255 takes two digits, 256 takes four ("0100") and 65536
        // takes six. A fraction is dropped, so 15.9 reads as 15, and a negative number gives "00".
        for (const ToText c : {ToText{0, "00"}, ToText{10, "0A"}, ToText{15.9, "0F"}, ToText{255, "FF"},
                 ToText{256, "0100"}, ToText{4096, "1000"}, ToText{65535, "FFFF"}, ToText{65536, "010000"},
                 ToText{-1, "00"}, ToText{-300, "00"}})
            EXPECT_EQ(Call(dec_to_hex, c.value).Text(), c.text) << c.value;

        struct ToNumber {
            const char* text;
            int64_t value;
        };
        // Only capital digits count here: "ff" gives -1, which is also the value of sixteen Fs,
        // whose 64 bits are all set. With a seventeenth digit the leading 1 falls outside the 64
        // bits and 0 remains.
        for (const ToNumber c : {ToNumber{"FF", 255}, ToNumber{"0100", 256}, ToNumber{"", 0}, ToNumber{"ff", -1},
                 ToNumber{"FFFFFFFFFFFFFFFF", -1}, ToNumber{"7FFFFFFFFFFFFFFF", INT64_MAX},
                 ToNumber{"10000000000000000", 0}})
            EXPECT_EQ(Call(hex_to_dec, c.text).Int64(), c.value) << c.text;
        // All 64 bits come back: no rounding through a real.
        EXPECT_EQ(Call(hex_to_dec, "123456789ABCDEF1").Int64(), 0x123456789ABCDEF1);

        struct Lenient {
            const char* text;
            double value;
        };
        // Unlike hex_to_dec, this reader takes small letters and the prefixes $ and 0x. A space
        // holds its place as a zero digit: "4 1" is read as 401, so 4 * 256 + 0 * 16 + 1 = 1025.
        for (const Lenient c : {Lenient{"ff", 255}, Lenient{"FF", 255}, Lenient{"$41", 65}, Lenient{"0x1A", 26},
                 Lenient{"4 1", 1025}, Lenient{"", 0}})
            EXPECT_EQ(Call(HexStrToReal, c.text).Real(), c.value) << c.text;
    }));
}

TEST_F(Utilities, BasesAndBits)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            const char* number;
            int from, to;
            const char* text;
        };
        // Leading zeros vanish and the empty text counts as 0. The last number is 2 to the power
        // of 64, a 1 with sixteen zeros in base 16, so the conversion must not pass through a
        // 64-bit integer.
        for (const Case c : {Case{"ff", 16, 10, "255"}, Case{"255", 10, 2, "11111111"}, Case{"00FF", 16, 10, "255"},
                 Case{"", 16, 10, "0"}, Case{"0", 10, 36, "0"}, Case{"Z", 36, 10, "35"},
                 Case{"18446744073709551616", 10, 16, "10000000000000000"}})
            EXPECT_EQ(Call(BaseConvert, c.number, c.from, c.to).Text(), c.text) << c.number;

        struct Bit {
            double value, bit;
            int64_t set;
        };
        // 5 is 101 in binary, so bits 0 and 2 are set and bit 1 is not. Bit numbers wrap at 64:
        // bit 64 of 1 is its bit 0, and bit 65 of 2 is its bit 1.
        for (const Bit c : {Bit{5, 0, 1}, Bit{5, 1, 0}, Bit{5, 2, 1}, Bit{-1, 63, 1}, Bit{1, 64, 1}, Bit{2, 65, 1}})
            EXPECT_EQ(Call(BitTest, c.value, c.bit).Int64(), c.set) << c.value << " bit " << c.bit;
    }));
}

TEST_F(Utilities, ABaseWithoutDigitsGivesTheEmptyTextAndALogLine)
{
    ExpectCleanRun(RunInFrame([] {
        // 1 and 37 lie directly outside the usable bases; 2 and 36 are both accepted in the test
        // above.
        for (const int base : {0, 1, 37}) {
            // Counted anew for each base, because the lines of earlier rounds stay in the log.
            const size_t before = ListEntries(g.logmsgs()).size();
            EXPECT_EQ(Call(BaseConvert, "10", 10, base).Text(), "") << base;
            EXPECT_EQ(ListEntries(g.logmsgs()).size(), before + 1) << base;
        }
    }));
}

TEST_F(Utilities, Texts)
{
    ExpectCleanRun(RunInFrame([] {
        struct Replace {
            int position;
            const char* text;
        };
        // Positions count from 0, so 2 replaces the C. Position 5, right behind the last
        // character, appends; 6 is beyond that and leaves the text as it was.
        for (const Replace c : {Replace{0, "xBCDE"}, Replace{2, "ABxDE"}, Replace{5, "ABCDEx"}, Replace{6, "ABCDE"}})
            EXPECT_EQ(Call(StringReplaceAt, "ABCDE", c.position, "x").Text(), c.text) << c.position;

        struct Name {
            const char* path;
            const char* name;
        };
        // The folder and the last extension go, so "pal.tar.gz" keeps its inner dot. Without a
        // dot, or with nothing before or after it, the result is empty.
        for (const Name c : {Name{"C:\\levels\\map1.nam", "map1"}, Name{"pal.tar.gz", "pal.tar"}, Name{"readme", ""},
                 Name{"x.", ""}, Name{".cfg", ""}})
            EXPECT_EQ(Call(FilenameGetName, c.path).Text(), c.name) << c.path;

        EXPECT_EQ(krl::CallScript(StringConcat).Text(), "");
        EXPECT_EQ(Call(StringConcat, krl::Value::Array()).Text(), "Array: []");
        // Arguments are joined by a comma and a space. An array given as an argument is written
        // out, but one nested inside it appears only as <array>.
        EXPECT_EQ(Call(StringConcat, 1, "a", krl::Value::Array({2, krl::Value::Array({3}), "x"})).Text(),
            "1, a, Array: [2, <array>, x]");

        // The date depends on the day of the run, so only its form is checked: month, day without
        // a leading zero, four-digit year. regex_match must cover the whole text, so extra
        // characters fail too.
        const std::string date = krl::CallScript(GetDate).Text();
        EXPECT_TRUE(std::regex_match(date,
            std::regex("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                       "[1-9][0-9]? [0-9]{4}")))
            << date;
    }));
}

TEST_F(Utilities, ArraysAndLists)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value three = krl::Value::Array({10, 20, 30});
        EXPECT_EQ(Call(ArrayGet, three, 2).Real(), 30);
        const size_t before = ListEntries(g.logmsgs()).size();
        // Index 3 equals the length and is the first one out of range; the script answers 0 and
        // logs one line.
        EXPECT_TRUE(Call(ArrayGet, three, 3) == 0);
        // An ASSERT, as it leaves the lambda on failure and so keeps back() below from running on
        // an empty log.
        ASSERT_EQ(ListEntries(g.logmsgs()).size(), before + 1);
        // Logged in the first frame, after the controller's Step counted it.
        EXPECT_EQ(
            ListEntries(g.logmsgs()).back().Text(), "1: error: array out of range:, Array: [10, 20, 30], req:, 3");

        // Every match is removed, not just the first: both 1s go.
        EXPECT_EQ(Numbers(Call(ArrayRemoveItem, krl::Value::Array({1, 2, 1, 3}), 1)), (std::vector<double>{2, 3}));
        const krl::Value kept = krl::Value::Array({4, 5});
        const krl::Value copy = Call(ArrayRemoveItem, kept, 9);
        EXPECT_EQ(Numbers(copy), Numbers(kept));
        // Even with nothing to remove, the result is a new array with equal contents.
        EXPECT_NE(copy.Raw().pRefArray, kept.Raw().pRefArray);

        // ArrayCopy, in contrast, returns the very array it was given: both values hold the same
        // pointer.
        EXPECT_EQ(Call(ArrayCopy, three).Raw().pRefArray, three.Raw().pRefArray);
        EXPECT_EQ(Numbers(Call(ArrayAddItem, krl::Value::Array({1}), 40)), (std::vector<double>{1, 40}));

        const krl::Value list = krl::ds_list_create();
        for (const char* entry : {"a", "b", "c"})
            krl::ds_list_add(list, entry);
        // Swaps by position, counted from 0; the entry between them must stay in place.
        krl::CallScript(ds_list_swap, list, 0, 2);
        std::vector<std::string> entries;
        for (const krl::Value& entry : ListEntries(list))
            entries.push_back(entry.Text());
        EXPECT_EQ(entries, (std::vector<std::string>{"c", "b", "a"}));
    }));
}

TEST_F(Utilities, ModuleSides)
{
    ExpectCleanRun(RunInFrame([] {
        for (int module = 1; module <= 14; ++module) {
            // Both scripts take no argument and answer for the current module, so it has to be set
            // before either call. Modules 3, 12 and 13 have both sides; 4, 10, 11 and 14 have
            // neither.
            g.set_currentmodule(module);
            const bool background
                = module == 1 || module == 3 || module == 5 || module == 6 || module == 12 || module == 13;
            const bool sprites = module == 2 || module == 3 || module == 7 || module == 8 || module == 9 || module == 12
                || module == 13;
            EXPECT_EQ(krl::CallScript(BgModule).Truthy(), background) << module;
            EXPECT_EQ(krl::CallScript(SprModule).Truthy(), sprites) << module;
        }
    }));
}

}  // namespace
