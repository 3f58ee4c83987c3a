#pragma once
// wzSocket: one network endpoint of the runtime over POSIX sockets: a TCP client, a connection a
// server accepted, a UDP socket, a server's listening socket, or a WebSocket client (whose transport
// is a WebSocketClient). It connects (with the handshake by which two runtimes know each other),
// frames outgoing packets, cuts received streams back into packets and posts each received packet
// as a networking event in a buffer of its own.
//
// Every handle is non-blocking, and writes that the peer is not ready for wait in the socket's
// outgoing queue (flushed every network pass), so sending never stops the frame; a peer that lets
// more than NETWORK_MAX_QUEUED bytes pile up has its further sends refused (one line says so), and
// once its queue has stayed over half full for the limit of Network_Limits it is closed. Main
// thread, under the socket table's lock.

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Files/Networking/Network_PeerBytes.h"
#include "Files/Networking/Network_SendQueue.h"
#include "Files/Networking/WebSocket_Frame.h"
#include "Files/Networking/WebSocket_URL.h"

class wzServer;
class WebSocketClient;

enum SocketKind : int {
    SOCKET_TCP = 0,
    SOCKET_UDP = 1,
    SOCKET_BLUETOOTH = 2,
    SOCKET_UNBOUND_STREAM = 3,
    SOCKET_WEBSOCKET = 6,
    SOCKET_SECURE_WEBSOCKET = 7,
};

enum SocketState : int {
    SOCKET_STATE_NEW = 0,
    SOCKET_STATE_AWAITING_REPLY = 1,
    SOCKET_STATE_CONNECTED = 2,
    SOCKET_STATE_CLOSED = 3,
    SOCKET_STATE_AWAITING_UPGRADE = 4,
};

// The connect handshake: the server's greeting (with its NUL), the client's reply {word, word, 16}
// and the server's answer {word, word, 12}.
constexpr char HANDSHAKE_GREETING[] = "KR:Tessel-Connect";
constexpr size_t HANDSHAKE_GREETING_SIZE = sizeof HANDSHAKE_GREETING;
constexpr uint32_t HANDSHAKE_CLIENT_WORD_1 = 0x4B524E43;  // "CNRK"
constexpr uint32_t HANDSHAKE_CLIENT_WORD_2 = 0x0001C11E;
constexpr uint32_t HANDSHAKE_SERVER_WORD_1 = 0x4B524E53;  // "SNRK"
constexpr uint32_t HANDSHAKE_SERVER_WORD_2 = 0x0001C5E7;
constexpr size_t HANDSHAKE_REPLY_SIZE = 16;
constexpr size_t HANDSHAKE_ANSWER_SIZE = 12;
// What a full server writes to a client it refuses (no NUL).
constexpr char SERVER_REFUSAL[] = "KR:BYE";

constexpr int SOCKET_RECEIVE_BUFFER = 65536;
constexpr size_t NETWORK_MAX_QUEUED = 8u << 20;

inline bool Socket_IsStreamKind(int kind) { return kind == 0 || kind == 3 || kind == 6 || kind == 7; }
inline bool Socket_IsWebSocketKind(int kind) { return kind == 6 || kind == 7; }

class wzSocket {
public:
    explicit wzSocket(int kind);
    // A connection a server accepted: takes the handle.
    wzSocket(int handle, int kind, wzServer* server);
    ~wzSocket();
    wzSocket(const wzSocket&) = delete;
    wzSocket& operator=(const wzSocket&) = delete;

    // ---- Handles ----
    // A UDP handle for kind 1, a TCP handle for every other kind; 0, or -1 with its line.
    int CreateHandle();
    // A server's listening handle: stream for kinds 0, 6 and 7, UDP for kind 1, none (-1) otherwise.
    int OpenServerHandle();
    // Binds to 0.0.0.0 (or 127.0.0.1 when loopback) and the port, once more with SO_REUSEADDR when
    // the first bind fails.
    int Bind(int port, bool loopback = false);
    int Listen(int backlog);
    int Accept(sockaddr_in* peer);
    void Close();
    int SetTimeouts(int readMilliseconds, int writeMilliseconds);
    // Closing then resets the connection.
    int SetHardClose();

    // ---- Connecting ----
    // 0 when connected, or when an asynchronous connect has started; negative on failure.
    int ConnectWrap(const char* urlOrHost, int port, bool handshake);
    int ConnectTCP(const char* host, int port);
    // The network pass's progress of asynchronous connects and handshakes.
    void UpdateConnect();
    // One step of the client handshake: 0 failed, 1 in progress, 2 done.
    int ProcessKRSHandshake();
    // 1 connected, -1 failed, 0 pending.
    int CheckConnected();
    bool IsConnecting() const { return connecting || webSocketConnecting || handshakeRunning; }

    // ---- Receiving ----
    // Reads what is waiting and delivers whole packets (to the server when given): RECEIVE_CLOSED
    // when nothing could be read (the peer closed or the connection failed) or the peer broke the
    // framing; RECEIVE_RELEASED when the server released this socket while it handled the data (the
    // object is gone then).
    enum ReceiveResult { RECEIVE_READ, RECEIVE_CLOSED, RECEIVE_RELEASED };
    ReceiveResult ReceiveStream(wzServer* server);
    // The bytes kept for packets and messages not yet whole (a server's connections count them).
    size_t HeldBytes() const;
    // A WebSocket server connection's failure: the close frame with the code goes out, then the
    // connection is to be closed (RECEIVE_CLOSED).
    ReceiveResult FailWebSocket(uint16_t closeCode);
    // Reads waiting datagrams and delivers each, up to the pass's share of Network_Limits.
    void ReceiveDatagrams();
    // One received packet as a data event: its payload in a new buffer.
    void Dispatch(const uint8_t* data, size_t length, const int* messageKind);
    // A received payload as a data event: the buffer takes the block over (MEM_ALLOC'd, length > 0).
    void DispatchBlock(void* block, size_t length, const int* messageKind);
    void ReadPeerName();

