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

}  // namespace
