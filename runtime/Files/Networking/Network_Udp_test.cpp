// UDP sockets and reliable UDP: plain datagrams, and reliable ones over a relay of the test's own
// that drops, duplicates and reorders what passes it.

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Support/Support_CRC32.h"

namespace {

using namespace builtin_calls;

int BoundPort(int socket)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(SocketTable_Slot(socket)->socket->handle, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

sockaddr_in Loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Forwards what the first sender sends to the target port and what comes from the target back to
// the first sender, dropping 30 % of the datagrams, duplicating 20 % and holding 20 % back until
// the next one has passed (or a moment of quiet). Seeded, so every run loses the same datagrams.
class LossyRelay {
public:
    explicit LossyRelay(int target) : m_target(target), m_handle(socket(AF_INET, SOCK_DGRAM, 0))
    {
        const sockaddr_in any = Loopback(0);
        bind(m_handle, reinterpret_cast<const sockaddr*>(&any), sizeof any);
        socklen_t length = sizeof m_address;
        getsockname(m_handle, reinterpret_cast<sockaddr*>(&m_address), &length);
        m_thread = std::thread([this] { Run(); });
    }

    ~LossyRelay()
    {
        m_stop = true;
        m_thread.join();
        close(m_handle);
    }

    int Port() const { return ntohs(m_address.sin_port); }

private:
    void Forward(const std::string& datagram, int port)
    {
        const sockaddr_in to = Loopback(port);
        sendto(m_handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

    void Run()
    {
        std::mt19937 random(108);
        std::uniform_int_distribution<int> percent(0, 99);
        std::deque<std::pair<std::string, int>> held;
        int sender = 0;
        char bytes[65536];
        while (!m_stop) {
            pollfd watch{m_handle, POLLIN, 0};
            if (poll(&watch, 1, 5) <= 0) {
                for (const auto& [datagram, port] : held)
                    Forward(datagram, port);
                held.clear();
                continue;
            }
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t read = recvfrom(m_handle, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (read < 0)
                continue;
            const int fromPort = ntohs(from.sin_port);
            if (sender == 0 && fromPort != m_target)
                sender = fromPort;
            const int to = fromPort == m_target ? sender : m_target;
            const std::string datagram(bytes, static_cast<size_t>(read));
            const int roll = percent(random);
            if (roll < 30)
                continue;
            if (roll < 50) {
                held.emplace_back(datagram, to);
                continue;
            }
            Forward(datagram, to);
            if (roll < 70)
                Forward(datagram, to);
            for (const auto& [late, port] : held)
                Forward(late, port);
            held.clear();
        }
    }

    const int m_target;
    const int m_handle;
    sockaddr_in m_address{};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class NetworkUdpTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        m_timings = ReliableUDP_SetTimings({0.02, 0.05});
    }
    void TearDown() override
    {
        ReliableUDP_SetTimings(m_timings);
        NetworkTest::TearDown();
    }

    static int SendUdp(BuiltinFunction send, int socket, int port, const std::string& bytes)
    {
        return Number(Call(send, {RValue(double(socket)), Text("127.0.0.1"), RValue(double(port)),
            RValue(double(BufferOf(bytes))), RValue(double(bytes.size()))}));
    }

private:
    ReliableTimings m_timings;
};

TEST_F(NetworkUdpTest, PlainDatagramsArriveFramedOrRawWithTheSender)
{
    const int sender = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    const int receiver = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    EXPECT_EQ(SendUdp(F_NetworkSendUdp, sender, BoundPort(receiver), "framed"), 18);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, receiver));
    EXPECT_EQ(SendUdp(F_NetworkSendUdpRaw, sender, BoundPort(receiver), "raw"), 3);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 2, receiver));
    const std::vector<NetworkTestEvent> received = EventsOf(NETWORK_EVENT_DATA, receiver);
    EXPECT_EQ(received[0].bytes, "framed");
    EXPECT_EQ(received[1].bytes, "raw");
    EXPECT_EQ(received[0]["ip"], "127.0.0.1");
    EXPECT_EQ(received[0].Number("port"), BoundPort(sender));
}

// The pass walks the entries up to the highest one used: a socket above freed entries still receives.
TEST_F(NetworkUdpTest, ASocketAboveFreedEntriesStillReceives)
{
    const auto bound = [] { return Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)})); };
    const int first = bound();
    const int second = bound();
    const int receiver = bound();
    FreeSocket(first);
    FreeSocket(second);
    const int sender = bound();
    ASSERT_LT(sender, receiver);
    EXPECT_EQ(SendUdp(F_NetworkSendUdpRaw, sender, BoundPort(receiver), "high"), 4);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, receiver));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, receiver)[0].bytes, "high");
}

