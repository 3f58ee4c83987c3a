#include "Files/Code/Error.h"

#include <gtest/gtest.h>

#include <string>

#include "Files/Code/ErrorRecorder_test.h"

using ErrorRaiseTest = ErrorRecorder;

TEST_F(ErrorRaiseTest, FormatsTheTextForTheReporterAndNotesTheError)
{
    Error_Raise("%s argument %d incorrect type (%s)", "abs", 1, "string");

    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "abs argument 1 incorrect type (string)");
    EXPECT_TRUE(g_ErrorHappened);
}

TEST_F(ErrorRaiseTest, SuppressedErrorsAreOnlyNoted)
{
    g_ErrorsSuppressed = true;
    Error_Raise("quiet %d", 1);
    g_ErrorsSuppressed = false;

    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(g_ErrorHappened);
}

TEST_F(ErrorRaiseTest, LongTextsAreCutAt1023Characters)
{
    std::string longText(3000, 'x');
    Error_Raise("%s", longText.c_str());

    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], std::string(1023, 'x'));
}

TEST(ErrorDefaultReporter, WritesTheTextAndANewlineToStandardError)
{
    ErrorReporter recorder = Error_SetReporter(nullptr);
    ErrorReporter standardError = Error_SetReporter(recorder);

    testing::internal::CaptureStderr();
    standardError("something failed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "something failed\n");
}
