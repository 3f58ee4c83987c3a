#pragma once
// The link's server on a free loopback port with a test client logged in, over any fixture: for the
// tests that need a window or a graphics device rather than the interpreter's fixture.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/DebuggerClient_test.h"
#include "Files/Debugger/Debugger_Link.h"

namespace debugger_test {

template <typename Base>
class LinkOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        DS_InitLock();
        const int port = Debug_StartServer(0);
        ASSERT_GT(port, 0);
        ASSERT_TRUE(client.Connect(port, pump));
    }

    void TearDown() override
    {
        Debug_Reset();
        Base::TearDown();
    }

    Reply Ask(uint32_t command, const DebugReply& payload = DebugReply())
    {
        std::optional<Reply> reply = client.Exchange(command, payload, pump);
        EXPECT_TRUE(reply.has_value()) << command;
        return reply.value_or(Reply{});
    }

    DebuggerClient client;
    std::function<void()> pump = [] { Debug_Poll(); };
};

}  // namespace debugger_test
