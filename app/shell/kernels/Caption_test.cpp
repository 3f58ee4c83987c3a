// The caption's title, state and time texts.

#include "shell/kernels/Caption.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

TEST(CaptionTitle, LongNamesAreCutAfterTwentyCharacters)
{
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"", "T "},
        {"Untitled Project", "T Untitled Project"},
        {"12345678901234567890", "T 12345678901234567890"},
        {"123456789012345678901", "T 12345678901234567890..."},
        // Characters, not bytes: twenty two-byte letters fit.
        {"\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4"
         "\u00e4\u00e4",
            "T "
            "\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4"
            "\u00e4\u00e4\u00e4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionTitle("T", c.name), c.expected) << c.name;
}

TEST(CaptionState, TheTextOfTheState)
{
    EXPECT_EQ(CaptionState(true, "(UNSAVED)", "(SAVED!)"), " (UNSAVED)");
    EXPECT_EQ(CaptionState(false, "(UNSAVED)", "(SAVED!)"), " (SAVED!)");
}

TEST(CaptionTime, MinutesAndSecondsSinceTheSave)
{
    const struct {
        double seconds;
        const char* shown;
    } cases[]
        = {{0, "00:00"}, {59.9, "00:59"}, {600, "10:00"}, {6000, "100:00"}, {125 * 60 + 7, "125:07"}, {61.5, "01:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(CaptionTime(c.seconds), std::string(" last save: ") + c.shown) << c.seconds;
}

// The texts are kept while the inputs compare equal: equal inputs must show the same time, on both
// sides of zero; from zero on, a time shown again must compare equal too, or the texts would be made
// every frame.
TEST(CaptionInputs, EqualWhileTheyShowTheSameTime)
{
    const auto at = [](double seconds) { return CaptionInputs{"T", "name", false, "(UNSAVED)", "(SAVED!)", seconds}; };
    for (double seconds = -130; seconds < 130; seconds += 0.25) {
        for (const double later : {0.25, 0.5, 1.0, 1.25}) {
            const bool equal = at(seconds) == at(seconds + later);
            const bool sameText = MakeCaption(at(seconds)).time == MakeCaption(at(seconds + later)).time;
            if (equal) {
                EXPECT_TRUE(sameText) << seconds << " and " << seconds + later;
            }
            if (seconds >= 0) {
                EXPECT_EQ(equal, sameText) << seconds << " and " << seconds + later;
            }
        }
    }
}

TEST(CaptionInputs, AnyOtherInputChangesThem)
{
    const CaptionInputs base{"T", "name", false, "(UNSAVED)", "(SAVED!)", 5};
    CaptionInputs changed[5] = {base, base, base, base, base};
    changed[0].title = "U";
    changed[1].projectName = "other";
    changed[2].unsaved = true;
    changed[3].unsavedText = "(NOT SAVED)";
    changed[4].savedText = "(SAVED)";
    for (const CaptionInputs& inputs : changed)
        EXPECT_FALSE(inputs == base) << inputs.title << inputs.projectName << inputs.unsavedText << inputs.savedText;
}

}  // namespace
