// The runtime's WebSocket client against hostile servers of the test's own on loopback: servers
// that never stop sending messages or pings, and servers whose frames break the protocol. The pass
// must keep running and the client's memory stay bounded; the limits are made small through their
// table.

#include <gtest/gtest.h>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Files/Networking/WebSocket_Client.h"

namespace {

using namespace builtin_calls;

// Sends the bytes for as long as the client takes them, until the server stops.
void SendForEver(int connection, const std::atomic<bool>& stop, const std::string& bytes)
{
    size_t at = 0;
    while (!stop) {
        const ssize_t sent = send(connection, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            at = (at + static_cast<size_t>(sent)) % bytes.size();
            continue;
        }
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return;
        pollfd watch{connection, POLLOUT, 0};
        poll(&watch, 1, 5);
    }
}

struct PassFigures {
    double slowestPass = 0;  // the test thread's CPU seconds in its costliest pass
    size_t messages = 0;
    size_t memoryGrowth = 0;  // the most heap bytes above the start's
};

class NetworkHostileServerTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Network_Limits().receivedMessages = 64;
        Network_Limits().receivedBytes = 1u << 20;
        Network_Limits().messagesPerPass = 16;
    }

    int Client(const HostileWebSocketServer& server)
    {
        const int socket = CreateSocket(SOCKET_WEBSOCKET);
        EXPECT_EQ(Connect(F_NetworkConnectRaw, socket, server.Url(), 0), 0);
        return socket;
    }

    // Runs passes as a game does, every few milliseconds: 300 of them (a second and a half on a quiet
    // machine), and on until `fewest` events have come, for at most a minute (on a loaded machine the
    // peers' threads run seldom); the events are counted and released.
    static PassFigures RunPasses(size_t fewest = 0)
    {
        static size_t s_messages = 0;
        s_messages = 0;
        PassFigures figures;
        const size_t heap = Peer_HeapBytes();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int pass = 0; (pass < 300 || s_messages < fewest) && std::chrono::steady_clock::now() < limit; ++pass) {
            const double start = Peer_ThreadSeconds();
            Network_Update();
            figures.slowestPass = std::max(figures.slowestPass, Peer_ThreadSeconds() - start);
            Async_ProcessRequests([](int) { ++s_messages; });
            const size_t now = Peer_HeapBytes();
            figures.memoryGrowth = std::max(figures.memoryGrowth, now - std::min(heap, now));
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        figures.messages = s_messages;
        return figures;
    }
};

// Endless small messages and endless 16 MiB messages: the pass goes on taking its share, and the
// client holds no more than its queue's bound (without it, gigabytes within the second). A pass's
// cost is its own CPU time, bounded at many times what it takes on a quiet machine (there, about
// 0.2 ms and 3 ms).
TEST_F(NetworkHostileServerTest, AnEndlessSenderNeitherStopsThePassNorGrowsTheClient)
{
    struct Case {
        const char* name;
        size_t messageSize;
        double slowestPass;  // a pass copies each message a few times
        size_t mostGrowth;
        size_t fewestMessages;
    };
    for (const Case& entry :
        {Case{"100-byte messages", 100, 0.05, 32u << 20, 1000}, Case{"16 MiB messages", 16u << 20, 0.25, 160u << 20, 3}}) {
        const std::string message = Peer_Frame(0x82, std::string(entry.messageSize, 'm'), false);
        HostileWebSocketServer server(
            [&](int connection, const std::atomic<bool>& stop) { SendForEver(connection, stop, message); });
        const int socket = Client(server);
        const PassFigures figures = RunPasses(entry.fewestMessages);
        if (!PEER_UNDER_THREAD_SANITIZER)
            EXPECT_LT(figures.slowestPass, entry.slowestPass * PEER_PASS_TIME_SCALE) << entry.name;
        EXPECT_GE(figures.messages, entry.fewestMessages) << entry.name;
        EXPECT_LT(figures.memoryGrowth, entry.mostGrowth) << entry.name;
        std::printf("%s: %zu messages, costliest pass %.2f ms of CPU, memory growth %.1f MB\n", entry.name,
            figures.messages, figures.slowestPass * 1000, static_cast<double>(figures.memoryGrowth) / 1e6);
        FreeSocket(socket);
    }
}

