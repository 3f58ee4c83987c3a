// The runtime's servers against clients of the test's own that hold unfinished messages: four that
// fill the server's bound on held bytes between them, one that trickles a message that never ends,
// and one that streams whole messages whose reads each end inside the next. Both stream servers, a
// WebSocket one and a framed TCP one (both raw). The server's bound is made small through the limits'
// table, and time is a clock the test moves, so the time limit is met exactly and never by waiting.

#include <gtest/gtest.h>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Files/Networking/Network_Packet.h"
#include "Host/Timing.h"

namespace {

int64_t s_now = 0;
const TimingClock TEST_CLOCK = {[] { return s_now; }, [](int64_t microseconds) { s_now += microseconds; }};

constexpr int64_t SECOND = 1000000;

struct ServerKind {
    const char* name;
    int kind;
};
constexpr ServerKind SERVER_KINDS[] = {{"WebSocket", SOCKET_WEBSOCKET}, {"framed TCP", SOCKET_TCP}};

bool IsWebSocket(int kind) { return kind == SOCKET_WEBSOCKET; }

std::string PacketHeader(size_t payload)
{
    std::string header(PACKET_HEADER_SIZE, '\0');
    Packet_WriteHeader(reinterpret_cast<uint8_t*>(header.data()), static_cast<uint32_t>(payload));
    return header;
}

// One whole message of the payload: a masked binary frame, or a framed packet.
std::string Whole(int kind, const std::string& payload)
{
    return IsWebSocket(kind) ? Peer_Frame(0x82, payload, true) : PacketHeader(payload.size()) + payload;
}

// The start of a message that the server keeps exactly `held` bytes of until it ends: a text frame
// without FIN, or a packet one byte short (a payload large enough to be read straight into its block,
// which counts whole as soon as the header has come).
std::string Holding(int kind, size_t held)
{
    if (IsWebSocket(kind))
        return Peer_Frame(0x01, std::string(held, 'h'), true);
    const size_t payload = held - PACKET_HEADER_SIZE;
    return PacketHeader(payload) + std::string(payload - 1, 'h');
}

// The local port of a peer's socket, which the server's events give as "other_port".
int LocalPort(int peer)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(peer, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

class NetworkHostileHolderTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        s_now = 0;
        Timing_SetClock(&TEST_CLOCK);
    }

    void TearDown() override
    {
        for (const int peer : m_peers)
            close(peer);
        NetworkTest::TearDown();
        Timing_SetClock(nullptr);
    }

    wzServer* Server(int server) { return SocketTable_Slot(server)->server; }

    // A client of the raw server that the server has accepted (and, on a WebSocket server, upgraded),
    // closed at the end of the test.
    int Client(int server, int kind)
    {
        const int clients = Server(server)->clientCount;
        const int peer = Peer_Connect(ServerPort(server));
        EXPECT_GE(peer, 0);
        m_peers.push_back(peer);
        if (!IsWebSocket(kind)) {
            EXPECT_TRUE(PumpUntil([&] { return Server(server)->clientCount == clients + 1; }));
            return peer;
        }
        Peer_Send(peer, PEER_UPGRADE_REQUEST);
        std::string answer;
        EXPECT_TRUE(PumpUntil([&] {
            answer += Peer_Take(peer);
            return answer.find("\r\n\r\n") != std::string::npos;
        }));
        return peer;
    }

    // What the peer has received since, and whether its connection has ended.
    struct PeerEnd {
        std::string received;
        bool ended = false;
    };
    static void Take(int peer, PeerEnd* end) { end->received += Peer_Take(peer, &end->ended); }

    // The close code of a WebSocket peer's connection, or -1.
    static int CloseCode(PeerEnd end) { return Peer_CloseCode(Peer_ReadFrames(&end.received)); }

