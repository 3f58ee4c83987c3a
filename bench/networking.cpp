// Localhost TCP: 1000 framed packets of 256 bytes, 1 KB and 64 KiB (the argument) from a client to a
// server of the same process, each one delivered as a networking event with its buffer, against a
// plain socket loop sending and receiving the same bytes (goals: at least 0.5x its throughput at 256
// bytes and 1 KB, at least 0.8x at 64 KiB); and one network pass over 1000 idle sockets
// (goal: at most 1 % of a core at 60 passes a second, 167 us a pass).

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Networking/Network_Builtins.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Value/Value.h"

namespace {

// Client and server share one thread, so nothing moves between them unless a loop drives both
// ends. Set-up goes through the runtime's builtins by way of Call, while the timed framed loop
// queues on the client's wzSocket directly, flushes it, runs a network pass and then processes the
// queued events, whose callback raises s_received until the iteration can end. The plain loop has
// no events to count, so it ends on received bytes instead.
constexpr int PACKETS = 1000;

int s_received = 0;

// Counts calls whatever the argument, so an event left over from connecting would pass for a
// packet.
void Count(int) { ++s_received; }

// Takes the arguments by value because the builtin wants a mutable array; it lives only for the
// call. The result is read as a number, which suits the ids wanted here.
double Call(BuiltinFunction function, std::vector<RValue> args)
{
    RValue result;
    function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    return result.val;
}

int RawServer()
{
    // No port is fixed here: callers read the bound one from listening->port.
    return static_cast<int>(Call(F_NetworkCreateServerRaw, {RValue(0.0), RValue(0.0), RValue(1014.0)}));
}

int ConnectedClient(int port)
{
    const int client = static_cast<int>(Call(F_NetworkCreateSocket, {RValue(0.0)}));
    RValue host;
    RValue::SetString(&host, "127.0.0.1");
    Call(F_NetworkConnectRaw, {RValue(double(client)), host, RValue(double(port))});
    return client;
}

void BM_FramedPacketsThroughTheNetworkPass(benchmark::State& state)
{
    DS_InitLock();
    const int server = RawServer();
    const int client = ConnectedClient(SocketTable_Slot(server)->server->listening->port);
    // The server counts its client only once a network pass has accepted it.
    while (SocketTable_Slot(server)->server->clientCount == 0)
        Network_Update();
    // Drains the set-up's events first; resetting s_received would not remove one still queued.
    Async_ProcessRequests(Count);
    wzSocket* sender = SocketTable_Slot(client)->socket;
    const size_t packetSize = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> payload(packetSize, 'p');
    for (auto _ : state) {
        s_received = 0;
        int sent = 0;
        while (s_received < PACKETS) {
            // The cap is tested before queueing, so the last packet may overshoot 1 MiB. At 64 KiB
            // about 16 packets fill it, and the 1000 take many rounds.
            while (sent < PACKETS && sender->outgoing.size() < (1u << 20)) {
                sender->SendPacket(payload.data(), payload.size());
                ++sent;
            }
            sender->FlushWrites();
            Network_Update();
            Async_ProcessRequests(Count);
        }
    }
    // Headers count too, matching the plain loop's packet size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PACKETS * (packetSize + PACKET_HEADER_SIZE)));
    Network_Shutdown();
}
BENCHMARK(BM_FramedPacketsThroughTheNetworkPass)->Arg(256)->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_PlainSocketLoop(benchmark::State& state)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port zero lets the system choose; getsockname reads the choice back for connect.
    bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(listener, 1);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int sender = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(sender, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // The sender's non-blocking connect may return before the connection is made; accept4 waits
    // for it, since the listener itself blocks.
    const int receiver = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
    const int on = 1;
    // Without this, small writes could be held back until earlier ones are acknowledged.
    setsockopt(sender, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::vector<uint8_t> packet(static_cast<size_t>(state.range(0)) + PACKET_HEADER_SIZE, 'p');
    std::vector<uint8_t> incoming(65536);
    const size_t total = PACKETS * packet.size();
    for (auto _ : state) {
        size_t sent = 0;
        size_t offset = 0;
        size_t received = 0;
        while (received < total) {
            while (sent < PACKETS) {
                // A send may take part of a packet: after 40,000 bytes of a larger one, offset
                // resumes there and sent stays put. A full socket buffer ends the inner loop so
                // that the receiver can drain it; a blocking send would hang this single thread.
                const ssize_t wrote = send(sender, packet.data() + offset, packet.size() - offset, 0);
                if (wrote <= 0)
                    break;
                offset += static_cast<size_t>(wrote);
                if (offset == packet.size()) {
                    offset = 0;
                    ++sent;
                }
            }
            // TCP keeps no packet boundaries, so bytes are counted. Stopping at exactly total
            // leaves nothing over for the next iteration.
            const ssize_t read = recv(receiver, incoming.data(), incoming.size(), 0);
            if (read > 0)
                received += static_cast<size_t>(read);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
    close(sender);
    close(receiver);
    close(listener);
}
BENCHMARK(BM_PlainSocketLoop)->Arg(256)->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);

void BM_NetworkPassOverIdleSockets(benchmark::State& state)
{
    DS_InitLock();
    const int server = RawServer();
    const int port = SocketTable_Slot(server)->server->listening->port;
    for (int i = 0; i < 500; ++i)
        ConnectedClient(port);
    while (SocketTable_Slot(server)->server->clientCount < 500)
        Network_Update();
    // Discards the connection events, so the timed passes start with none waiting.
    Async_ProcessRequests([](int) {});
    for (auto _ : state)
        Network_Update();
    // Each of the 500 connections has two ends in this process; the listening socket is left out.
    state.counters["sockets"] = 1000;
    Network_Shutdown();
}
BENCHMARK(BM_NetworkPassOverIdleSockets)->Unit(benchmark::kMicrosecond);

}  // namespace
