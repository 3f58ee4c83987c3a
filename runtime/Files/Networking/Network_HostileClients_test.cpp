// The runtime's servers against hostile clients of the test's own on loopback: handshakes that never
// end, fragments that never end, frames that break the protocol, ping floods and peers that never
// read. The limits are made small through their table.

#include <gtest/gtest.h>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Host/Timing.h"

namespace {

using namespace builtin_calls;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class NetworkHostileClientTest : public NetworkTest {
protected:
    void TearDown() override
    {
        for (const int peer : m_peers)
            close(peer);
        NetworkTest::TearDown();
    }

    // A raw client of the server, closed at the end of the test.
    int Peer(int server)
    {
        const int peer = Peer_Connect(ServerPort(server));
        EXPECT_GE(peer, 0);
        m_peers.push_back(peer);
        return peer;
    }

    // A client of a raw WebSocket server that has finished its upgrade.
    int UpgradedPeer(int server)
    {
        const int peer = Peer(server);
        Peer_Send(peer, PEER_UPGRADE_REQUEST);
        std::string answer;
        EXPECT_TRUE(PumpUntil([&] {
            answer += Peer_Take(peer);
            return answer.find("\r\n\r\n") != std::string::npos;
        }));
        EXPECT_EQ(answer.rfind("HTTP/1.1 101", 0), 0u);
        return peer;
    }

    // Runs the passes until the peer's connection ends; what it received by then.
    std::string UntilClosed(int peer)
    {
        std::string received;
        bool ended = false;
        EXPECT_TRUE(PumpUntil([&] {
            received += Peer_Take(peer, &ended);
            return ended;
        }));
        return received;
    }

    wzServer* Server(int server) { return SocketTable_Slot(server)->server; }

private:
    std::vector<int> m_peers;
};

// Eight clients that never finish their handshake hold a server of eight only until the limit;
// then a ninth client is served. A WebSocket server's clients send a header line now and then, a
// TCP server's clients never answer its greeting.
TEST_F(NetworkHostileClientTest, SlowHandshakesAreClosedAtTheLimitAndANinthClientIsServed)
{
    Network_Limits().handshakeSeconds = 0.3;
    struct Case {
        int kind;
        std::string served;  // what the ninth client is first sent
    };
    for (const Case& entry : {Case{SOCKET_WEBSOCKET, "HTTP/1.1 101"}, Case{SOCKET_TCP, HANDSHAKE_GREETING}}) {
        const int server = CreateServer(entry.kind, 0, 8);
        // Before the accepts: every connection has waited at least this long when it is closed.
        const auto start = std::chrono::steady_clock::now();
        std::vector<int> slow;
        for (int i = 0; i < 8; ++i) {
            slow.push_back(Peer(server));
            if (entry.kind == SOCKET_WEBSOCKET)
                Peer_Send(slow.back(), "GET / HTTP/1.1\r\n");
        }
        ASSERT_TRUE(PumpUntil([&] { return Server(server)->clientCount == 8; }));
        const int refused = Peer(server);
        std::string refusal;
        ASSERT_TRUE(PumpUntil([&] { return (refusal += Peer_Take(refused)) == SERVER_REFUSAL; }));

        std::vector<bool> ended(slow.size(), false);
        ASSERT_TRUE(PumpUntil([&] {
            for (size_t i = 0; i < slow.size(); ++i) {
                if (entry.kind == SOCKET_WEBSOCKET && !ended[i])
                    Peer_Send(slow[i], "X-Slow: 1\r\n");
                bool gone = false;
                Peer_Take(slow[i], &gone);
                ended[i] = ended[i] || gone;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::count(ended.begin(), ended.end(), true) == 8;
        })) << entry.kind;
        // Not before the limit; that it was this limit that closed them (and not a later one) the
        // server's line says, since a loaded machine may run the passes late.
        EXPECT_GE(SecondsSince(start), 0.3) << entry.kind;
        EXPECT_EQ(Server(server)->clientCount, 0) << entry.kind;
        EXPECT_TRUE(DebugHas("no handshake within 0.3 seconds, closing"));

        const int ninth = Peer(server);
        if (entry.kind == SOCKET_WEBSOCKET)
            Peer_Send(ninth, PEER_UPGRADE_REQUEST);
        std::string first;
        ASSERT_TRUE(PumpUntil([&] { return (first += Peer_Take(ninth)).size() >= entry.served.size(); }));
        EXPECT_EQ(first.substr(0, entry.served.size()), entry.served) << entry.kind;
        FreeSocket(server);
    }
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_CONNECT).empty());
}