TEST_F(NetworkUdpTest, AUdpServerReceivesFromAnyoneUnderItsOwnIndex)
{
    const int server = CreateServer(SOCKET_UDP, 0, 4);
    ASSERT_GE(server, 0);
    const int sender = CreateSocket(SOCKET_UDP);
    EXPECT_EQ(SendUdp(F_NetworkSendUdp, sender, ServerPort(server), "to the server"), 25);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, server));
    const NetworkTestEvent received = EventsOf(NETWORK_EVENT_DATA, server)[0];
    EXPECT_EQ(received.bytes, "to the server");
    // The server answers the sender through its listening socket.
    EXPECT_EQ(SendUdp(F_NetworkSendUdpRaw, server, received.Number("port"), "back"), 4);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, sender));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, sender)[0].bytes, "back");
}

TEST_F(NetworkUdpTest, EveryReliableDatagramArrivesOnceOverALossyRelay)
{
    const int sender = CreateSocket(SOCKET_UDP);
    const int receiver = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(sender))});
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(receiver))});
    LossyRelay relay(BoundPort(receiver));
    constexpr int COUNT = 40;
    std::set<std::string> expected;
    for (int i = 0; i < COUNT; ++i) {
        const std::string payload = "datagram " + std::to_string(i);
        expected.insert(payload);
        EXPECT_EQ(SendUdp(F_NetworkSendUdp, sender, relay.Port(), payload), static_cast<int>(payload.size()));
    }
    ASSERT_TRUE(PumpUntil([&] {
        std::set<std::string> arrived;
        for (const NetworkTestEvent& event : EventsOf(NETWORK_EVENT_DATA, receiver))
            arrived.insert(event.bytes);
        return arrived == expected;
    }));
    // Duplicates and resends the relay let through were dropped, not delivered again.
    for (int i = 0; i < 20; ++i) {
        Network_Update();
        std::this_thread::yield();
    }
    Async_ProcessRequests([](int) {});
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, receiver).size(), expected.size());
    EXPECT_TRUE(DebugHas("Already received packet"));
}

// At 600 datagrams a second the ring's 255 sequences cover less than the resend interval: a resend
// of a datagram whose acknowledgement the relay dropped comes after the ring has let it go, and must
// still be known for a duplicate.
TEST_F(NetworkUdpTest, NoDatagramArrivesTwiceAt600ASecondOverALossyRelay)
{
    ReliableUDP_SetTimings({0.05, 0.5});
    const int sender = CreateSocket(SOCKET_UDP);
    const int receiver = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(sender))});
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(receiver))});
    LossyRelay relay(BoundPort(receiver));
    constexpr int PASSES = 60;
    constexpr int PER_PASS = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < PASSES; ++pass) {
        for (int i = 0; i < PER_PASS; ++i)
            SendUdp(F_NetworkSendUdp, sender, relay.Port(), "datagram " + std::to_string(pass * PER_PASS + i));
        Network_Update();
        Async_ProcessRequests(Record);
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (pass + 1)));
    }
    // The copies of each payload that arrived, counted as the events come.
    std::map<std::string, size_t> copies;
    size_t counted = 0;
    const auto tally = [&] {
        for (; counted < Events().size(); ++counted) {
            const NetworkTestEvent& event = Events()[counted];
            if (event.Number("type") == NETWORK_EVENT_DATA && event.Number("id") == receiver)
                ++copies[event.bytes];
        }
        return copies.size();
    };
    ASSERT_TRUE(PumpUntil([&] { return tally() == PASSES * PER_PASS; }));
    // A resend of a datagram whose acknowledgement the relay dropped comes in, however late a loaded
    // machine runs the passes; then long enough for the resends of the others.
    ASSERT_TRUE(PumpUntil([&] { return DebugHas("Already received packet"); }));
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    while (std::chrono::steady_clock::now() < settle) {
        Network_Update();
        Async_ProcessRequests(Record);
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    tally();
    size_t twice = 0;
    for (const auto& [payload, count] : copies)
        twice += count - 1;
    EXPECT_EQ(twice, 0u);
    EXPECT_EQ(copies.size(), size_t{PASSES * PER_PASS});
}

