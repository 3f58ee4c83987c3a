// The zenity backend against a fake zenity: a script on PATH that writes the arguments it got, one per
// NUL-ended field, and answers with the output and exit code the test set in its environment. A
// button it is told was pressed ends it with the code zenity gives for that button, which zenity takes
// from its own environment where it is set there.

#include "platform/zenity_dialogs.h"

#include "platform/message_box_dialogs.h"
#include "platform/null/null_window_system.h"
#include "platform/quit_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* FAKE_ZENITY = R"(#!/bin/sh
for argument in "$@"; do printf '%s\0' "$argument"; done > "$FAKE_ZENITY_LOG"
printf '%s' "$FAKE_ZENITY_OUTPUT"
case "$FAKE_ZENITY_PRESSED" in
OK) exit "${ZENITY_OK:-0}";;
Cancel) exit "${ZENITY_CANCEL:-1}";;
Escape) exit "${ZENITY_ESC:-1}";;
esac
exit "${FAKE_ZENITY_EXIT:-0}"
)";

class ZenityDialogsTest : public ::testing::Test {
protected:
    fs::path folder;
    std::string savedPath;
    std::ostringstream console;

    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("fake_zenity_" + std::to_string(getpid()));
        fs::create_directories(folder);
        const fs::path program = folder / "zenity";
        std::ofstream(program) << FAKE_ZENITY;
        fs::permissions(program, fs::perms::owner_all);
        savedPath = std::getenv("PATH");
        setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
        setenv("FAKE_ZENITY_LOG", (folder / "argv").c_str(), 1);
        Answer("", 0);
    }

    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(folder);
    }

    static void Answer(const char* output, int exitCode)
    {
        setenv("FAKE_ZENITY_OUTPUT", output, 1);
        setenv("FAKE_ZENITY_EXIT", std::to_string(exitCode).c_str(), 1);
        unsetenv("FAKE_ZENITY_PRESSED");
    }
    static void Press(const char* button) { setenv("FAKE_ZENITY_PRESSED", button, 1); }

    std::vector<std::string> ArgumentsGot() const
    {
        std::ifstream log(folder / "argv");
        std::vector<std::string> arguments;
        std::string argument;
        while (std::getline(log, argument, '\0')) {
            arguments.push_back(argument);
        }
        return arguments;
    }

    ZenityDialogs Backend() { return ZenityDialogs(FindOnPath("zenity"), console); }

    static std::string ReadText(const fs::path& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(ZenityDialogsTest, EachTextIsOneArgumentAndNoShellReadsIt)
{
    ZenityDialogs dialogs = Backend();
    const DialogAnswer answer = dialogs.Run({DialogKind::Message, "Vornalt; rm -rf ~", "--x <b>", ""});
    EXPECT_TRUE(answer.confirmed);
    EXPECT_EQ(ArgumentsGot(),
        (std::vector<std::string>{"--info", "--no-markup", "--title=Vornalt; rm -rf ~", "--text=--x <b>"}));
}

TEST_F(ZenityDialogsTest, AnswersComeFromTheExitCodeAndTheOutput)
{
    struct Case {
        DialogRequest request;
        const char* output;
        int exitCode;
        DialogAnswer expected;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {{DialogKind::Question, "T", "Save?", ""}, "", 0, {true, "", ""},
            {"--question", "--no-markup", "--title=T", "--text=Save?"}},
        {{DialogKind::Question, "T", "Save?", ""}, "", 1, {false, "", ""}, {}},
        {{DialogKind::Input, "T", "Name", "2.50"}, "typed text\n", 0, {true, "typed text", ""},
            {"--entry", "--title=T", "--text=Name", "--entry-text=2.50"}},
        {{DialogKind::Input, "T", "Name", ""}, "ignored\n", 1, {false, "", ""}, {}},
        {{DialogKind::Login, "Login", "", ""}, "me\npass|word\n", 0, {true, "me", "pass|word"},
            {"--forms", "--title=Login", "--add-entry=Username", "--add-password=Password", "--separator=\n"}},
        {{DialogKind::Message, "T", "closed with Escape", ""}, "", 1, {true, "", ""}, {}},
    };
    ZenityDialogs dialogs = Backend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.text);
        Answer(c.output, c.exitCode);
        const DialogAnswer answer = dialogs.Run(c.request);
        EXPECT_EQ(answer.confirmed, c.expected.confirmed);
        EXPECT_EQ(answer.text, c.expected.text);
        EXPECT_EQ(answer.password, c.expected.password);
        if (!c.arguments.empty()) {
            EXPECT_EQ(ArgumentsGot(), c.arguments);
        }
    }
}