    // Runs a few passes, each after the clock has moved by the step.
    static void PassesOver(int64_t microseconds)
    {
        for (int i = 0; i < 4; ++i) {
            s_now += microseconds / 4;
            Network_Update();
            Async_ProcessRequests(Record);
        }
    }

private:
    std::vector<int> m_peers;
};

// Four holders of a quarter of the bound less 1 KiB each, then a fifth client whose message comes in
// two halves: the holder that holds the most is closed (not the fifth, which is within its share) and
// the fifth's message arrives. The other holders stay open until their messages are 30 s old and are
// closed then; the fifth, which holds nothing, stays open.
TEST_F(NetworkHostileHolderTest, HoldersPayTheBoundAndTheTimeLimitAndAFifthClientIsServed)
{
    constexpr size_t BOUND = 4u << 20;
    constexpr size_t HELD = BOUND / 4 - 1024;
    Network_Limits().serverHeldBytes = BOUND;
    for (const ServerKind& entry : SERVER_KINDS) {
        Events().clear();
        const int server = CreateServer(entry.kind, 0, 8, true);
        std::vector<int> holders;
        for (int i = 0; i < 4; ++i) {
            holders.push_back(Client(server, entry.kind));
            ASSERT_TRUE(Peer_Send(holders.back(), Holding(entry.kind, HELD))) << entry.name;
            if (IsWebSocket(entry.kind)) {
                // The pong tells the frame before the ping has been read whole.
                ASSERT_TRUE(Peer_Send(holders.back(), Peer_Frame(0x89, "read?", true))) << entry.name;
                std::string pong;
                ASSERT_TRUE(PumpUntil([&] { return (pong += Peer_Take(holders.back())).size() >= 7; })) << entry.name;
            }
            // A packet's block counts whole once its header has come.
            ASSERT_TRUE(PumpUntil([&] { return Server(server)->HeldBytes() == (i + 1) * HELD; })) << entry.name;
        }
        const int fifth = Client(server, entry.kind);
        const std::string payload(64u << 10, 'f');
        const std::string message = Whole(entry.kind, payload);
        ASSERT_TRUE(Peer_Send(fifth, message.substr(0, message.size() / 2))) << entry.name;
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server)) << entry.name;
        EXPECT_NE(EventsOf(NETWORK_EVENT_DISCONNECT, server)[0].Number("other_port"), LocalPort(fifth)) << entry.name;
        EXPECT_TRUE(DebugHas("would hold over 4194304 bytes of unfinished messages, closing the one that holds "
                             "the most (1047552 bytes)"))
            << entry.name;
        ASSERT_TRUE(Peer_Send(fifth, message.substr(message.size() / 2))) << entry.name;
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1)) << entry.name;
        EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA)[0].bytes, payload) << entry.name;

        // One holder was closed for the bound; the others are closed at the time limit, not before.
        std::vector<PeerEnd> ends(holders.size());
        const auto closed = [&] {
            for (size_t i = 0; i < holders.size(); ++i)
                Take(holders[i], &ends[i]);
            return std::count_if(ends.begin(), ends.end(), [](const PeerEnd& end) { return end.ended; });
        };
        ASSERT_TRUE(PumpUntil([&] { return closed() == 1; })) << entry.name;
        PassesOver(29 * SECOND);
        EXPECT_EQ(Server(server)->clientCount, 4) << entry.name << ": closed before the limit";
        PassesOver(2 * SECOND);
        EXPECT_EQ(Server(server)->clientCount, 1) << entry.name;
        ASSERT_TRUE(PumpUntil([&] { return closed() == 4; })) << entry.name;
        if (IsWebSocket(entry.kind)) {
            std::vector<int> codes;
            for (const PeerEnd& end : ends)
                codes.push_back(CloseCode(end));
            std::sort(codes.begin(), codes.end());
            const std::vector<int> expected = {WEBSOCKET_CLOSE_POLICY, WEBSOCKET_CLOSE_POLICY, WEBSOCKET_CLOSE_POLICY,
                WEBSOCKET_CLOSE_TOO_BIG};
            EXPECT_EQ(codes, expected) << "the bound's 1009, then the time limit's 1008";
        }
        EXPECT_EQ(DebugCount("a message still not whole 30 seconds after its first bytes (1047552 held)"), 3u)
            << entry.name;
        EXPECT_EQ(Server(server)->HeldBytes(), 0u) << entry.name;

        // The fifth is still served.
        ASSERT_TRUE(Peer_Send(fifth, Whole(entry.kind, "again"))) << entry.name;
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2)) << entry.name;
        EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA)[1].bytes, "again") << entry.name;
        FreeSocket(server);
        consoles.Clear();
    }
}

