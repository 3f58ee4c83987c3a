// A modal dialog with an IDE connected: while the dialog blocks the main thread, the link's own
// thread answers the IDE; the message log notes the dialog.

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Files/Debugger/DebuggerFixture_test.h"
#include "Files/IO/Dialog.h"
#include "Files/IO/Dialog_Builtins.h"
#include "Files/Run/Run_Services.h"
#include "Files/Services/NetworkServices.h"

namespace {

using namespace debugger_test;

// Answers a dialog only once the IDE has been answered while it was open.
class BlockingDialog : public platform::DialogBackend {
public:
    platform::DialogAnswer Run(const platform::DialogRequest&) override
    {
        std::unique_lock<std::mutex> hold(m_lock);
        m_open = true;
        m_changed.notify_all();
        m_changed.wait_for(hold, WAIT_LIMIT, [&] { return m_ideAnswered; });
        m_open = false;
        return {true, "12", ""};
    }
    void Open(const platform::DialogRequest&) override { }
    std::optional<platform::DialogAnswer> Poll() override { return std::nullopt; }
    std::optional<std::string> RunFile(const platform::FileDialogRequest&) override { return std::nullopt; }

    bool WaitUntilOpen()
    {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, WAIT_LIMIT, [&] { return m_open; });
    }
    void IdeAnswered()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_ideAnswered = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_ideAnswered = false;
};

class DebuggerThread : public DebuggerLinkTest {
protected:
    void SetUp() override
    {
        DebuggerLinkTest::SetUp();
        m_savedNetwork = g_NetworkServices;
        NetworkServices_Install();
    }
    void TearDown() override
    {
        Dialog_SetBackend(nullptr);
        g_NetworkServices = m_savedNetwork;
        DebuggerLinkTest::TearDown();
    }

private:
    NetworkServices m_savedNetwork;
};

TEST_F(DebuggerThread, EachModalDialogKeepsTheLinkAnsweredWhileItBlocks)
{
    const struct {
        const char* name;
        BuiltinFunction builtin;
    } dialogs[] = {{"show_message", F_ShowMessage}, {"show_question", F_ShowQuestion}, {"get_integer", F_GetInteger},
        {"get_string", F_GetString}};
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        BlockingDialog blocking;
        Dialog_SetBackend(&blocking);
        g_DebugLink.log.clear();
        bool answered = false;
        std::thread ide([&] {
            if (!blocking.WaitUntilOpen())
                return;
            // Nothing on the main thread serves the link now.
            answered = client.Exchange(PICKED, DebugReply(), nullptr).has_value();
            blocking.IdeAnswered();
        });
        RValue arguments[2] = {RValue(1.0), RValue(2.0)};
        if (dialog.builtin == F_GetInteger || dialog.builtin == F_GetString)
            RValue::SetString(&arguments[0], "prompt");
        RValue result;
        dialog.builtin(result, nullptr, nullptr, 2, arguments);
        ide.join();
        EXPECT_TRUE(answered);
        ASSERT_EQ(g_DebugLink.log.size(), 1u);
        EXPECT_EQ(g_DebugLink.log[0].kind, 1);
        EXPECT_EQ(g_DebugLink.log[0].text, "Show modal dialog");
        // The thread is gone with the dialog: the link waits for the main thread again.
        client.Send(PICKED);
        EXPECT_TRUE(client.Silent([] {}));
        ASSERT_TRUE(client.Receive(pump).has_value());
        arguments[0].FreeOwned();
        result.FreeOwned();
    }
}

}  // namespace
