// The unclean-exit marker over a run, the crash note of an error nothing caught and its fate at the
// next starts, and the Game End question with its answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Files/Window/Run_Window.h"
#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "shell/CrashReport.h"
#include "base/Shell.h"

KRL_DECLARE_SCRIPT(ExceptionHandler_Unhandled);

namespace {

using CrashHandling = AppHarness;

const std::string RUNNING(1, '\1');
const std::string CLOSED(1, '\0');
const std::string SEPARATOR = "\r\n\r\n--------------------------------------------\r\n\r\n";
constexpr const char* SAVE_QUESTION = "Unsaved changes! Save to a file?";

TEST_F(CrashHandling, ARunHoldsTheMarkerAtOneAndAnOrderlyEndClosesIt)
{
    std::string during;
    ExpectCleanRun(RunInFrame([&] { during = SaveFile("crashhandler.bin"); }));
    EXPECT_EQ(during, RUNNING);
    EXPECT_EQ(SaveFile("crashhandler.bin"), CLOSED);
    // The marker's writes, which do not wait for the disk, still replace it in one step and leave no
    // temporary beside it.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/save"))
        EXPECT_NE(entry.path().filename().string().rfind(".krl_save_", 0), 0u) << entry.path();
    // The next start finds a clean marker: nothing to ask.
    WriteFile(root + "/save/autosave.qor", "any");
    ExpectCleanRun(RunInFrame([] {}));
    EXPECT_TRUE(dialogs.Shown().empty());
}

// Two editors on one save area. While another holds its marker (the test holds the lock, as that
// editor's process would), this one takes a marker of its own, asks nothing, and its orderly end
// closes only its own. When the other ends without closing its marker, the next start offers the
// autosave and takes the first marker again.
TEST_F(CrashHandling, EachRunningEditorHasItsOwnMarkerAndAGoneOnesCrashIsOffered)
{
    const std::string first = root + "/save/crashhandler.bin";
    WriteFile(first, RUNNING);
    WriteFile(root + "/save/autosave.qor", "any");
    const int other = open(first.c_str(), O_RDONLY);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    std::string during;
    ExpectCleanRun(RunInFrame([&] { during = SaveFile("crashhandler-2.bin"); }));
    EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;
    EXPECT_EQ(during, RUNNING);
    EXPECT_EQ(SaveFile("crashhandler-2.bin"), CLOSED);
    EXPECT_EQ(SaveFile("crashhandler.bin"), RUNNING) << "the other editor's marker is its own";

    close(other);
    dialogs.QueueAnswer({.confirmed = false});
    ExpectCleanRun(RunInFrame([&] { during = SaveFile("crashhandler.bin"); }));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, "Qor did not properly close last time. Load auto backup file?");
    EXPECT_EQ(during, RUNNING);
    EXPECT_EQ(SaveFile("crashhandler.bin"), CLOSED);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/crashhandler-2.bin")) << "a finished run's marker goes";
}

// After a crash the user takes the autosave back: it is work no project file holds, so the editor
// starts with the unsaved mark set, the caption says so, and the exit asks to save it.
TEST_F(CrashHandling, ARestoredAutosaveIsUnsavedWork)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_projname("Rescued");
        krl::CallScript(SaveQor, "autosave.qor", true);
    }));
    WriteFile(root + "/save/crashhandler.bin", RUNNING);
    dialogs.QueueAnswer({.confirmed = true});
    ExpectCleanRun(Run([](int frame) {
        EXPECT_EQ(g.projname(), "Rescued - AUTO BACKUP");
        EXPECT_TRUE(g.qorunsaved());
        if (frame == 4) {
            EXPECT_NE(Window_Handle()->Caption().find("(UNSAVED)"), std::string::npos)
                << Window_Handle()->Caption();
        }
        return frame < 4;
    }));
    ASSERT_GE(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown().back().text, SAVE_QUESTION) << "the exit asks";
}