// Two clients hold 300 KiB each of a text message that never ends and a third sends 500 KiB of one,
// against a server whose connections may hold 1 MiB in all: the third, which holds the most when the
// total passes the bound, is closed with "message too big"; the others stay.
TEST_F(NetworkHostileClientTest, TheFragmentBoundClosesTheConnectionThatHoldsTheMost)
{
    Network_Limits().serverHeldBytes = 1u << 20;
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 8, true);
    const size_t sizes[] = {300u << 10, 300u << 10, 500u << 10};
    std::vector<int> peers;
    size_t kept = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string fragment = Peer_Frame(0x01, std::string(sizes[i], 't'), true);
        peers.push_back(UpgradedPeer(server));
        ASSERT_TRUE(Peer_Send(peers.back(), fragment));
        kept += sizes[i];
        if (i < 2) {
            ASSERT_TRUE(PumpUntil([&] { return Server(server)->HeldBytes() == kept; }));
        }
    }
    std::string received = UntilClosed(peers[2]);
    EXPECT_EQ(Peer_CloseCode(Peer_ReadFrames(&received)), WEBSOCKET_CLOSE_TOO_BIG);
    EXPECT_TRUE(DebugHas("would hold over 1048576 bytes of unfinished messages, closing the one that holds the most"));
    EXPECT_EQ(Server(server)->HeldBytes(), size_t{600} << 10);
    EXPECT_EQ(Server(server)->clientCount, 2);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DISCONNECT, server).size(), 1u);

    // The connections kept still end their messages.
    ASSERT_TRUE(Peer_Send(peers[0], Peer_Frame(0x80, "!", true)));
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA)[0].bytes, std::string(300u << 10, 't') + "!");
}

// Each frame that breaks the protocol fails the connection with the protocol's close code, and
// nothing after it is delivered.
TEST_F(NetworkHostileClientTest, FramesThatBreakTheProtocolEndInTheirCloseCode)
{
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 32, true);
    struct Case {
        const char* name;
        std::string bytes;
        int closeCode;
        const char* line;
    };
    const Case cases[] = {
        {"an unmasked frame", Peer_Frame(0x81, "unmasked", false), 1002, "(an unmasked frame from a client)"},
        {"RSV1", Peer_Frame(0xC1, "compressed?", true), 1002, "(reserved bits set)"},
        {"RSV2 and RSV3", Peer_Frame(0xB2, "x", true), 1002, "(reserved bits set)"},
        {"a 126-byte ping", Peer_Frame(0x89, std::string(126, 'p'), true), 1002, "(a control frame over 125 bytes)"},
        {"a 70000-byte ping", Peer_Frame(0x89, std::string(70000, 'p'), true), 1002, "(a control frame over 125 bytes)"},
        {"a 202-byte close", Peer_Frame(0x88, std::string(202, 'c'), true), 1002, "(a control frame over 125 bytes)"},
        {"a ping without FIN", Peer_Frame(0x09, "p", true), 1002, "(a fragmented control frame)"},
        {"an orphan continuation", Peer_Frame(0x80, "orphan", true), 1002, "(a continuation of no message)"},
        {"opcode 3, then a good frame", Peer_Frame(0x83, "", true) + Peer_Frame(0x81, "after", true), 1002,
            "Unknown WebSocket opcode 3 (header is 0x83"},
        {"a text with an overlong '/'", Peer_Frame(0x81, "a\xC0\xAF", true), 1007, "(a text message that is not UTF-8)"},
        {"a text in pieces ending in half a character", Peer_Frame(0x01, "ok \xE2", true) + Peer_Frame(0x80, "\x82", true),
            1007, "(a text message that is not UTF-8)"},
        {"a close reason that is not UTF-8", Peer_Frame(0x88, "\x03\xE8\xFF\xFE", true), 1007,
            "(a close reason that is not UTF-8)"},
    };
    for (const Case& entry : cases) {
        const int peer = UpgradedPeer(server);
        ASSERT_TRUE(Peer_Send(peer, entry.bytes)) << entry.name;
        std::string received = UntilClosed(peer);
        EXPECT_EQ(Peer_CloseCode(Peer_ReadFrames(&received)), entry.closeCode) << entry.name;
        EXPECT_TRUE(DebugHas(entry.line)) << entry.name;
    }
    Async_ProcessRequests([](int) {});
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_DATA).empty());
    EXPECT_EQ(Server(server)->clientCount, 0);
}

// A client that floods pings and never reads is answered by one pong a pass at most, and the pass
// stays cheap: its own CPU time, bounded at many times what it takes on a quiet machine (under
// 0.2 ms).
TEST_F(NetworkHostileClientTest, APingFloodGetsOnePongAPass)
{
    const int server = CreateServer(SOCKET_WEBSOCKET, 0, 4, true);
    const int peer = UpgradedPeer(server);
    std::string burst;
    for (int i = 0; i < 2000; ++i)
        burst += Peer_Frame(0x89, "ping " + std::to_string(i), true);
    int passes = 0;
    double slowest = 0;
    const auto pass = [&] {
        const double start = Peer_ThreadSeconds();
        Network_Update();
        slowest = std::max(slowest, Peer_ThreadSeconds() - start);
        ++passes;
    };
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(Peer_Send(peer, burst));
        pass();
    }
    // On until the server has read every ping and the pong of the last has come.
    std::string received;
    std::vector<PeerFrame> pongs;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Server(server)->HeldBytes() != 0 || pongs.empty() || pongs.back().payload != "ping 1999") {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << pongs.size() << " pongs";
        pass();
        received += Peer_Take(peer);
        for (PeerFrame& frame : Peer_ReadFrames(&received))
            pongs.push_back(std::move(frame));
    }
    EXPECT_LE(pongs.size(), static_cast<size_t>(passes));
    if (!PEER_UNDER_THREAD_SANITIZER)
        EXPECT_LT(slowest, 0.05 * PEER_PASS_TIME_SCALE);
    EXPECT_FALSE(DebugHas("too slowly"));
}

}  // namespace