// Only a button pressed answers a question: Cancel is its No. The 1 that a window closed without a
// choice gives, and so do a display gone at a logout and GTK's own failures, is no answer. Zenity is
// told the codes to give, whatever the user's environment sets for them.
TEST_F(ZenityDialogsTest, OnlyAButtonPressedAnswersAQuestion)
{
    setenv("ZENITY_CANCEL", "1", 1);
    struct Case {
        const char* what;
        const char* pressed;
        int exitCode;
        bool confirmed, answered;
    };
    const Case cases[] = {
        {"Yes", "OK", 9, true, true},
        {"No", "Cancel", 9, false, true},
        {"closed with Escape", "Escape", 9, false, false},
        {"the display gone", nullptr, 1, false, false},
        {"zenity failed", nullptr, 255, false, false},
    };
    ZenityDialogs dialogs = Backend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer("", c.exitCode);
        if (c.pressed != nullptr) {
            Press(c.pressed);
        }
        const DialogAnswer answer = dialogs.Run({DialogKind::Question, "T", "Save?", ""});
        EXPECT_EQ(answer.confirmed, c.confirmed);
        EXPECT_EQ(answer.answered, c.answered);
    }
    unsetenv("ZENITY_CANCEL");
}

TEST_F(ZenityDialogsTest, FileDialogsPassFiltersAndAskBeforeReplacing)
{
    struct Case {
        FileDialogRequest request;
        const char* output;
        int exitCode;
        std::optional<std::string> expected;
        std::vector<std::string> arguments;
    };
    const std::vector<FileFilter> images = {{"images", {"*.png", "*.bmp"}}, {"chr file", {"*.chr"}}};
    const Case cases[] = {
        {{false, images, "a b.png", "/home/u/art", "Open image"}, "/home/u/art/a b.png\n", 0, "/home/u/art/a b.png",
            {"--file-selection", "--title=Open image", "--filename=/home/u/art/a b.png",
                "--file-filter=images | *.png *.bmp", "--file-filter=chr file | *.chr"}},
        {{true, {{"chr file", {"*.chr"}}}, "tiles", "", ""}, "/tmp/tiles\n", 0, "/tmp/tiles",
            {"--file-selection", "--save", "--confirm-overwrite", "--filename=tiles",
                "--file-filter=chr file | *.chr"}},
        // An entry with no pattern lists every file.
        {{true, {{"Select one...", {""}}, {"oam raw sprite data", {"*.oam"}}}, "a", "/w", ""}, "/w/a.oam\n", 0,
            "/w/a.oam",
            {"--file-selection", "--save", "--confirm-overwrite", "--filename=/w/a", "--file-filter=Select one... | *",
                "--file-filter=oam raw sprite data | *.oam"}},
        {{true, {}, "", "/work/", ""}, "", 1, std::nullopt,
            {"--file-selection", "--save", "--confirm-overwrite", "--filename=/work/"}},
    };
    ZenityDialogs dialogs = Backend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.defaultName);
        Answer(c.output, c.exitCode);
        EXPECT_EQ(dialogs.RunFile(c.request), c.expected);
        EXPECT_EQ(ArgumentsGot(), c.arguments);
    }
}