// A server that floods pings and reads what comes back: one pong waits at a time, the pongs still
// get out between the reads, and the client's memory stays flat.
TEST_F(NetworkHostileServerTest, APingFloodGetsPongsWithoutGrowingTheClient)
{
    std::atomic<size_t> pongs{0};
    std::string pings;
    for (int i = 0; i < 1000; ++i)
        pings += Peer_Frame(0x89, "ping", false);
    HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
        std::string received;
        size_t at = 0;
        while (!stop) {
            const ssize_t sent = send(connection, pings.data() + at, pings.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0)
                at = (at + static_cast<size_t>(sent)) % pings.size();
            received += Peer_Take(connection);
            for (const PeerFrame& frame : Peer_ReadFrames(&received))
                pongs += frame.opcode == 10 ? 1 : 0;
            pollfd watch{connection, POLLIN | POLLOUT, 0};
            poll(&watch, 1, 5);
        }
    });
    Client(server);
    const PassFigures figures = RunPasses();
    ASSERT_TRUE(PumpUntil([&] { return pongs.load() > 0; }));
    EXPECT_LT(figures.memoryGrowth, size_t{32} << 20);
    if (!PEER_UNDER_THREAD_SANITIZER)
        EXPECT_LT(figures.slowestPass, 0.05 * PEER_PASS_TIME_SCALE);
    std::printf("%zu pongs, costliest pass %.2f ms of CPU, memory growth %.1f MB\n", pongs.load(),
        figures.slowestPass * 1000, static_cast<double>(figures.memoryGrowth) / 1e6);
}

// Each server frame that breaks the protocol fails the client's connection with the protocol's
// close code, written to the debug console, then the client ends its side; nothing of it is
// delivered. The client's thread leaves its line for the next pass to write: the test waits for it.
TEST_F(NetworkHostileServerTest, FramesThatBreakTheProtocolEndInTheirCloseCode)
{
    struct Case {
        const char* name;
        std::string bytes;
        int closeCode;
        const char* fault;
    };
    const Case cases[] = {
        {"a masked frame", Peer_Frame(0x81, "masked", true), 1002, "a masked frame from a server"},
        {"a 126-byte ping", Peer_Frame(0x89, std::string(126, 'p'), false), 1002, "a control frame over 125 bytes"},
        {"a ping without FIN", Peer_Frame(0x09, "p", false), 1002, "a fragmented control frame"},
        {"RSV1", Peer_Frame(0xC2, "x", false), 1002, "reserved bits set"},
        {"opcode 3", Peer_Frame(0x83, "", false) + Peer_Frame(0x81, "after", false), 1002, "an unknown opcode"},
        {"an orphan continuation", Peer_Frame(0x80, "orphan", false), 1002, "a continuation of no message"},
        {"a 1 GiB message", std::string("\x82\x7f\x00\x00\x00\x00\x40\x00\x00\x00", 10), 1009, "a message over 16 MiB"},
        {"a text with a surrogate", Peer_Frame(0x81, "\xED\xA0\x80", false), 1007, "a text message that is not UTF-8"},
        {"a text in pieces past U+10FFFF", Peer_Frame(0x01, "ok \xF4", false) + Peer_Frame(0x80, "\x90\x80\x80", false),
            1007, "a text message that is not UTF-8"},
        {"a close reason that is not UTF-8", Peer_Frame(0x88, "\x03\xE8\xFF\xFE", false), 1007,
            "a close reason that is not UTF-8"},
    };
    for (const Case& entry : cases) {
        std::atomic<int> closeCode{-1};
        std::atomic<bool> ended{false};
        {
            HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
                Peer_Send(connection, entry.bytes);
                std::string received;
                bool gone = false;
                do {
                    pollfd watch{connection, POLLIN, 0};
                    poll(&watch, 1, 5);
                    received += Peer_Take(connection, &gone);
                } while (!stop && !gone);
                closeCode = Peer_CloseCode(Peer_ReadFrames(&received));
                ended = gone;
            });
            const int socket = Client(server);
            const std::string line = "the server broke the WebSocket framing (" + std::string(entry.fault)
                + "), closing with code " + std::to_string(entry.closeCode);
            const auto closedAndSaid
                = [&] { return SocketTable_Slot(socket)->socket->client->IsClosed() && DebugHas(line); };
            ASSERT_TRUE(PumpUntil(closedAndSaid)) << entry.name << ": " << ConsoleRecorder::Joined(consoles.Debug());
            EXPECT_EQ(Send(F_NetworkSendPacket, socket, "late"), -1) << entry.name;
        }
        EXPECT_EQ(closeCode.load(), entry.closeCode) << entry.name;
        EXPECT_TRUE(ended.load()) << entry.name << ": the client ends its side of the connection";
    }
    Async_ProcessRequests([](int) {});
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_DATA).empty());
}

}  // namespace