// The note's layout, from an exception struct as the runtime makes it.
TEST_F(CrashHandling, TheCrashNoteFollowsItsLayoutAndTheHandlerAsksToSave)
{
    const struct {
        const char* what;
        std::vector<std::string> trace;
        std::string traceText;
    } cases[] = {
        {"no stack lines", {}, ""},
        {"two stack lines", {"krl_Script_a (line 3)", "krl_Script_b (line 9)"},
            "\r\nLine 0: krl_Script_a (line 3)\r\nLine 1: krl_Script_b (line 9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string note;
        ExpectCleanRun(RunInFrame([&] {
            krl::Value trace = krl::Value::Array();
            for (const std::string& line : c.trace)
                trace.SetAt(trace.ArrayLength(), krl::Value(line));
            const krl::Value exception = krl::Value::Struct();
            exception.SetMember("message", "out of tiles");
            exception.SetMember("script", "krl_Script_b");
            exception.SetMember("line", 9);
            exception.SetMember("stacktrace", trace);
            exception.SetMember("longMessage", "the long text");
            EXPECT_EQ(krl::CallScript(ExceptionHandler_Unhandled, exception).Int(), 1);
            note = SaveFile("crash.txt");
        }));
        EXPECT_EQ(note,
            "Qor Unhandled exception\r\nPublic: yes\r\nVersion 0.206\r\nProject File Format: 3.0\r\n\r\n"
            "Message: out of tiles\r\nScript: krl_Script_b\r\nLine: 9\r\n\r\nStack Trace:"
                + c.traceText + SEPARATOR + "Long Message:\r\nthe long text" + SEPARATOR + "System Info:\r\n");
        ASSERT_FALSE(dialogs.Shown().empty());
        EXPECT_EQ(dialogs.Shown().back().text,
            "out of tiles\nThere was an unexpected error.\nThe application will now close.\n\nWould you like to "
            "attempt to save the project now?");
    }
}

// An error nothing catches ends the process with a failure code, after the note and the save
// offer; the marker keeps its 1. The note then stays while the user chose never to send, and goes
// at the first start that may not send it either (no crash-report service in this build).
TEST_F(CrashHandling, AnUncaughtErrorLeavesTheNoteAndEndsTheProcessWithAFailure)
{
    const auto consent = [this](double errorreport) {
        ExpectCleanRun(RunInFrame([&] {
            g.set_errorreport(errorreport);
            krl::CallScript(SettingsSave);
        }));
    };
    consent(2);
    dialogs.QueueAnswer({.confirmed = true});
    dialogs.QueueAnswer({.confirmed = true, .text = root + "/save/rescued.qor"});
    EXPECT_EXIT(Run([](int) {
        g.set_projname("Rescued");
        const krl::Value wrong = krl::Value("tiles") - krl::Value(1);
        return wrong.Truthy();
    }),
        testing::ExitedWithCode(1), "");
    const std::string note = SaveFile("crash.txt");
    EXPECT_EQ(note.rfind("Qor Unhandled exception\r\nPublic: yes\r\n", 0), 0u) << note;
    EXPECT_NE(note.find("\r\nMessage: "), std::string::npos) << note;
    EXPECT_TRUE(std::filesystem::exists(root + "/save/rescued.qor"));
    EXPECT_EQ(SaveFile("crashhandler.bin"), RUNNING);

    for (int start = 0; start < 2; ++start) {
        ExpectCleanRun(RunInFrame([] {}));
        EXPECT_EQ(SaveFile("crash.txt"), note);
    }
    consent(0);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/crash.txt"));
}

// A one-request HTTP server on a loopback port of the system's choosing: what one client sent, or ""
// when nobody came within the wait.
class LoopbackServer {
public:
    explicit LoopbackServer(std::chrono::milliseconds wait) : m_wait(wait)
    {
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_socket, 1) != 0
            || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback socket";
        m_port = ntohs(address.sin_port);
        m_request = std::async(std::launch::async, [this] { return Serve(); });
    }
    ~LoopbackServer() { close(m_socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/report"; }
    bool Served() const { return m_request.wait_for(std::chrono::milliseconds(2)) == std::future_status::ready; }
    std::string Request() { return m_request.get(); }

private:
    std::string Serve() const
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(m_wait.count())) != 1)
            return "";
        const int client = accept(m_socket, nullptr, nullptr);
        std::string request;
        char block[4096];
        // The headers, then as many body bytes as they announce.
        for (ssize_t got; (got = read(client, block, sizeof block)) > 0;) {
            request.append(block, static_cast<size_t>(got));
            const size_t end = request.find("\r\n\r\n");
            const size_t field = request.find("Content-Length: ");
            if (end != std::string::npos && field != std::string::npos
                && request.size() >= end + 4 + std::stoul(request.substr(field + 16)))
                break;
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!write(client, answer.data(), answer.size());
        close(client);
        return request;
    }

    std::chrono::milliseconds m_wait;
    int m_socket = -1;
    int m_port = 0;
    std::future<std::string> m_request;
};