TEST_F(ZenityDialogsTest, TheAsynchronousDialogIsPolledUntilItEnds)
{
    ZenityDialogs dialogs = Backend();
    EXPECT_FALSE(dialogs.Poll().has_value()) << "nothing is open";
    Answer("42\n", 0);
    dialogs.Open({DialogKind::Input, "T", "Number", "5"});
    std::optional<DialogAnswer> answer;
    // The fake ends at once; the loop only waits for the process to be reaped, for up to a minute
    // (a loaded machine runs it late).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!answer && std::chrono::steady_clock::now() < limit) {
        answer = dialogs.Poll();
        if (!answer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, "42");
    EXPECT_FALSE(dialogs.Poll().has_value()) << "an answer is given once";
}

TEST_F(ZenityDialogsTest, AProgramThatCannotStartCancelsWithAConsoleLine)
{
    ZenityDialogs dialogs((folder / "missing").string(), console);
    const DialogAnswer notShown = dialogs.Run({DialogKind::Input, "T", "Name?", ""});
    EXPECT_FALSE(notShown.confirmed);
    EXPECT_FALSE(notShown.answered);
    dialogs.Open({DialogKind::Question, "T", "Sure?", ""});
    const std::optional<DialogAnswer> answer = dialogs.Poll();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->confirmed);
    EXPECT_EQ(console.str(), "Dialog \"T\" could not be shown: Name?\nDialog \"T\" could not be shown: Sure?\n");
}

// A program ended while its question waits for the answer (SIGTERM's grace running out, a kill)
// takes the dialog with it: none stays on the screen to take an answer that nobody reads. The
// stand-in writes its pid and waits as a dialog nobody answers.
TEST_F(ZenityDialogsTest, ADialogEndsWithTheProgramThatShowsIt)
{
    const fs::path held = folder / "held";
    const fs::path program = folder / "unanswered";
    std::ofstream(program) << "#!/bin/sh\necho $$ > '" << held.string() << ".new'\nmv '" << held.string() << ".new' '"
                           << held.string() << "'\nexec sleep 100000\n";
    fs::permissions(program, fs::perms::owner_all);
    const pid_t shower = fork();
    ASSERT_GE(shower, 0);
    if (shower == 0) {
        ZenityDialogs(program.string(), console).Run({DialogKind::Question, "T", "Save?", ""});
        _exit(0);
    }
    const auto within = [](const std::function<bool()>& test) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!test() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return test();
    };
    pid_t dialog = 0;
    const bool shown = within([&] { return (dialog = std::atoi(ReadText(held).c_str())) > 0; });
    kill(shower, SIGKILL);
    waitpid(shower, nullptr, 0);
    ASSERT_TRUE(shown);
    // Not the test's child: ended once it is gone, or a zombie its new parent has not reaped yet.
    const auto ended = [&] {
        const std::string stat = ReadText("/proc/" + std::to_string(dialog) + "/stat");
        const size_t name = stat.rfind(')');
        return name == std::string::npos || stat.compare(name, 3, ") Z") == 0;
    };
    EXPECT_TRUE(within(ended));
    if (!ended())
        kill(dialog, SIGKILL);
}

