// The extension-list and autosave-interval fields' rules.

#include <gtest/gtest.h>

#include "ui/kernels/FieldRules.h"

namespace {

using namespace qor::ui;

// The three functions are checked on the same text because they are independent: an invalid text
// still gets a setting and a display.
TEST(FieldRules, ExtensionListsStoreCompleteGroupsAndShowEveryCharacter)
{
    struct Case {
        const char* text;
        bool valid;
        const char* setting;
        const char* display;
    };
    for (const Case& c : {
             // In "dat pal" the space counts as a character, so the groups are "dat", " pa" and
             // "l"; the display then has two spaces in a row, one from the separator and one from
             // the text.
             Case{"datpalbin", true, "datpalbin", "dat, pal, bin"},
             Case{"datpa", true, "dat", "dat, pa"},
             Case{"", true, "", ""},
             Case{"dat pal", false, "dat pa", "dat,  pa, l"},
             Case{"dät_-ñ", true, "dät_-ñ", "dät, _-ñ"},
             Case{"Ñ", false, "", "Ñ"},
             Case{"dat.", false, "dat", "dat, ."},
             Case{"ñ", true, "", "ñ"},
         }) {
        EXPECT_EQ(ExtensionListValid(c.text), c.valid) << c.text;
        EXPECT_EQ(ExtensionSetting(c.text), c.setting) << c.text;
        EXPECT_EQ(ExtensionDisplay(c.text), c.display) << c.text;
    }
}

TEST(FieldRules, TheIntervalReadsDigitsAsMinutesAndSeconds)
{
    struct Case {
        const char* text;
        const char* digits;
        const char* display;
        int seconds;
    };
    for (const Case& c : {
             // Two digits or fewer are all seconds, so 90 stays 00:90, while 130 gives the same 90
             // seconds as 01:30. The longest text keeps all its digits, but its display and
             // seconds come from the first four: 12 x 60 + 34 = 754.
             Case{"", "", "00:00 (off)", 0},
             Case{"0", "", "00:00 (off)", 0},
             Case{"5", "5", "00:05", 5},
             Case{"90", "90", "00:90", 90},
             Case{"130", "130", "01:30", 90},
             Case{"199", "199", "01:99", 159},
             Case{"1234", "1234", "12:34", 754},
             Case{"007", "7", "00:07", 7},
             Case{"0030", "30", "00:30", 30},
             Case{"9999", "9999", "99:99", 6039},
             Case{"123456789012345678901234567890", "123456789012345678901234567890", "12:34", 754},
         }) {
        const IntervalReading reading = ReadInterval(c.text);
        EXPECT_TRUE(reading.valid) << c.text;
        EXPECT_EQ(reading.digits, c.digits) << c.text;
        EXPECT_EQ(reading.display, c.display) << c.text;
        EXPECT_EQ(reading.seconds, c.seconds) << c.text;
    }
}

TEST(FieldRules, AnIntervalWithOtherCharactersIsInvalidAndGivesNoValue)
{
    // The last text is a digit outside ASCII; none of its UTF-8 bytes falls between '0' and '9',
    // so it fails like a letter. The seconds stay at their default because the reader returns
    // before parsing.
    for (const char* text : {"1a", " 5", "-5", "1.5", "٣"}) {
        const IntervalReading reading = ReadInterval(text);
        EXPECT_FALSE(reading.valid) << text;
        EXPECT_EQ(reading.seconds, 0) << text;
    }
}

TEST(FieldRules, TheOpeningTextReadsBackAsTheSameInterval)
{
    struct Case {
        int seconds;
        const char* text;
    };
    // 6001 is the first of these values to need more than 59 in the seconds, and 100000 hits the
    // cap on both halves.
    for (const Case& c : {Case{0, "00:00"}, Case{30, "00:30"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{90, "01:30"},
             Case{599, "09:59"}, Case{600, "10:00"}, Case{754, "12:34"}, Case{5999, "99:59"}, Case{6001, "99:61"},
             Case{6039, "99:99"}, Case{100000, "99:99"}, Case{-5, "00:00"}}) {
        EXPECT_EQ(IntervalOpeningText(c.seconds), c.text) << c.seconds;
    }
    // The field edits the opening text's digits; up to its largest value they give the value back.
    for (int seconds = 0; seconds <= 6039; ++seconds) {
        // The minutes have two digits at most and are padded to two, so the colon is at index 2.
        // For 90 the text 01:30 becomes 0130, which reads as 1 and 30.
        std::string digits = IntervalOpeningText(seconds);
        digits.erase(2, 1);
        ASSERT_EQ(ReadInterval(digits).seconds, seconds) << seconds;
    }
}

}  // namespace
