// What a hostile server's largest messages leave in the game's memory once taken: the process's
// resident memory after a run of 16 MiB messages is what the connection still holds, not what the
// heap kept of the run. Measured under the heap's settings as a game has them while it runs.

#include <gtest/gtest.h>

#include "Files/Networking/Network_Fixture_test.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Host/HeapReuse.h"
#include "Host/HeapReuse_test.h"

namespace {

using namespace builtin_calls;

size_t s_messages = 0;

// The asynchronous pass's dispatch: data events counted, their buffers released with them.
void CountMessages(int)
{
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    for (const DsMapNode* node = map ? map->FindFirst() : nullptr; node; node = map->Next(node)) {
        if (std::string(RValue::GetText(&node->key)) == "type" && node->value.val == double{NETWORK_EVENT_DATA})
            ++s_messages;
    }
}

class NetworkHostileMemoryTest : public NetworkTest { };

// 24 messages of 16 MiB, each copied a few times on its way to the script. Under the start's heap
// settings the heap kept some 30 MB of them after their free; while the game runs it keeps none.
TEST_F(NetworkHostileMemoryTest, TakenLargeMessagesLeaveNoMemoryBehind)
{
    if (!C_LIBRARY_HEAP)
        GTEST_SKIP() << "the heap here is a sanitizer's";
    // As a game's pass has it: the start's settings, then the running game's.
    Heap_KeepLargeFreedBlocks();
    Heap_ReturnLargeFreedBlocks();
    constexpr int MESSAGES = 24;
    constexpr size_t MESSAGE = WEBSOCKET_MAX_MESSAGE;
    const std::string frame = Peer_Frame(0x82, std::string(MESSAGE, 'm'), false);
    HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
        for (size_t at = 0; at < MESSAGES * frame.size() && !stop;) {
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
    });
    const size_t before = ResidentAnonymousKilobytes() * 1024;
    const int socket = CreateSocket(SOCKET_WEBSOCKET);
    ASSERT_EQ(Connect(F_NetworkConnectRaw, socket, server.Url(), 0), 0);
    s_messages = 0;
    size_t most = before;
    // A loaded machine's worst for the copies; the run ends at the last message.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (s_messages < MESSAGES && std::chrono::steady_clock::now() < limit) {
        Network_Update();
        Async_ProcessRequests(CountMessages);
        most = std::max(most, ResidentAnonymousKilobytes() * 1024);
        std::this_thread::yield();
    }
    const size_t after = ResidentAnonymousKilobytes() * 1024;
    ASSERT_EQ(s_messages, size_t{MESSAGES});
    // The client's frame reader still holds the last frame, as a connection does: one message.
    // Room for one more, and no more.
    EXPECT_LT(after, before + 2 * MESSAGE);
    std::printf("resident before %.1f MB, after %.1f MB, at most %.1f MB\n", static_cast<double>(before) / 1e6,
        static_cast<double>(after) / 1e6, static_cast<double>(most) / 1e6);
    FreeSocket(socket);
}

}  // namespace