// With an address the note goes there as a POST through the runtime's HTTP and is deleted; without
// one nothing is sent.
TEST_F(CrashHandling, ANoteGoesToTheConfiguredAddressOnlyWhenThereIsOne)
{
    constexpr const char* NOTE = "Qor Unhandled exception\r\nMessage: out of tiles";
    for (const bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        // The server waits from before the editor starts, which a sanitized or collector-stress build
        // takes seconds for, and the HTTP worker sends on a thread of its own that may start late.
        const std::chrono::seconds wait(configured ? 60 : 1);
        LoopbackServer server(wait);
        const std::string address = configured ? server.Url() : "";
        const auto deadline = std::chrono::steady_clock::now() + wait;
        ExpectCleanRun(Run([&](int frame) {
            if (frame == 1) {
                // After the start's own look at the note, which this build without an address deletes.
                WriteFile(root + "/save/crash.txt", NOTE);
                qor::CrashReportInit(address);
                g.set_errorreport(1);
                krl::CallScript(CrashHandler, false);
                qor::CrashReportInit("");
            }
            // Frames while the HTTP worker sends, until it has or the deadline passes.
            return !server.Served() && std::chrono::steady_clock::now() < deadline;
        }));
        const std::string request = server.Request();
        if (!configured) {
            EXPECT_EQ(request, "");
            EXPECT_FALSE(std::filesystem::exists(root + "/save/crash.txt")) << "not sendable: deleted";
            continue;
        }
        EXPECT_EQ(request.rfind("POST /report HTTP/1.1\r\n", 0), 0u) << request;
        // The note's lines as the handler reads them, joined by line feeds, are the body.
        EXPECT_NE(request.find("\r\n\r\nQor Unhandled exception\nMessage: out of tiles"), std::string::npos) << request;
        EXPECT_FALSE(std::filesystem::exists(root + "/save/crash.txt"));
    }
}