// A holder that keeps sending pieces of a message that never ends (and pings, on a WebSocket server)
// is closed once the message is 30 s old, however recently it sent.
TEST_F(NetworkHostileHolderTest, ATricklingHolderIsClosedAtTheTimeLimit)
{
    for (const ServerKind& entry : SERVER_KINDS) {
        const int server = CreateServer(entry.kind, 0, 8, true);
        const int holder = Client(server, entry.kind);
        const bool webSocket = IsWebSocket(entry.kind);
        const std::string trickle = webSocket ? Peer_Frame(0x00, "more", true) + Peer_Frame(0x89, "ping", true) : "more";
        s_now = 0;
        ASSERT_TRUE(Peer_Send(holder, webSocket ? Peer_Frame(0x01, "start", true) : PacketHeader(32u << 10) + "start"))
            << entry.name;
        ASSERT_TRUE(PumpUntil([&] { return Server(server)->HeldBytes() > 0; })) << entry.name;
        // A second at a time, in four passes; the message began at 0 and is closed in the pass after 30 s.
        while (Server(server)->clientCount == 1 && s_now < 40 * SECOND) {
            ASSERT_TRUE(Peer_Send(holder, trickle)) << entry.name;
            PassesOver(SECOND);
        }
        EXPECT_EQ(s_now, 31 * SECOND) << entry.name;
        EXPECT_EQ(Server(server)->clientCount, 0) << entry.name;
        PeerEnd end;
        ASSERT_TRUE(PumpUntil([&] {
            Take(holder, &end);
            return end.ended;
        })) << entry.name;
        if (webSocket) {
            EXPECT_EQ(CloseCode(end), WEBSOCKET_CLOSE_POLICY) << entry.name;
        }
        FreeSocket(server);
    }
}

// A client that streams whole messages for far longer than the limit, each read ending inside the
// next message, holds something at every pass but no message for long: it is never closed.
TEST_F(NetworkHostileHolderTest, AClientThatKeepsFinishingMessagesIsNotClosed)
{
    for (const ServerKind& entry : SERVER_KINDS) {
        Events().clear();
        const int server = CreateServer(entry.kind, 0, 8, true);
        const int client = Client(server, entry.kind);
        std::string stream;
        constexpr int MESSAGES = 100;
        for (int i = 0; i < MESSAGES; ++i)
            stream += Whole(entry.kind, "message " + std::to_string(i) + std::string(100, '.'));
        const size_t piece = stream.size() / MESSAGES + 7;
        for (size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(Peer_Send(client, stream.substr(at, piece))) << entry.name;
            const size_t before = EventsOf(NETWORK_EVENT_DATA).size();
            ASSERT_TRUE(PumpUntil([&] { return EventsOf(NETWORK_EVENT_DATA).size() > before; })) << entry.name;
            PassesOver(2 * SECOND);
        }
        ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, MESSAGES)) << entry.name;
        EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA).back().bytes, "message 99" + std::string(100, '.')) << entry.name;
        EXPECT_TRUE(EventsOf(NETWORK_EVENT_DISCONNECT).empty()) << entry.name;
        EXPECT_EQ(Server(server)->clientCount, 1) << entry.name;
        FreeSocket(server);
    }
}

}  // namespace
