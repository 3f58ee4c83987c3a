// A server's connection from its accept through its handshake and login states (wzServer, through
// the network pass) against a scripted client in the same process on loopback: the client sends
// the input's bytes in pieces, one network pass after each, then resets the connection. Whatever the
// bytes, the server's connections hold no more than the held-bytes bound after any pass, and the
// connection is released once the client has gone.
//
// The reset is a close with a linger of zero, which leaves no TIME_WAIT behind: a closing handshake
// would hold the client's local port for a minute, and eight runs at once on a busy machine would
// use up loopback's ports within that minute and fail the connect, a fault of the harness alone.
//
// Byte 0: the server (modulo 3: a TCP server with the login, a WebSocket server with the upgrade
// and the login, a raw WebSocket server with the upgrade alone). Byte 1: the pieces' size, 1 + 4 x
// the byte. Then the client's bytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Code/BuiltinCalls_test.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/Async_Request.h"
#include "Files/Networking/Network_Builtins.h"
#include "Files/Networking/Network_HostilePeers_test.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

namespace {

constexpr size_t HELD_BYTES = 4096;
// How long the server may take to accept the client, and to release it once the client has gone:
// passes run as often as a loaded machine lets them, so the bound is a time, a loaded machine's
// worst, inside libFuzzer's time limit for one input (10 s in tools/fuzz.sh).
constexpr std::chrono::seconds MOST_WAIT{5};

// The three servers, made once for the process.
wzServer* ServerOf(int choice)
{
    static int servers[3] = {-1, -1, -1};
    if (servers[0] < 0) {
        DS_InitLock();
        const auto create = [](BuiltinFunction function, int kind) {
            return static_cast<int>(
                builtin_calls::Call(function, {RValue(double(kind)), RValue(0.0), RValue(8.0)}).val);
        };
        servers[0] = create(F_NetworkCreateServer, SOCKET_TCP);
        servers[1] = create(F_NetworkCreateServer, SOCKET_WEBSOCKET);
        servers[2] = create(F_NetworkCreateServerRaw, SOCKET_WEBSOCKET);
    }
    const SocketSlot* slot = SocketTable_Slot(servers[choice]);
    FuzzCheck(slot != nullptr && slot->server != nullptr);
    return slot->server;
}

void Pass(wzServer* server)
{
    Network_Update();
    Async_ProcessRequests([](int) {});
    FuzzCheck(server->HeldBytes() <= HELD_BYTES);
}

// Runs passes until the condition holds or MOST_WAIT has passed; whether it holds. Before each,
// `between` gives the other side a moment.
template <typename Condition, typename Between>
bool PassUntil(wzServer* server, Condition reached, Between between)
{
    const auto deadline = std::chrono::steady_clock::now() + MOST_WAIT;
    while (!reached()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        between();
        Pass(server);
    }
    return true;
}

// The client's side takes what the server sent, after a moment to let it come.
void Answer(int peer)
{
    pollfd watch{peer, POLLIN, 0};
    poll(&watch, 1, 1);
    Peer_Take(peer);
}

void Reset(int peer)
{
    const linger none{1, 0};
    FuzzCheckSystem(setsockopt(peer, SOL_SOCKET, SO_LINGER, &none, sizeof none) == 0);
    close(peer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    if (size < 2)
        return 0;
    Network_Limits().serverHeldBytes = HELD_BYTES;
    wzServer* server = ServerOf(data[0] % 3);
    const size_t piece = 1 + 4 * size_t{data[1]};
    const int peer = Peer_Connect(server->listening->port);
    FuzzCheckSystem(peer >= 0);
    FuzzCheck(PassUntil(
        server, [&] { return server->clientCount == 1; }, [&] { Answer(peer); }));
    for (size_t at = 2; at < size; at += piece) {
        Peer_Send(peer, std::string(reinterpret_cast<const char*>(data + at), std::min(piece, size - at)));
        Pass(server);
        Peer_Take(peer);
    }
    Reset(peer);
    // Nothing to wait on once the client is gone but the passes themselves.
    FuzzCheck(PassUntil(
        server, [&] { return server->clientCount == 0; }, [] { poll(nullptr, 0, 1); }));
    return 0;
}
