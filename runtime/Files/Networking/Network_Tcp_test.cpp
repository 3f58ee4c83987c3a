// TCP servers and clients of one process against each other: framed packets, the connect handshake,
// the events' maps, refusals, and peers that break the rules.

#include <gtest/gtest.h>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_Packet.h"

namespace {

using namespace builtin_calls;

std::string Framed(const std::string& payload)
{
    std::string packet(PACKET_HEADER_SIZE, '\0');
    Packet_WriteHeader(reinterpret_cast<uint8_t*>(packet.data()), static_cast<uint32_t>(payload.size()));
    return packet + payload;
}

class NetworkTcpTest : public NetworkTest { };

TEST_F(NetworkTcpTest, AServerAndTwoClientsExchangeFramedPacketsWithTheEventsMaps)
{
    const int server = CreateServer(SOCKET_TCP, 0, 8);
    ASSERT_GE(server, 0);
    const int port = ServerPort(server);
    const int first = CreateSocket(SOCKET_TCP);
    const int second = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnect, first, "127.0.0.1", port), 0);
    ASSERT_EQ(Connect(F_NetworkConnect, second, "localhost", port), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 2, server));

    const std::vector<NetworkTestEvent> connected = EventsOf(NETWORK_EVENT_CONNECT, server);
    const int firstOnServer = connected[0].Number("socket");
    const int secondOnServer = connected[1].Number("socket");
    EXPECT_EQ(connected[0]["ip"], "127.0.0.1");
    EXPECT_EQ(connected[0].Number("port"), port);
    EXPECT_EQ(connected[0].Number("other_port"), ntohs([&] {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        getsockname(SocketTable_Slot(first)->socket->handle, reinterpret_cast<sockaddr*>(&local), &length);
        return local.sin_port;
    }()));

    EXPECT_EQ(Send(F_NetworkSendPacket, first, std::string(100, 'a')), 112);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, firstOnServer));
    const NetworkTestEvent data = EventsOf(NETWORK_EVENT_DATA, firstOnServer)[0];
    EXPECT_EQ(data.bytes, std::string(100, 'a'));
    EXPECT_EQ(data.Number("size"), 100);
    EXPECT_EQ(data["message_type"], "<missing>");

    // Two packets in one write arrive as two events, the server's answer reaches the second client.
    Send(F_NetworkSendRaw, second, Framed("one") + Framed("two"));
    EXPECT_EQ(Send(F_NetworkSendPacket, secondOnServer, "back"), 16);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, secondOnServer));
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, second));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, secondOnServer)[0].bytes, "one");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, secondOnServer)[1].bytes, "two");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, second)[0].bytes, "back");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, second)[0].Number("port"), port);

    Call(F_NetworkDestroy, {RValue(double(first))});
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DISCONNECT, server)[0].Number("socket"), firstOnServer);
    EXPECT_FALSE(SocketTable_Slot(firstOnServer)->used);
    EXPECT_EQ(SocketTable_Slot(server)->server->clientCount, 1);
}

TEST_F(NetworkTcpTest, AFullServerRefusesTheNextClientAndKeepsTheFirst)
{
    const int server = CreateServer(SOCKET_TCP, 0, 1);
    const int port = ServerPort(server);
    const int first = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnect, first, "127.0.0.1", port), 0);
    const int refused = CreateSocket(SOCKET_TCP);
    // The handshake of a refused client fails at once: the refusal is all it gets.
    EXPECT_EQ(Connect(F_NetworkConnect, refused, "127.0.0.1", port), -1);
    EXPECT_TRUE(DebugHas("Client Refused: 127.0.0.1\n"));
    EXPECT_TRUE(DebugHas("Handshake step 1 failed (format mismatch)"));

    const int raw = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, raw, "127.0.0.1", port), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, raw));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, raw)[0].bytes, "KR:BYE");

    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    const int firstOnServer = EventsOf(NETWORK_EVENT_CONNECT, server)[0].Number("socket");
    Send(F_NetworkSendPacket, firstOnServer, "still here");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, first));
    EXPECT_EQ(SocketTable_Slot(server)->server->clientCount, 1);
}

