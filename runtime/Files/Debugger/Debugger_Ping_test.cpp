// The link's ping: the framed "KRS:Ping" datagram reaches the IDE's UDP port every half second until
// the IDE logs in, and none goes after.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "Files/DS/DS_Tables.h"
#include "Files/Debugger/DebuggerClient_test.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/Debugger/Debugger_Ping.h"
#include "Host/Timing.h"

namespace {

using namespace debugger_test;

int64_t s_now = 1000;
const TimingClock TEST_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

class DebuggerPing : public ::testing::Test {
protected:
    void SetUp() override
    {
        Timing_SetClock(&TEST_CLOCK);
        DS_InitLock();
        serverPort = Debug_StartServer(0);
        ASSERT_GT(serverPort, 0);
        ide = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(ide, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        getsockname(ide, reinterpret_cast<sockaddr*>(&address), &length);
        idePort = ntohs(address.sin_port);
    }

    void TearDown() override
    {
        Debug_Reset();
        close(ide);
        Timing_SetClock(nullptr);
    }

    // The next datagram the IDE's port holds, waiting for it up to the limit; empty when none came.
    std::string Received(int waitMilliseconds)
    {
        pollfd watch{ide, POLLIN, 0};
        if (poll(&watch, 1, waitMilliseconds) <= 0)
            return {};
        char datagram[256];
        const ssize_t got = recv(ide, datagram, sizeof datagram, 0);
        return got > 0 ? std::string(datagram, static_cast<size_t>(got)) : std::string();
    }

    int serverPort = 0;
    int ide = -1;
    int idePort = 0;
    // Each service of the link comes more than half a second after the one before.
    std::function<void()> pump = [] {
        s_now += 600000;
        Debug_Poll();
    };
};

TEST_F(DebuggerPing, TheIdeIsPingedUntilItLogsIn)
{
    ASSERT_TRUE(Debug_StartPing("127.0.0.1", idePort));
    for (int ping = 0; ping < 2; ++ping) {
        pump();
        const std::string datagram = Received(5000);
        // The network packet header, then the text without a terminator.
        ASSERT_EQ(datagram.size(), 12u + 8u) << ping;
        EXPECT_EQ(datagram.substr(12), "KRS:Ping");
    }
    // No ping within half a second of the last.
    s_now += 100000;
    Debug_Poll();
    EXPECT_EQ(Received(0), "");
    DebuggerClient client;
    ASSERT_TRUE(client.Connect(serverPort, pump));
    ASSERT_TRUE(Debug_IsConnected());
    while (!Received(0).empty()) { }
    for (int i = 0; i < 3; ++i)
        pump();
    EXPECT_EQ(Received(0), "");
}

}  // namespace
