#pragma once
// The WebSocket client of sockets of kinds 6 and 7: RFC 6455 over a TCP connection of its own, with
// TLS (OpenSSL, verified against the system's certificate store and the host name) for wss.
//
// Each client runs one thread: it resolves, connects, completes the TLS and WebSocket handshakes,
// then reads frames into a queue of whole messages and writes the messages queued for it. The main
// thread only queues and takes messages and reads the state, under the client's own lock, so it
// never waits on the network (WaitConnected excepted, which waits as long as it is told to), not
// even to destroy a client whose thread is still inside a name look-up.
//
// Every queue is bounded (Network_Limits, copied at creation): the received queue by messages and
// bytes, past which the thread stops reading so that TCP holds the server back; the pongs to one
// waiting at a time; the messages to send by bytes. Frames that break the protocol fail the
// connection with the protocol's close code.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Networking/Network_PeerBytes.h"
#include "Files/Networking/WebSocket_URL.h"

enum WebSocketConnection : int { WEBSOCKET_CONNECTING = 0, WEBSOCKET_CONNECTED = 1, WEBSOCKET_FAILED = 2 };

class WebSocketClient {
public:
    virtual ~WebSocketClient() = default;
    virtual WebSocketConnection PollConnection() = 0;
    // Waits until connected or failed, or for the milliseconds (negative: without limit).
    virtual WebSocketConnection WaitConnected(int milliseconds) = 0;
    // Queues one message; false once the peer has closed or the connection is not open.
    virtual bool Send(const void* data, size_t length, bool text) = 0;
    // The oldest whole message received, taken from the queue; false when there is none.
    virtual bool Receive(PeerBytes* message, bool* text) = 0;
    // The server sent its close frame or the connection ended.
    virtual bool IsClosed() = 0;
};

// Starts connecting at once; a failure shows through PollConnection. The socket index names the
// client in its log lines; the connection gives up after the time-out.
std::unique_ptr<WebSocketClient> WebSocketClient_Create(
    int socketIndex, const WebSocketURL& url, const std::string& protocol, int timeoutMilliseconds);