// A request to end the program (SIGTERM at a logout, delivered to any of the program's threads)
// while a modal dialog waits ends the dialog unanswered, so the program's end and its autosave run
// before the grace after the signal runs out, not after a user who may be gone. Here the request
// comes from another thread, as a signal may; a dialog still waiting a minute later is ended by the
// test, so that the failure shows.
TEST_F(ZenityDialogsTest, ARequestToEndWhileADialogWaitsEndsItUnanswered)
{
    const fs::path held = folder / "held";
    const fs::path program = folder / "unanswered";
    std::ofstream(program) << "#!/bin/sh\necho $$ > '" << held.string() << ".new'\nmv '" << held.string() << ".new' '"
                           << held.string() << "'\nexec sleep 100000\n";
    fs::permissions(program, fs::perms::owner_all);
    const auto within = [](const std::function<bool()>& test) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!test() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return test();
    };
    const std::function<bool(ZenityDialogs&)> dialogsShown[] = {
        [](ZenityDialogs& dialogs) { return dialogs.Run({DialogKind::Question, "T", "Save?", ""}).answered; },
        [](ZenityDialogs& dialogs) { return dialogs.RunFile({true, {}, "a.qor", "", "Save as"}).has_value(); },
    };
    for (const auto& shown : dialogsShown) {
        fs::remove(held);
        ZenityDialogs dialogs(program.string(), console);
        std::atomic<bool> returned = false, endedByTheTest = false;
        std::thread requester([&] {
            pid_t dialog = 0;
            if (!within([&] { return (dialog = std::atoi(ReadText(held).c_str())) > 0; }))
                return;
            NoteQuitRequest();
            if (!within([&] { return returned.load(); })) {
                endedByTheTest = true;
                kill(dialog, SIGKILL);
            }
        });
        const bool answered = shown(dialogs);
        returned = true;
        requester.join();
        EXPECT_FALSE(endedByTheTest) << "the dialog waited on after the request";
        EXPECT_FALSE(answered);
    }
    EXPECT_EQ(console.str(),
        "Dialog \"T\" ended unanswered: the program is asked to end\n"
        "Dialog \"Save as\" ended unanswered: the program is asked to end\n");
}

TEST_F(ZenityDialogsTest, ZenityIsUsedWhenOnThePathAndMessageBoxesOtherwise)
{
    NullWindowSystem system;
    EXPECT_NE(dynamic_cast<ZenityDialogs*>(MakeDialogBackend(system, console).get()), nullptr);
    setenv("PATH", "/nonexistent", 1);
    EXPECT_NE(dynamic_cast<MessageBoxDialogs*>(MakeDialogBackend(system, console).get()), nullptr);
}

TEST(MessageBoxDialogs, MessagesAndQuestionsAreBoxesAndTextInputIsCancelled)
{
    NullWindowSystem system;
    std::ostringstream console;
    MessageBoxDialogs dialogs(system, console);
    system.QueueMessageBoxAnswer(1);
    EXPECT_TRUE(dialogs.Run({DialogKind::Question, "T", "Save?", ""}).confirmed);
    system.QueueMessageBoxAnswer(0);
    dialogs.Open({DialogKind::Question, "T", "Again?", ""});
    const std::optional<DialogAnswer> no = dialogs.Poll();
    ASSERT_TRUE(no.has_value());
    EXPECT_FALSE(no->confirmed);
    ASSERT_EQ(system.MessageBoxesShown().size(), 2u);
    EXPECT_EQ(system.MessageBoxesShown()[0].buttons, (std::vector<MessageBoxButton>{{1, "Yes"}, {0, "No"}}));
    EXPECT_TRUE(no->answered);
    // A box closed without a choice, and one that could not be shown, are no answer.
    system.QueueMessageBoxAnswer(MessageBoxClosed);
    EXPECT_FALSE(dialogs.Run({DialogKind::Question, "T", "Closed?", ""}).answered);
    const DialogAnswer notShown = dialogs.Run({DialogKind::Question, "T", "Unseen?", ""});
    EXPECT_FALSE(notShown.confirmed);
    EXPECT_FALSE(notShown.answered);

    EXPECT_FALSE(dialogs.Run({DialogKind::Input, "T", "Name?", "x"}).confirmed);
    EXPECT_FALSE(dialogs.RunFile({false, {}, "", "", "Open"}).has_value());
    EXPECT_EQ(console.str(),
        "Question \"Unseen?\" could not be shown\n"
        "Text input \"Name?\" cancelled: zenity is not installed\n"
        "File dialog \"Open\" cancelled: zenity is not installed\n");
}

}  // namespace
}  // namespace platform