    // ---- Sending ----
    // All the bytes, sent or queued behind the ones waiting: length, or -1 (no handle, failure, or
    // the queue full).
    int Write(const void* data, size_t length);
    // Writes queued bytes the peer now takes; false when the connection failed.
    bool FlushWrites();
    // The 12-byte header and the payload: bytes written, header included, or -1.
    int SendPacket(const void* data, size_t length);
    // One datagram to host:port, with the header when framed: its length, or -1 (no such host), -2
    // (the send failed) or -3 (sent in part).
    int SendTo(const char* host, int port, const void* data, size_t length, bool framed);
    int SendToHost(const char* host, int port, const void* data, size_t length);
    int Broadcast(int port, const void* data, size_t length);
    // One WebSocket message (with the packet header when framed): the length, or -1.
    int SendWebSocket(const void* data, size_t length, bool framed, bool text);

    // ---- Fields ----
    int handle = -1;
    int broadcastHandle = -1;
    int kind;
    SocketState state = SOCKET_STATE_NEW;
    bool connecting = false;
    bool webSocketConnecting = false;
    bool handshakeWanted = false;
    bool handshakeRunning = false;
    bool reliableUDP = false;
    int handshakeStep = 0;
    int64_t handshakeStart = 0;  // a server's connection: its accept
    int64_t heldSince = 0;       // a server's connection: the read that began the message it holds
    size_t delivered = 0;        // the messages and packets received whole so far
    int64_t connectStart = 0;
    PeerBytes receiveBuffer;  // empty: the socket is not read
    PeerBytes pending;        // an incomplete packet kept for the next read
    // A large framed packet not yet whole, when its payload is read straight into the block its
    // buffer takes over (instead of pending): the header is not kept, `filled` bytes of `length`
    // have come.
    struct IncomingPayload {
        uint8_t* block = nullptr;
        size_t length = 0;
        size_t filled = 0;
    };
    IncomingPayload incoming;
    NetworkSendQueue outgoing;           // bytes the peer has not taken yet
    int64_t fullSince = 0;               // when a write was refused for a full queue, until it drains
    bool slowReported = false;
    WebSocketFrameReader webSocketFrames{WebSocketSender::Client};
    bool pongPending = false;            // the answer to the last ping of the bytes read so far
    std::vector<uint8_t> pongPayload;
    std::vector<uint8_t> upgradeRequest;  // a WebSocket server connection's request so far
    int tableIndex = -1;
    std::string address;
    int port = 0;
    int otherPort = 0;
    int readTimeout = 120;
    int writeTimeout = 120;
    std::string protocol;
    std::optional<WebSocketURL> url;
    std::unique_ptr<WebSocketClient> client;
    wzServer* server = nullptr;

private:
    // Stream handles: no delay, linger, non-blocking, the time-outs.
    int ConfigureHandle(bool stream);
    // The handshake's read of exactly size bytes: 2 read, 1 not there yet, 0 wrong size.
    int ReadExact(uint8_t* buffer, size_t size);
    // The bytes waiting on the handle (FIONREAD).
    int BytesAvailable() const;
    // Writes the two blocks one behind the other in one call to the kernel, so a packet's header and
    // payload are not joined in a copy first; as Write otherwise.
    int WriteJoined(const void* head, size_t headLength, const void* body, size_t bodyLength);
    // Reads everything waiting into the receive buffer: the count, 0 when the peer closed or the
    // read failed.
    size_t ReadWaiting();
    // A framed stream's reads, each cut into packets and delivered before the next, up to the
    // pass's bound: RECEIVE_CLOSED when nothing could be read, as ReceiveStream.
    ReceiveResult ReceivePackets();
    // Whether a partial packet may be kept as an incoming payload: a framed stream whose packets go
    // straight to data events, with no debug dump that wants the header.
    bool ReceivesPayloadsDirectly() const;
    // Keeps the partial packet as an incoming payload when it is a framed one large enough: false
    // when it is to be kept as pending.
    bool KeepIncomingPayload(const uint8_t* data, size_t length);
    // Cuts the bytes (behind the pending ones) into packets and delivers them.
    ReceiveResult DeliverPackets(const uint8_t* data, size_t length, const int* messageKind);
    // Cuts the bytes alone into packets and delivers them, keeping a partial last one as pending.
    ReceiveResult CutAndDeliver(const uint8_t* data, size_t length, const int* messageKind);
    // A WebSocket server connection's bytes: the upgrade request, then frames.
    ReceiveResult ReceiveWebSocketFrames(const uint8_t* data, size_t length);
    ReceiveResult ReceiveUpgradeRequest(const uint8_t* data, size_t length);
    ReceiveResult ReceiveWebSocketClientMessages();
    void SendPendingPong();
    // To the server, or as a data event; false when the server released the socket.
    bool Deliver(const uint8_t* data, size_t length, const int* messageKind);
    void DeleteClient();
    // Whether the pass may read one more datagram after `taken` of `bytes` in all.
    bool MayReadDatagram(int taken, size_t bytes) const;
    bool InTime() const;
};
