/*
 * Drives error reports through a fake window system, recorded consoles and counting service hooks,
 * so that no real dialog opens and no game ends. Tests queue the dialog answers before reporting,
 * because the report returns only after its dialog has been answered. The last two tests check the
 * dialog's text layout directly.
 */
#include "Files/Debug/ErrorDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debug/ErrorDialog.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/PlatformServices.h"
#include "Files/Value/Error.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int ABORT = 3;
constexpr int COPY = 1063;

class ErrorDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counters are static so that the hooks can reach them without capturing the fixture;
        // they outlive each test and must start again from zero.
        s_gameEndings = 0;
        s_inputClears = 0;
        g_ErrorsSuppressed = false;
        g_ErrorOccurred = false;
        // An abort flag left set by an earlier report would make this test's reports vanish.
        Error_ClearAbort();
        ErrorDisplay_Settings() = ErrorDisplaySettings{};
        g_CodeServices.endGame = [] { ++s_gameEndings; };
        g_PlatformServices.clearInput = [] { ++s_inputClears; };
        ErrorDialog_SetWindowSystem(&m_windows);
    }

    void TearDown() override
    {
        ErrorDialog_SetWindowSystem(nullptr);
        g_PlatformServices = PlatformServices{};
        g_CodeServices = CodeServices{};
        ErrorDisplay_Settings() = ErrorDisplaySettings{};
        Error_ClearAbort();
    }

    static inline int s_gameEndings = 0;
    static inline int s_inputClears = 0;
    platform::NullWindowSystem m_windows;
    // As a member it is built before SetUp and destroyed after TearDown, so both run with the
    // consoles recorded.
    ConsoleRecorder m_consoles;
};

TEST_F(ErrorDisplayTest, WithoutDialogsAReportReachesTheConsoleTheLastErrorAndEndsTheGame)
{
    Error_Finish("first failure");
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"ERROR!!! :: first failure\n"});
    EXPECT_TRUE(g_ErrorOccurred);
    EXPECT_STREQ(Error_LastText(), "first failure");
    EXPECT_EQ(s_inputClears, 1);
    EXPECT_EQ(s_gameEndings, 1);
    EXPECT_TRUE(m_windows.MessageBoxesShown().empty());
}

TEST_F(ErrorDisplayTest, ReportsAfterTheFirstAreDroppedUntilARestartClearsTheAbortFlag)
{
    Error_Finish("fatal one");
    Error_Finish("from a game end event");
    Error_ReportUnhandled("uncaught after the end");
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"ERROR!!! :: fatal one\n"});
    EXPECT_EQ(s_gameEndings, 1);
    EXPECT_STREQ(Error_LastText(), "fatal one");

    Error_ClearAbort();
    Error_ReportUnhandled("after the restart");
    // The recorder still holds the line from before the restart, so the new one is looked for at
    // the end.
    EXPECT_EQ(m_consoles.Output().back(), "ERROR!!! :: after the restart\n");
    EXPECT_EQ(s_gameEndings, 2);
}

TEST_F(ErrorDisplayTest, SuppressedErrorsAreKeptButNotWritten)
{
    g_ErrorsSuppressed = true;
    Error_Finish("quiet");
    // TearDown leaves this flag alone, so the test puts it back itself.
    g_ErrorsSuppressed = false;
    EXPECT_TRUE(m_consoles.Output().empty());
    EXPECT_STREQ(Error_LastText(), "quiet");
    EXPECT_TRUE(g_ErrorOccurred);
    EXPECT_EQ(s_gameEndings, 1);
}

TEST_F(ErrorDisplayTest, TheDialogOffersAbortCopyAndClearAndTheGameEndsAfterIt)
{
    ErrorDisplay_Settings().dialogs = true;
    // Copy does not end the dialog: the box is shown again and takes the second answer, hence two
    // boxes below.
    m_windows.QueueMessageBoxAnswer(COPY);
    m_windows.QueueMessageBoxAnswer(ABORT);
    Error_Finish("stops\tthe game");

    const std::vector<platform::MessageBoxRequest>& boxes = m_windows.MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Code Error");
    std::vector<std::string> buttons;
    for (const platform::MessageBoxButton& button : boxes[0].buttons)
        buttons.push_back(button.text);
    EXPECT_EQ(buttons, (std::vector<std::string>{"Abort", "Copy", "Clear"}));
    EXPECT_EQ(m_windows.ClipboardText(), ErrorDialog_LayOut("stops\tthe game"));
    // The console line carries the text as reported, tab included, while the clipboard has the
    // laid-out form.
    EXPECT_EQ(m_consoles.Output(), std::vector<std::string>{"ERROR!!! :: stops\tthe game\n"});
    EXPECT_EQ(s_gameEndings, 1);
}

TEST_F(ErrorDisplayTest, TheDialogTextHasARuleCrLfLineEndsAndTabsAsSevenSpaces)
{
    const std::string rule = "\r\n" + std::string(43, '_') + "\r\n";
    struct Case {
        std::string text;
        std::string laidOut;
    };
    // Line-end characters are consumed in twos whatever their mix: LF CR CR LF is four characters
    // and gives two line ends, while three LF also give two, the last one unpaired.
    const Case cases[] = {
        {"a\nb\r\nc\rd\te \xC3\xA9", "a\r\nb\r\nc\r\nd       e \xC3\xA9"},
        // A run of k line-end characters gives k/2 line ends, rounded up.
        {"x\n\ny", "x\r\ny"},
        {"x\n\n\ny", "x\r\n\r\ny"},
        {"x\n\r\r\ny", "x\r\n\r\ny"},
        {"end\n", "end\r\n"},
        {"", ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ErrorDialog_LayOut(test.text.c_str()), rule + test.laidOut) << test.text;
}

TEST_F(ErrorDisplayTest, TheDialogTextIsCutAtTwiceTheTextsLengthPlus255BetweenCharacters)
{
    const std::string tabs(100, '\t');
    // The rule takes 47 characters and the tabs 700, 747 in all; the limit is 2 x 100 + 255 = 455.
    EXPECT_EQ(ErrorDialog_LayOut(tabs.c_str()).size(), 455u);
    // 47 + 43 x 7 + 4 = 352 characters come before the e-acute and the limit is 353, inside its two
    // bytes: the whole character goes.
    const std::string text = std::string(43, '\t') + "abcd\xC3\xA9";
    // The text is 43 + 4 + 2 = 49 bytes, so the limit is 98 + 255 = 353. The byte at index 353 is
    // a continuation byte, so the cut moves back to 352, where the character starts.
    const std::string laidOut = ErrorDialog_LayOut(text.c_str());
    EXPECT_EQ(laidOut.size(), 352u);
    EXPECT_EQ(laidOut.back(), 'd');
}

}  // namespace