// Strangers that each send one reliable datagram and never answer leave nothing behind once the
// limits have passed: their acknowledgements are given up with one line each, their records go.
// Two sockets that answer each other keep theirs.
TEST_F(NetworkUdpTest, StrangersAreForgottenAndResendsToThemGivenUp)
{
    ReliableTimings timings;
    timings.acknowledgeSeconds = 0.02;
    timings.resendSeconds = 0.05;
    timings.rememberSeconds = 0.3;
    timings.forgetPeerSeconds = 0.3;
    timings.giveUpSeconds = 0.3;
    ReliableUDP_SetTimings(timings);
    const int receiver = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(receiver))});
    const int answering = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(answering))});
    SendUdp(F_NetworkSendUdp, answering, BoundPort(receiver), "a friend");
    constexpr int STRANGERS = 200;
    std::vector<int> strangers;
    for (int i = 0; i < STRANGERS; ++i) {
        strangers.push_back(socket(AF_INET, SOCK_DGRAM, 0));
        std::string datagram(RELIABLE_HEADER_SIZE, '\0');
        datagram[4] = 1;
        Packet_WriteWord(reinterpret_cast<uint8_t*>(datagram.data()) + 8, 1000 + i);
        datagram += "hello";
        auto* bytes = reinterpret_cast<uint8_t*>(datagram.data());
        Packet_WriteWord(bytes, CRC32_Bytes(bytes + 4, static_cast<int>(datagram.size() - 4)));
        const sockaddr_in to = Loopback(BoundPort(receiver));
        sendto(strangers.back(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, STRANGERS + 1, receiver));
    EXPECT_GE(ReliableUDP_PeerCount(), size_t{STRANGERS});
    // The friend's records and the acknowledgements they still exchange are all that stay.
    ASSERT_TRUE(PumpUntil([&] { return ReliableUDP_PeerCount() == 2 && ReliableUDP_WaitingCount() <= 4; }));
    for (int i = 0; i < 20; ++i) {
        Network_Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(ReliableUDP_PeerCount(), 2u);
    EXPECT_LE(ReliableUDP_WaitingCount(), 4u);
    // One line for each stranger. (A loaded machine may run the passes so late that the friend's
    // answer comes after the limit too: a line of its own, not counted here.)
    for (const int stranger : strangers) {
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(stranger, reinterpret_cast<sockaddr*>(&bound), &length);
        EXPECT_EQ(DebugCount("RELY: 127.0.0.1:" + std::to_string(ntohs(bound.sin_port))
                      + " acknowledged nothing for 0.3 seconds, no more resends to it\n"),
            1u);
        close(stranger);
    }
}

// Datagrams to an address that never acknowledges are resent until the limit, then given up with
// one line. The limit is many resend intervals long, so that resends come however late a loaded
// machine runs the passes.
TEST_F(NetworkUdpTest, ResendsToADestinationThatNeverAcknowledgesEndWithOneLine)
{
    ReliableTimings timings;
    timings.resendSeconds = 0.02;
    timings.giveUpSeconds = 1;
    ReliableUDP_SetTimings(timings);
    const int sender = CreateSocket(SOCKET_UDP);
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(sender))});
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in any = Loopback(0);
    bind(silent, reinterpret_cast<const sockaddr*>(&any), sizeof any);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(silent, reinterpret_cast<sockaddr*>(&bound), &length);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        SendUdp(F_NetworkSendUdp, sender, ntohs(bound.sin_port), "unheard " + std::to_string(i));
    EXPECT_EQ(ReliableUDP_WaitingCount(), 5u);
    ASSERT_TRUE(PumpUntil([] { return ReliableUDP_WaitingCount() == 0; }));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(DebugCount("RELY: 127.0.0.1:" + std::to_string(ntohs(bound.sin_port))
                  + " acknowledged nothing for 1 seconds, no more resends to it\n"),
        1u);
    // It was resent meanwhile: the silent socket holds the first sends and their resends.
    int copies = 0;
    char buffer[256];
    while (recv(silent, buffer, sizeof buffer, MSG_DONTWAIT) > 0)
        ++copies;
    EXPECT_GT(copies, 5);
    close(silent);
}

TEST_F(NetworkUdpTest, DamagedShortAndForeignDatagramsAreDropped)
{
    std::string datagram(RELIABLE_HEADER_SIZE, '\0');
    datagram[4] = 1;
    datagram[8] = 7;
    datagram += "payload";
    auto* bytes = reinterpret_cast<uint8_t*>(datagram.data());
    Packet_WriteWord(bytes, CRC32_Bytes(bytes + 4, static_cast<int>(datagram.size() - 4)));
    const uint8_t* payload = ReliableUDP_Unpack(5, bytes, datagram.size(), "10.0.0.1", 9);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload), 7), "payload");
    // Each drop is said as its pass ends, a pass's first drop in its own words.
    EXPECT_EQ(ReliableUDP_Unpack(5, bytes, datagram.size(), "10.0.0.1", 9), nullptr);
    Network_ReliableStep();
    EXPECT_TRUE(DebugHas("Already received packet 7 from 10.0.0.1:9\n"));
    datagram.back() = 'X';
    EXPECT_EQ(ReliableUDP_Unpack(5, bytes, datagram.size(), "10.0.0.1", 9), nullptr);
    Network_ReliableStep();
    EXPECT_TRUE(DebugHas("RELY: crc on incoming packet from 10.0.0.1:9 does not match, discarding!\n"));
    EXPECT_EQ(ReliableUDP_Unpack(5, bytes, 5, "10.0.0.1", 9), nullptr);
    Network_ReliableStep();
    EXPECT_TRUE(DebugHas("RELY: malformed packet from 10.0.0.1:9 (too short).  discarding!\n"));

    // A socket whose switch is off receives the reliable header in front of the payload.
    const int sender = CreateSocket(SOCKET_UDP);
    const int plain = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(sender))});
    EXPECT_EQ(SendUdp(F_NetworkSendUdp, sender, BoundPort(plain), "abc"), 3);
    ASSERT_TRUE(WaitForEvents(NETWORK_EVENT_DATA, 1, plain));
    EXPECT_EQ(EventsOf(NETWORK_EVENT_DATA, plain)[0].bytes.size(), RELIABLE_HEADER_SIZE + 3);
}

}  // namespace
