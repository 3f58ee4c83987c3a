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

}  // namespace
