/*
 * Runs ShowMessage and ShowErrorDialog against a NullWindowSystem, which hands back queued button
 * ids as answers and records the boxes shown and the clipboard writes. A test queues its answers
 * before the call, one for each box the dialog will show, since ShowErrorDialog loops until Abort
 * or an allowed Ignore. With nothing queued the box counts as not shown, and the text lands in the
 * string stream that stands for standard error.
 */
#include "platform/dialogs.h"

#include "platform/null/null_window_system.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

// These repeat the ids of the error dialog's own enum, which is local to dialogs.cpp, so a change
// there must be made here too.
constexpr int Abort = 3;
constexpr int Ignore = 4;
constexpr int Copy = 1063;
constexpr int Clear = 1064;

class DialogsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so queued answers, recorded boxes and
    // clipboard counts never carry over.
    NullWindowSystem system;
    std::ostringstream standardError;

    // Keeps the buttons' order, so comparing the result checks their layout as well as their
    // presence.
    std::vector<int> ButtonIdsOf(const MessageBoxRequest& box)
    {
        std::vector<int> ids;
        for (const MessageBoxButton& button : box.buttons) {
            ids.push_back(button.id);
        }
        return ids;
    }
};

TEST_F(DialogsTest, ShowMessageUsesTheCaptionAsTitle)
{
    system.QueueMessageBoxAnswer(1);
    EXPECT_EQ(ShowMessage(system, "Vornalt \xE2\x80\x94 demo", "Saved.\r\nDone", standardError), 1);
    ASSERT_EQ(system.MessageBoxesShown().size(), 1u);
    const MessageBoxRequest& box = system.MessageBoxesShown()[0];
    EXPECT_EQ(box.title, "Vornalt \xE2\x80\x94 demo");
    EXPECT_EQ(box.text, "Saved.\nDone");
    EXPECT_EQ(box.buttons, (std::vector<MessageBoxButton>{{1, "OK"}}));
    EXPECT_EQ(standardError.str(), "");
}

TEST_F(DialogsTest, ShowMessageWithoutDisplayWritesToStandardError)
{
    EXPECT_EQ(ShowMessage(system, "Vornalt", "No display here", standardError), 0);
    EXPECT_EQ(standardError.str(), "No display here\n");
}

TEST_F(DialogsTest, ErrorDialogOffersIgnoreOnlyWhenAllowed)
{
    ErrorDialogRequest request{"ERROR in\r\naction number 1", true};
    system.QueueMessageBoxAnswer(Ignore);
    EXPECT_EQ(ShowErrorDialog(system, request, standardError), ErrorDialogChoice::Ignore);

    // The same window system records both calls, so the second dialog is boxes[1] below.
    request.showIgnore = false;
    system.QueueMessageBoxAnswer(Abort);
    EXPECT_EQ(ShowErrorDialog(system, request, standardError), ErrorDialogChoice::Abort);

    const auto& boxes = system.MessageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Code Error");
    EXPECT_EQ(boxes[0].kind, MessageBoxKind::Error);
    EXPECT_EQ(boxes[0].text, "ERROR in\naction number 1");
    EXPECT_EQ(ButtonIdsOf(boxes[0]), (std::vector{Abort, Ignore, Copy, Clear}));
    EXPECT_EQ(boxes[0].buttons[0].text, "Abort");
    EXPECT_EQ(boxes[0].buttons[1].text, "Ignore");
    EXPECT_EQ(boxes[0].buttons[2].text, "Copy");
    EXPECT_EQ(boxes[0].buttons[3].text, "Clear");
    EXPECT_EQ(ButtonIdsOf(boxes[1]), (std::vector{Abort, Copy, Clear}));
}

TEST_F(DialogsTest, CopyPutsTheTextBytesOnTheClipboardAndShowsTheDialogAgain)
{
    const std::string text = "Caf\xC3\xA9 failed\r\nline 2";
    ErrorDialogRequest request{text, true};
    system.QueueMessageBoxAnswer(Copy);
    // Closing matches no button id, so the loop shows the box a third time and needs the Abort
    // queued next.
    system.QueueMessageBoxAnswer(MessageBoxClosed);
    system.QueueMessageBoxAnswer(Abort);
    EXPECT_EQ(ShowErrorDialog(system, request, standardError), ErrorDialogChoice::Abort);
    // The clipboard keeps the CR-LF that the box's own text loses.
    EXPECT_EQ(system.ClipboardText(), text);
    EXPECT_EQ(system.MessageBoxesShown().size(), 3u) << "Copy and closing both leave the dialog open";
    EXPECT_EQ(request.text, text);
}

TEST_F(DialogsTest, CopyAfterClearCopiesNothing)
{
    ErrorDialogRequest request{"some error", true};
    system.QueueMessageBoxAnswer(Clear);
    system.QueueMessageBoxAnswer(Copy);
    system.QueueMessageBoxAnswer(Ignore);
    EXPECT_EQ(ShowErrorDialog(system, request, standardError), ErrorDialogChoice::Ignore);
    // Clear reset the optional text, so Copy skips the clipboard call altogether.
    EXPECT_EQ(system.ClipboardWrites(), 0);
    EXPECT_FALSE(request.text.has_value());
    ASSERT_EQ(system.MessageBoxesShown().size(), 3u);
    EXPECT_EQ(system.MessageBoxesShown()[1].text, " ");
}

TEST_F(DialogsTest, WithoutDisplayTheErrorGoesToStandardError)
{
    ErrorDialogRequest ignorable{"recoverable\r\nerror", true};
    // No answer is queued, so showIgnore alone decides the result: true gives Ignore, false gives
    // Abort.
    EXPECT_EQ(ShowErrorDialog(system, ignorable, standardError), ErrorDialogChoice::Ignore);
    ErrorDialogRequest fatal{"fatal error", false};
    EXPECT_EQ(ShowErrorDialog(system, fatal, standardError), ErrorDialogChoice::Abort);
    EXPECT_EQ(standardError.str(), "recoverable\nerror\nfatal error\n");
}

}  // namespace
}  // namespace platform