TEST_F(NetworkTcpTest, AWrongHandshakeReplyIsDroppedWithoutAnEvent)
{
    const int server = CreateServer(SOCKET_TCP, 0, 4);
    const int client = CreateSocket(SOCKET_TCP);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, client, "127.0.0.1", ServerPort(server)), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, client));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, client)[0].bytes, std::string(HANDSHAKE_GREETING, HANDSHAKE_GREETING_SIZE));
    Send(F_NetworkSendRaw, client, std::string(16, 'x'));
    ASSERT_TRUE(PumpUntil([&] { return DebugHas("ERROR: login failed\n"); }));
    EXPECT_EQ(SocketTable_Slot(server)->server->clientCount, 0);
    for (int i = 0; i < 10; ++i)
        Network_Update();
    Async_ProcessRequests([](int) {});
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_CONNECT).empty());
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_DISCONNECT).empty());
}

TEST_F(NetworkTcpTest, AsynchronousConnectsReportThroughEventFour)
{
    const int server = CreateServer(SOCKET_TCP, 0, 4);
    const int good = CreateSocket(SOCKET_TCP);
    EXPECT_EQ(Connect(F_NetworkConnectAsync, good, "127.0.0.1", ServerPort(server)), good);
    const int nobody = CreateSocket(SOCKET_TCP);
    const SilentPort silent;
    EXPECT_EQ(Connect(F_NetworkConnectRawAsync, nobody, "127.0.0.1", silent.Number()), nobody);
    const int unknown = CreateSocket(SOCKET_TCP);
    EXPECT_EQ(Connect(F_NetworkConnectAsync, unknown, "no-such-host.invalid", 80), -1);
    EXPECT_EQ(Connect(F_NetworkConnect, unknown, "no-such-host.invalid", 80), -1);

    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT_RESULT, 2));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_CONNECT_RESULT, good).at(0)["succeeded"], "1");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_CONNECT_RESULT, good)[0].Number("socket"), good);
    EXPECT_EQ(EventsOf(NETWORK_EVENT_CONNECT_RESULT, nobody).at(0)["succeeded"], "0");
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_CONNECT_RESULT, unknown).empty());
    // The handshake ran in the network pass: the server counts the client connected.
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
}

TEST_F(NetworkTcpTest, PeersThatBreakTheFramingAreHandledWithoutStallingOrGrowing)
{
    const int server = CreateServer(SOCKET_TCP, 0, 8, true);
    const int port = ServerPort(server);
    const auto client = [&] {
        const int socket = CreateSocket(SOCKET_TCP);
        EXPECT_EQ(Connect(F_NetworkConnectRaw, socket, "127.0.0.1", port), 0);
        return socket;
    };
    const int garbage = client();
    const int liar = client();
    const int cut = client();
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 3, server));
    const std::vector<NetworkTestEvent> connected = EventsOf(NETWORK_EVENT_CONNECT, server);

    // Bytes that begin no header arrive raw; a header split across writes waits for its rest.
    Send(F_NetworkSendRaw, garbage, "hello");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, connected[0].Number("socket")));
    const std::string packet = Framed("split");
    Send(F_NetworkSendRaw, garbage, packet.substr(0, 7));
    for (int i = 0; i < 5; ++i)
        Network_Update();
    Send(F_NetworkSendRaw, garbage, packet.substr(7));
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, connected[0].Number("socket")));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connected[0].Number("socket"))[0].bytes, "hello");
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, connected[0].Number("socket"))[1].bytes, "split");
    // A packet whose header came first, finished by a read that carries the next packets behind it.
    const std::string first = Framed("first half");
    Send(F_NetworkSendRaw, garbage, first.substr(0, 14));
    for (int i = 0; i < 5; ++i)
        Network_Update();
    Send(F_NetworkSendRaw, garbage, first.substr(14) + Framed("next") + "raw tail");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 5, connected[0].Number("socket")));
    const std::vector<NetworkTestEvent> joined = EventsOf(NETWORK_EVENT_DATA, connected[0].Number("socket"));
    EXPECT_EQ(joined[2].bytes, "first half");
    EXPECT_EQ(joined[3].bytes, "next");
    EXPECT_EQ(joined[4].bytes, "raw tail");

    // A header announcing a gigabyte closes the connection at once.
    std::string lie(PACKET_HEADER_SIZE, '\0');
    Packet_WriteHeader(reinterpret_cast<uint8_t*>(lie.data()), 1u << 30);
    Send(F_NetworkSendRaw, liar, lie + "abc");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DISCONNECT, server)[0].Number("socket"), connected[1].Number("socket"));
    EXPECT_TRUE(DebugHas("a packet over 16777216 bytes was announced"));

    // A reset in the middle of a packet delivers nothing of it.
    Send(F_NetworkSendRaw, cut, Framed(std::string(1000, 'c')).substr(0, 500));
    Call(F_NetworkSetConfig, {RValue(4.0), RValue(double(cut))});
    Call(F_NetworkDestroy, {RValue(double(cut))});
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 2, server));
    EXPECT_TRUE(EventsOf(NETWORK_EVENT_DATA, connected[2].Number("socket")).empty());
}

