// The zenity backend against a fake zenity: a script on PATH that writes the arguments it got, one per
// NUL-ended field, and answers with the output and exit code the test set in its environment.

#include "platform/zenity_dialogs.h"

#include "platform/message_box_dialogs.h"
#include "platform/null/null_window_system.h"

#include <gtest/gtest.h>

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
    }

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
    EXPECT_FALSE(dialogs.Run({DialogKind::Input, "T", "Name?", ""}).confirmed);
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

    EXPECT_FALSE(dialogs.Run({DialogKind::Input, "T", "Name?", "x"}).confirmed);
    EXPECT_FALSE(dialogs.RunFile({false, {}, "", "", "Open"}).has_value());
    EXPECT_EQ(console.str(),
        "Text input \"Name?\" cancelled: zenity is not installed\n"
        "File dialog \"Open\" cancelled: zenity is not installed\n");
}

}  // namespace
}  // namespace platform
