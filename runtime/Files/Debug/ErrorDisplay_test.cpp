#include "Files/Debug/ErrorDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Error.h"
#include "Files/Debug/ErrorDialog.h"
#include "Files/Services/PlatformServices.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int ABORT = 3;
constexpr int IGNORE = 4;
constexpr int COPY = 1063;

class ErrorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_gameEndings = 0;
        s_inputClears = 0;
        g_ErrorsSuppressed = false;
        g_ErrorOccurred = false;
        ErrorDisplay_Reset();
        ErrorDisplay_Settings() = ErrorDisplaySettings{};
        ErrorDisplay_Settings().endGame = [] { ++s_gameEndings; };
        g_PlatformServices.clearInput = [] { ++s_inputClears; };
        ErrorDialog_SetWindowSystem(&m_windows);
    }

    void TearDown() override
    {
        ErrorDialog_SetWindowSystem(nullptr);
        g_PlatformServices = PlatformServices{};
        ErrorDisplay_Settings() = ErrorDisplaySettings{};
        ErrorDisplay_Reset();
    }

    std::string ShowCapturingStandardError(const char* text, bool fatal)
    {
        testing::internal::CaptureStderr();
        Error_Show(text, fatal);
        return testing::internal::GetCapturedStderr();
    }

    static inline int s_gameEndings = 0;
    static inline int s_inputClears = 0;
    platform::NullWindowSystem m_windows;
};

TEST_F(ErrorDisplayTest, WithoutTheDialogTheTextGoesToTheErrorConsole)
{
    EXPECT_EQ(ShowCapturingStandardError("first failure", false), "ERROR!!! :: first failure\n");
    EXPECT_TRUE(g_ErrorOccurred);
    EXPECT_STREQ(Error_LastText(), "first failure");
    EXPECT_EQ(s_inputClears, 1);
    EXPECT_EQ(s_gameEndings, 0);
    EXPECT_TRUE(m_windows.MessageBoxesShown().empty());
}

TEST_F(ErrorDisplayTest, AFatalErrorEndsTheGameOnceAndSilencesLaterErrors)
{
    ShowCapturingStandardError("fatal one", true);
    EXPECT_EQ(s_gameEndings, 1);
    EXPECT_EQ(ShowCapturingStandardError("after the end", false), "");
    EXPECT_EQ(s_gameEndings, 1);
    EXPECT_STREQ(Error_LastText(), "fatal one");

    ErrorDisplay_Reset();
    ErrorDisplay_Settings().everyErrorFatal = true;
    ShowCapturingStandardError("made fatal", false);
    EXPECT_EQ(s_gameEndings, 2);
}

TEST_F(ErrorDisplayTest, SuppressedErrorsAreKeptButNotWritten)
{
    g_ErrorsSuppressed = true;
    EXPECT_EQ(ShowCapturingStandardError("quiet", false), "");
    g_ErrorsSuppressed = false;
    EXPECT_STREQ(Error_LastText(), "quiet");
    EXPECT_TRUE(g_ErrorOccurred);
}

TEST_F(ErrorDisplayTest, TheDialogOffersIgnoreOnlyForErrorsThatAreNotFatal)
{
    ErrorDisplay_Settings().dialogEnabled = true;
    m_windows.QueueMessageBoxAnswer(IGNORE);
    ShowCapturingStandardError("may go on", false);
    EXPECT_EQ(s_gameEndings, 0);

    m_windows.QueueMessageBoxAnswer(ABORT);
    ShowCapturingStandardError("stops", true);
    EXPECT_EQ(s_gameEndings, 1);

    const std::vector<platform::MessageBoxRequest>& boxes = m_windows.MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Code Error");
    EXPECT_EQ(boxes[0].buttons.size(), 4u);
    EXPECT_EQ(boxes[1].buttons.size(), 3u);
}

TEST_F(ErrorDisplayTest, ChoosingAbortMakesTheErrorFatal)
{
    ErrorDisplay_Settings().dialogEnabled = true;
    m_windows.QueueMessageBoxAnswer(ABORT);
    ShowCapturingStandardError("not fatal by itself", false);
    EXPECT_EQ(s_gameEndings, 1);
}

TEST_F(ErrorDisplayTest, TheDialogTextHasARuleCrLfLineEndsAndTabsAsSevenSpaces)
{
    m_windows.QueueMessageBoxAnswer(COPY);
    m_windows.QueueMessageBoxAnswer(ABORT);
    EXPECT_TRUE(ErrorDialog_Text("a\nb\r\nc\rd\te \xC3\xA9", true));
    EXPECT_EQ(m_windows.ClipboardText(), "\r\n" + std::string(43, '_') + "\r\na\r\nb\r\nc\r\nd       e \xC3\xA9");
}

}  // namespace