// A large packet's payload is read into the block its buffer takes over: whole and in order however
// the stream cuts it, and held in full among the server's bytes from its header on.
TEST_F(NetworkTcpTest, LargePacketsArriveWholeAndHoldTheirBlockFromTheirHeader)
{
    Network_Limits().serverHeldBytes = 100000;
    const int server = CreateServer(SOCKET_TCP, 0, 8, true);
    const int sender = CreateSocket(SOCKET_TCP);
    const int liar = CreateSocket(SOCKET_TCP);
    EXPECT_EQ(Connect(F_NetworkConnectRaw, sender, "127.0.0.1", ServerPort(server)), 0);
    EXPECT_EQ(Connect(F_NetworkConnectRaw, liar, "127.0.0.1", ServerPort(server)), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 2, server));
    const std::vector<NetworkTestEvent> connected = EventsOf(NETWORK_EVENT_CONNECT, server);

    // In three pieces, the header with the first, and a small packet behind it.
    std::string large(70000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + i % 23);
    const std::string pieces = Framed(large) + Framed("after");
    Send(F_NetworkSendRaw, sender, pieces.substr(0, 20));
    for (int i = 0; i < 5; ++i)
        Network_Update();
    Send(F_NetworkSendRaw, sender, pieces.substr(20, 30000));
    for (int i = 0; i < 5; ++i)
        Network_Update();
    Send(F_NetworkSendRaw, sender, pieces.substr(30020));
    const int reader = connected[0].Number("socket");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, reader));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, reader)[0].bytes, large);
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, reader)[0].Number("size"), 70000);
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, reader)[1].bytes, "after");

    // A header alone that announces more than the bound closes its connection.
    std::string announced(PACKET_HEADER_SIZE, '\0');
    Packet_WriteHeader(reinterpret_cast<uint8_t*>(announced.data()), 200000);
    Send(F_NetworkSendRaw, liar, announced + "only these");
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DISCONNECT, server)[0].Number("socket"), connected[1].Number("socket"));
    EXPECT_TRUE(DebugHas("would hold over 100000 bytes of unfinished messages"));
}

// However many sends are refused, one line says so; the peer is closed once its queue has stayed
// full for the limit.
TEST_F(NetworkTcpTest, APeerThatNeverReadsHasItsSendsRefusedAtTheQueueLimitAndIsClosedLater)
{
    Network_Limits().fullQueueSeconds = 0.3;
    const int server = CreateServer(SOCKET_TCP, 0, 2, true);
    const int reader = socket(AF_INET, SOCK_STREAM, 0);
    const int window = 1 << 12;
    setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(ServerPort(server)));
    ASSERT_EQ(connect(reader, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_CONNECT, 1, server));
    const int connection = EventsOf(NETWORK_EVENT_CONNECT, server)[0].Number("socket");
    // The system takes little of the queue into its own buffers, so the queue stays over half full:
    // grown as far as a machine's memory lets them, they could take half of it.
    const int small = 1 << 16;
    setsockopt(SocketTable_Slot(connection)->socket->handle, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    const std::string block(1 << 16, 'b');
    // Before the first refusal: the queue has stayed full at least this long when it is closed.
    const auto start = std::chrono::steady_clock::now();
    int sends = 0;
    int refused = 0;
    for (; sends < 10000 && refused < 50; ++sends)
        refused += Send(F_NetworkSendPacket, connection, block) < 0 ? 1 : 0;
    EXPECT_LT(sends, 10000);
    EXPECT_LE(SocketTable_Slot(connection)->socket->outgoing.size(), NETWORK_MAX_QUEUED);
    EXPECT_EQ(DebugCount("the peer takes its data too slowly"), 1u);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DISCONNECT, 1, server));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.3);
    EXPECT_TRUE(DebugHas("the peer took too little of its data for"));
    EXPECT_EQ(SocketTable_Slot(server)->server->clientCount, 0);
    close(reader);
}

TEST_F(NetworkTcpTest, ABusyPortFailsTheServerAndLeavesNoEntry)
{
    const int first = CreateServer(SOCKET_TCP, 0, 2);
    const int second = CreateServer(SOCKET_TCP, ServerPort(first), 2);
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(SocketTable_Slot(first + 1)->used);
}

}  // namespace