TEST_F(CrashHandling, GameEndAsksOnceWhenThereAreUnsavedChanges)
{
    struct Case {
        const char* what;
        std::vector<platform::DialogAnswer> answers;
        int questions;
        bool saved;
    };
    const std::string project = root + "/save/ending.qor";
    const Case cases[] = {
        {"no", {{.confirmed = false}}, 1, false},
        {"yes", {{.confirmed = true}, {.confirmed = true, .text = project}}, 1, true},
        // A save that did not happen is no answer: the question comes again.
        {"yes, then the dialog cancelled, then no", {{.confirmed = true}, {}, {.confirmed = false}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(project);
        dialogs = platform::ScriptedDialogs();
        for (const platform::DialogAnswer& answer : c.answers)
            dialogs.QueueAnswer(answer);
        ExpectCleanRun(RunInFrame([] { g.set_qorunsaved(true); }));

        ASSERT_EQ(dialogs.Shown().size(), static_cast<size_t>(c.questions));
        for (const platform::DialogRequest& shown : dialogs.Shown())
            EXPECT_EQ(shown.text, SAVE_QUESTION);
        EXPECT_EQ(std::filesystem::exists(project), c.saved);
        EXPECT_EQ(SaveFile("crashhandler.bin"), CLOSED);
        const std::string output = Output();
        const size_t asked = output.find("creating emergency save dialog");
        const size_t bye = output.find("saved, wrapping up. bye!");
        EXPECT_EQ(bye != std::string::npos, c.saved) << output;
        if (c.saved) {
            EXPECT_LT(asked, bye);
            EXPECT_EQ(dialogs.FilesShown().at(0).title, "Save the project as");
            EXPECT_EQ(dialogs.FilesShown().at(0).defaultName, "Untitled Project.qor");
        }
    }
}

// The question waits for its answer, and a program ended while it waits (SIGTERM's grace running
// out, a logout) must not take the unsaved work with it: when the question comes, the autosave holds
// the work and the marker still says running, as a crash leaves them for the next start's offer.
TEST_F(CrashHandling, GameEndPutsUnsavedWorkInTheAutosaveBeforeItAsks)
{
    std::string autosave, marker;
    dialogs.WhenShown([&](const platform::DialogRequest&) {
        autosave = SaveFile("autosave.qor");
        marker = SaveFile("crashhandler.bin");
    });
    ExpectCleanRun(RunInFrame([] {
        g.set_projname("Drawn");
        g.set_qorunsaved(true);
        krl::CallScript(SaveQor, "expected.qor", true);
    }));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, SAVE_QUESTION);
    const std::string expected = SaveFile("expected.qor");
    ASSERT_NE(expected.find("Drawn - AUTO BACKUP!"), std::string::npos);
    EXPECT_TRUE(autosave == expected) << "an autosave of " << autosave.size() << " bytes";
    EXPECT_EQ(marker, RUNNING);
}

// A question nobody answered (its dialog closed, the display gone at a logout, the program asked to
// end once more) is no No: the marker stays at 1, and the next start offers the work back, unsaved.
TEST_F(CrashHandling, AGameEndQuestionNobodyAnsweredLeavesTheWorkToTheNextStart)
{
    dialogs.QueueAnswer({.answered = false});
    ExpectCleanRun(RunInFrame([] {
        g.set_projname("Drawn");
        g.set_qorunsaved(true);
    }));
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, SAVE_QUESTION);
    EXPECT_TRUE(dialogs.FilesShown().empty()) << "no save dialog without a Yes";
    EXPECT_EQ(SaveFile("crashhandler.bin"), RUNNING);

    dialogs = platform::ScriptedDialogs();
    dialogs.QueueAnswer({.confirmed = true});
    std::string project;
    bool unsaved = false;
    ExpectCleanRun(RunInFrame([&] {
        project = g.projname();
        unsaved = g.qorunsaved();
    }));
    ASSERT_GE(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, "Qor did not properly close last time. Load auto backup file?");
    EXPECT_EQ(project, "Drawn - AUTO BACKUP");
    EXPECT_TRUE(unsaved);
}

TEST_F(CrashHandling, GameEndWithoutUnsavedChangesOnlyClosesTheMarker)
{
    ExpectCleanRun(RunInFrame([] {}));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(SaveFile("crashhandler.bin"), CLOSED);
    EXPECT_FALSE(std::filesystem::exists(root + "/save/autosave.qor"));
    // An exit command that handled everything itself leaves the marker to that command.
    ExpectCleanRun(RunInFrame([] {
        g.set_qorunsaved(true);
        g.set_propergameend(true);
    }));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(SaveFile("crashhandler.bin"), RUNNING);
}

}  // namespace
