// The clipboard example on a left press: its two file dialogs and what each answer does, with the
// stand-in library and without any.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "AppLayer/With.h"
#include "GameNames.h"
#include "harness/AppHarness.h"
#include "tools/SorvexStandInFixtures.h"

namespace {

// The tests queue dialog answers, perform the example's press event inside a frame, then check
// which dialogs were shown and which file was written. The parameterized test runs with the
// clipboard library present and varies the clipboard's content and both answers; the last test
// runs without it.
constexpr int MOUSE_EVENTS = 6, GLOBAL_LEFT_PRESSED = 53;
constexpr const char* PICTURE = "PNG bytes as the stand-in copies them";

// The example stands in no room, so an instance is made here, and With makes it the one the event
// runs on.
void PressLeft()
{
    const krl::Value example = krl::instance_create_depth(0, 0, 0, qor::object::obj_example);
    krl::With(example, [] { krl::event_perform(MOUSE_EVENTS, GLOBAL_LEFT_PRESSED); });
}

// An empty path stands for a cancelled dialog, which answers with empty text.
void Answer(platform::ScriptedDialogs& dialogs, const std::optional<std::string>& path)
{
    dialogs.QueueAnswer({.confirmed = path.has_value(), .text = path.value_or("")});
}

struct Case {
    const char* name;
    bool clipboardHolds;  // a picture on the clipboard before the press
    bool openChosen, saveChosen;
    // One when the clipboard is still empty after the open dialog, otherwise two.
    size_t dialogsShown;
    bool saved;  // the save dialog's file holds the clipboard's picture
};

class ClipboardExample : public WithTheStandIn, public testing::WithParamInterface<Case> { };

TEST_P(ClipboardExample, OffersTheOpenThenTheSaveWhileThereIsAPicture)
{
    const Case& c = GetParam();
    const std::string source = root + "/source.png", target = root + "/target.png";
    WriteFile(source, PICTURE);
    if (c.clipboardHolds)
        WriteFile(clipboard, PICTURE);
    // Answers are used in the order queued, open before save. Both are queued even when only the
    // first dialog is expected.
    Answer(dialogs, c.openChosen ? std::optional(source) : std::nullopt);
    Answer(dialogs, c.saveChosen ? std::optional(target) : std::nullopt);
    ExpectCleanRun(RunInFrame(PressLeft));
    // An assertion that stops the test, because the entries are indexed below.
    ASSERT_EQ(dialogs.FilesShown().size(), c.dialogsShown);
    EXPECT_FALSE(dialogs.FilesShown()[0].save);
    EXPECT_EQ(dialogs.FilesShown()[0].defaultName, "Untitled.png");
    if (c.dialogsShown == 2) {
        EXPECT_TRUE(dialogs.FilesShown()[1].save);
    }
    EXPECT_EQ(std::filesystem::exists(target), c.saved);
    if (c.saved) {
        EXPECT_EQ(ReadFile(target), PICTURE);
    }
}

// The last case starts with an empty clipboard: the opened file is loaded onto it during the
// press, so the picture check passes and the save follows.
INSTANTIATE_TEST_SUITE_P(Answers, ClipboardExample,
    testing::Values(Case{"BothCancelledWithNothingOnTheClipboard", false, false, false, 1, false},
        Case{"BothCancelledWithAPicture", true, false, false, 2, false},
        Case{"TheOpenCancelledStillSavesThePicture", true, false, true, 2, true},
        Case{"AnOpenedFileIsSaved", false, true, true, 2, true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

using ClipboardExampleAlone = AppHarness;

TEST_F(ClipboardExampleAlone, WithoutTheLibraryNoSaveIsOffered)
{
    const std::string source = root + "/source.png";
    WriteFile(source, PICTURE);
    dialogs.QueueAnswer({.confirmed = true, .text = source});
    // The open dialog is confirmed, yet with no library the picture check is not true, so the
    // event returns before the save dialog.
    ExpectCleanRun(RunInFrame(PressLeft));
    EXPECT_EQ(dialogs.FilesShown().size(), 1u);
}

}  // namespace
