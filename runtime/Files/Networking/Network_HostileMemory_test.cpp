// What a hostile server's largest messages cost the game's memory: the process's resident memory
// after a run of 16 MiB messages is what the connection still holds, not what the heap kept of the
// run, and a server that never stops sending them holds a few of them at a time, not what the
// client's thread could read during a pass. Measured under the heap's settings as a game has them
// while it runs, which keep the game's own freed large blocks.

#include <gtest/gtest.h>

#include <limits>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Host/HeapReuse.h"
#include "Host/HeapReuse_test.h"

namespace {

using namespace builtin_calls;

constexpr size_t MESSAGE = WEBSOCKET_MAX_MESSAGE;

size_t s_messages = 0;
size_t s_bytes = 0;

// The asynchronous pass's dispatch: data events and their bytes counted, their buffers released
// with them.
void CountMessages(int)
{
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    bool data = false;
    size_t size = 0;
    for (const DsMapNode* node = map ? map->FindFirst() : nullptr; node; node = map->Next(node)) {
        const std::string key = RValue::GetText(&node->key);
        if (key == "type")
            data = node->value.val == double{NETWORK_EVENT_DATA};
        else if (key == "size")
            size = static_cast<size_t>(node->value.val);
    }
    if (data) {
        ++s_messages;
        s_bytes += size;
    }
}

// Sends bytes of the frame, over and over, until the server stops or `total` bytes have gone; then
// waits for the stop.
void SendFrames(int connection, const std::atomic<bool>& stop, const std::string& frame, size_t total)
{
    for (size_t at = 0; at < total && !stop;) {
        const ssize_t sent = send(connection, frame.data() + at % frame.size(), frame.size() - at % frame.size(),
            MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            at += static_cast<size_t>(sent);
            continue;
        }
        pollfd watch{connection, POLLOUT, 0};
        poll(&watch, 1, 5);
    }
    while (!stop) {
        pollfd watch{connection, POLLIN, 0};
        poll(&watch, 1, 5);
    }
}

size_t ResidentBytes() { return ResidentAnonymousKilobytes() * 1024; }

class NetworkHostileMemoryTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Heap_KeepLargeFreedBlocks();
        s_messages = 0;
    }

    int Client(const HostileWebSocketServer& server)
    {
        const int socket = CreateSocket(SOCKET_WEBSOCKET);
        EXPECT_EQ(Connect(F_NetworkConnectRaw, socket, server.Url(), 0), 0);
        return socket;
    }
};

// 24 messages of 16 MiB, each copied a few times on its way to the script. With the peer's buffers
// in the heap, it kept some 50 MB of them after their free.
TEST_F(NetworkHostileMemoryTest, TakenLargeMessagesLeaveNoMemoryBehind)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    constexpr int MESSAGES = 24;
    const std::string frame = Peer_Frame(0x82, std::string(MESSAGE, 'm'), false);
    HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
        SendFrames(connection, stop, frame, MESSAGES * frame.size());
    });
    const size_t before = ResidentBytes();
    const int socket = Client(server);
    size_t most = before;
    // A loaded machine's worst for the copies; the run ends at the last message.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (s_messages < MESSAGES && std::chrono::steady_clock::now() < limit) {
        Network_Update();
        Async_ProcessRequests(CountMessages);
        most = std::max(most, ResidentBytes());
        std::this_thread::yield();
    }
    const size_t after = ResidentBytes();
    ASSERT_EQ(s_messages, size_t{MESSAGES});
    // The client's frame reader still holds the last frame, as a connection does: one message.
    // Room for one more, and no more.
    EXPECT_LT(after, before + 2 * MESSAGE);
    std::printf("resident before %.1f MB, after %.1f MB, at most %.1f MB\n", static_cast<double>(before) / 1e6,
        static_cast<double>(after) / 1e6, static_cast<double>(most) / 1e6);
    FreeSocket(socket);
}

// Endless messages, a pass a frame as a game has them, with the client's thread given the frame's
// time to fill its queue and its reader: a pass takes its share of bytes (one 16 MiB message, four
// of 1 MiB), and the process holds a few messages at most. Bounded by their count alone, a pass took
// the whole queue and what the thread read meanwhile (up to 25 messages of 16 MiB, some 400 MB
// waiting for the game at once).
TEST_F(NetworkHostileMemoryTest, EndlessMessagesTakeTheirShareOfBytesAPass)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    struct Case {
        size_t messageSize;
        size_t mostGrowth;  // the pass's messages, the client's queue and its reader's next message
    };
    for (const Case& entry : {Case{MESSAGE, 6 * MESSAGE}, Case{1u << 20, 48u << 20}}) {
        s_messages = 0;
        const std::string message = Peer_Frame(0x82, std::string(entry.messageSize, 'm'), false);
        HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
            SendFrames(connection, stop, message, std::numeric_limits<size_t>::max());
        });
        const size_t before = ResidentBytes();
        const int socket = Client(server);
        size_t mostInAPass = 0;
        size_t peak = before;
        // On a loaded machine the threads run seldom: the passes go on until a few messages have come.
        constexpr int PASSES = 20;
        constexpr size_t FEWEST_MESSAGES = 3;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int pass = 0;
             (pass < PASSES || s_messages < FEWEST_MESSAGES) && std::chrono::steady_clock::now() < limit; ++pass) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            s_bytes = 0;
            Network_Update();
            // The pass's messages wait for the game here, with what the client holds.
            peak = std::max(peak, ResidentBytes());
            Async_ProcessRequests(CountMessages);
            mostInAPass = std::max(mostInAPass, s_bytes);
        }
        EXPECT_GE(s_messages, FEWEST_MESSAGES) << entry.messageSize;
        // The pass takes no message once it has its bytes: the last one it takes may pass them.
        EXPECT_LT(mostInAPass, Network_Limits().messageBytesPerPass + entry.messageSize) << entry.messageSize;
        EXPECT_LT(peak, before + entry.mostGrowth) << entry.messageSize;
        std::printf("messages of %zu bytes: %zu taken, at most %.1f MB in a pass, resident before %.1f MB, at the "
                    "peak %.1f MB\n",
            entry.messageSize, s_messages, static_cast<double>(mostInAPass) / 1e6, static_cast<double>(before) / 1e6,
            static_cast<double>(peak) / 1e6);
        FreeSocket(socket);
    }
}

}  // namespace
