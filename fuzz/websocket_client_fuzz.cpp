// The WebSocket client's connection thread (WebSocketClient_Create) against a scripted server in
// the same process on loopback: the server answers the upgrade, sends the input's bytes as they
// stand (frames of any kind, fragments, pings, closes, faults) and ends its side. The game's side
// takes the messages as the network pass does until the connection ends; every message is inside
// the size limit, and the connection ends, whatever the frames, with the received queue bounded as
// the first byte says.
//
// Byte 0: the received queue's bound: messages 1 + (low 4 bits), bytes 16 << (high 4 bits). Then
// the bytes the server sends after its answer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "Files/Networking/Network_HostilePeers_test.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/WebSocket_Client.h"
#include "Files/Networking/WebSocket_Frame.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzQuiet_Start();
    if (size == 0)
        return 0;
    Network_Limits().receivedMessages = 1 + (data[0] & 0x0F);
    Network_Limits().receivedBytes = size_t{16} << (data[0] >> 4);
    const std::string frames(reinterpret_cast<const char*>(data + 1), size - 1);
    HostileWebSocketServer server([&](int connection, const std::atomic<bool>& stop) {
        Peer_Send(connection, frames);
        shutdown(connection, SHUT_WR);
        bool ended = false;
        while (!stop && !ended) {
            pollfd watch{connection, POLLIN, 0};
            poll(&watch, 1, 5);
            Peer_Take(connection, &ended);
        }
    });
    const std::unique_ptr<WebSocketClient> client
        = WebSocketClient_Create(0, *WebSocketURL_Parse(server.Url(), false), "", 5000);
    // An input ends in milliseconds; the limit only tells a connection that never ends, however late
    // a loaded machine runs the client's thread.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    PeerBytes message;
    bool text = false;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < limit) {
        while (client->Receive(&message, &text))
            FuzzCheck(message.size() <= WEBSOCKET_MAX_MESSAGE);
        ended = client->IsClosed() || client->PollConnection() == WEBSOCKET_FAILED;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    FuzzCheck(ended);
    while (client->Receive(&message, &text))
        FuzzCheck(message.size() <= WEBSOCKET_MAX_MESSAGE);
    return 0;
}
