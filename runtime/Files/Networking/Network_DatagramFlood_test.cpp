// UDP sockets against a flood of datagrams from a sender of the test's own on loopback: a plain
// socket, a UDP server, and a reliable socket whose datagrams all fail their check. Each network pass
// reads a bounded share (counted in datagrams), the rest waits in the system's buffer, and while the
// game takes no events the socket stops reading once its bound of waiting events is reached; the
// failed checks of a pass are said in one line. The limits are made small through their table.

#include <gtest/gtest.h>

#include <atomic>

#include "Files/IO/Async_Request.h"
#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"

namespace {

using namespace builtin_calls;

constexpr int PER_PASS = 16;
constexpr size_t WAITING = 64;

int HandlePort(int handle)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Sends the datagram to the port as fast as the system takes it, until stopped or `most` are sent.
class Flood {
public:
    Flood(int port, std::string datagram, size_t most) : m_handle(socket(AF_INET, SOCK_DGRAM, 0))
    {
        m_thread = std::thread([this, port, datagram = std::move(datagram), most] {
            const sockaddr_in to = LoopbackAddress(port);
            while (!m_stop && m_sent < most) {
                sendto(m_handle, datagram.data(), datagram.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to),
                    sizeof to);
                ++m_sent;
            }
            m_ended = true;
        });
    }
    ~Flood()
    {
        m_stop = true;
        m_thread.join();
        close(m_handle);
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    bool Ended() const { return m_ended; }

private:
    const int m_handle;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::atomic<size_t> m_sent{0};
    std::thread m_thread;
};

class NetworkDatagramFloodTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Network_Limits().datagramsPerPass = PER_PASS;
        Network_Limits().waitingEvents = WAITING;
    }

    struct Receiver {
        int index;  // the entry whose events the datagrams become
        int port;
    };

    struct Reading {
        size_t datagrams = 0;  // the data events posted and the datagrams dropped
        size_t lines = 0;      // the lines that said the drops
    };

    // What the passes since the last call read from the entry: the data events they posted (the game
    // takes them here) and the datagrams they dropped for failing reliable UDP's check, which a line
    // gives as its first one and a count of the others.
    Reading Read(int index)
    {
        Async_ProcessRequests(Record);
        Reading reading;
        reading.datagrams = EventsOf(NETWORK_EVENT_DATA, index).size();
        Events().clear();
        for (const std::string& line : consoles.Debug()) {
            if (line.find("does not match, discarding!") == std::string::npos)
                continue;
            ++reading.lines;
            const size_t more = line.find("(and ");
            reading.datagrams += 1 + (more == std::string::npos ? 0 : std::stoul(line.substr(more + 5)));
        }
        consoles.Clear();
        return reading;
    }
};

TEST_F(NetworkDatagramFloodTest, EachPassReadsABoundedShareAndWaitingEventsStayBounded)
{
    struct Case {
        const char* name;
        std::function<Receiver()> open;
        std::string datagram;
    };
    const auto socketReceiver = [](bool reliable) {
        const int index = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
        if (reliable)
            Call(F_NetworkSetConfig, {RValue(2.0), RValue(double(index))});
        return Receiver{index, HandlePort(SocketTable_Slot(index)->socket->handle)};
    };
    const Case cases[] = {
        {"a plain UDP socket", [&] { return socketReceiver(false); }, "8 bytes!"},
        {"a UDP server",
            [&] {
                const int server = CreateServer(SOCKET_UDP, 0, 4);
                return Receiver{server, ServerPort(server)};
            },
            "8 bytes!"},
        {"a reliable UDP socket, datagrams failing their check", [&] { return socketReceiver(true); },
            std::string(16, 'x')},
    };
    for (const Case& entry : cases) {
        const Receiver receiver = entry.open();
        // A burst that the system's buffer holds whole: a share a pass, nothing lost.
        constexpr size_t BURST = 4 * PER_PASS;
        const int sender = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in to = LoopbackAddress(receiver.port);
        for (size_t i = 0; i < BURST; ++i)
            sendto(sender, entry.datagram.data(), entry.datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        close(sender);
        size_t burstRead = 0;
        size_t mostInAPass = 0;
        size_t mostLinesInAPass = 0;
        int passes = 0;
        for (; burstRead < BURST && passes < 100; ++passes) {
            Network_Update();
            const Reading read = Read(receiver.index);
            mostInAPass = std::max(mostInAPass, read.datagrams);
            mostLinesInAPass = std::max(mostLinesInAPass, read.lines);
            burstRead += read.datagrams;
        }
        EXPECT_EQ(burstRead, BURST) << entry.name;
        EXPECT_EQ(mostInAPass, size_t{PER_PASS}) << entry.name;
        EXPECT_EQ(passes, 4) << entry.name;

        // A flood while the game steps and takes its events: every pass reads its share at most, and
        // the heap holds no more than a few passes' worth.
        Flood flood(receiver.port, entry.datagram, 50000000);
        const size_t heap = Peer_HeapBytes();
        size_t growth = 0;
        mostInAPass = 0;
        for (int pass = 0; pass < 200; ++pass) {
            Network_Update();
            const Reading read = Read(receiver.index);
            mostInAPass = std::max(mostInAPass, read.datagrams);
            mostLinesInAPass = std::max(mostLinesInAPass, read.lines);
            const size_t now = Peer_HeapBytes();
            growth = std::max(growth, now - std::min(heap, now));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LE(mostInAPass, size_t{PER_PASS}) << entry.name;
        EXPECT_LE(mostLinesInAPass, 1u) << entry.name;
        EXPECT_LT(growth, size_t{8} << 20) << entry.name;
        // The game takes nothing for a while: the socket stops reading at its bound of waiting events.
        size_t mostWaiting = 0;
        for (int pass = 0; pass < 50; ++pass) {
            Network_Update();
            mostWaiting = std::max(mostWaiting, Network_WaitingData(receiver.index).events.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LE(mostWaiting, WAITING) << entry.name;
        EXPECT_FALSE(flood.Ended()) << entry.name << ": the passes ran while the flood went on";
        Read(receiver.index);
        EXPECT_EQ(Network_WaitingData(receiver.index).events.load(), 0u) << entry.name;
        std::printf("%s: heap growth %.1f KB, %zu events waiting at most\n", entry.name,
            static_cast<double>(growth) / 1e3, mostWaiting);
        FreeSocket(receiver.index);
    }
}

// A pass also stops at its share of bytes: ten 8-byte datagrams of a burst of forty a pass.
TEST_F(NetworkDatagramFloodTest, APassStopsAtItsShareOfBytes)
{
    Network_Limits().datagramsPerPass = 1000;
    Network_Limits().datagramBytesPerPass = 80;
    const int index = Number(Call(F_NetworkCreateSocketExt, {RValue(1.0), RValue(0.0)}));
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in to = LoopbackAddress(HandlePort(SocketTable_Slot(index)->socket->handle));
    for (int i = 0; i < 40; ++i)
        sendto(sender, "8 bytes!", 8, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    close(sender);
    std::vector<size_t> passes;
    for (size_t read = 0; read < 40 && passes.size() < 100; read += passes.back()) {
        Network_Update();
        passes.push_back(Read(index).datagrams);
    }
    EXPECT_EQ(passes, std::vector<size_t>(4, 10));
}

}  // namespace
