// The socket's handles and its sending.

#include "Files/Networking/wzSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/uio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/WebSocket_Client.h"
#include "Files/Networking/wzServer.h"
#include "Host/Timing.h"

wzSocket::wzSocket(int socketKind) : kind(socketKind) { }

// Takes over an open handle, which Close or the destructor closes. The server is only referred to,
// not owned.
wzSocket::wzSocket(int acceptedHandle, int socketKind, wzServer* owner)
    : handle(acceptedHandle), kind(socketKind), server(owner)
{
    receiveBuffer.resize(4096);
}

wzSocket::~wzSocket()
{
    client.reset();
    Close();
    if (incoming.block != nullptr)
        MEM_FREE(incoming.block);
    // The broadcast handle is separate from the socket's own, and Close leaves it open, so it is
    // closed here.
    if (broadcastHandle >= 0)
        close(broadcastHandle);
}

// A stream option that cannot be set is an error, while a failed switch to non-blocking mode is
// only reported.
int wzSocket::ConfigureHandle(bool stream)
{
    int result = 0;
    if (stream) {
        const int on = 1;
        if (setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
            DebugConsole->Output("Error (0x%8x): Could not set socket option\n", errno);
            return -1;
        }
        // Lingering is switched off: close returns at once, and the system still tries to deliver
        // what it has already taken.
        const linger hold{0, 0};
        if (setsockopt(handle, SOL_SOCKET, SO_LINGER, &hold, sizeof hold) != 0) {
            DebugConsole->Output("Error (0x%08x): Could not set socket option\n", errno);
            return -1;
        }
    }
    const int flags = fcntl(handle, F_GETFL, 0);
    if (flags < 0 || fcntl(handle, F_SETFL, flags | O_NONBLOCK) != 0)
        DebugConsole->Output("Error: Can't put socket into ASYNC mode\n");
    // Timeouts chosen before there was a handle take effect here.
    result = SetTimeouts(readTimeout, writeTimeout);
    return result;
}

int wzSocket::CreateHandle()
{
    const bool datagram = kind == SOCKET_UDP;
    handle = socket(AF_INET, (datagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, datagram ? IPPROTO_UDP : IPPROTO_TCP);
    if (handle < 0) {
        DebugConsole->Output("Error: Can't create socket\n");
        return -1;
    }
    return ConfigureHandle(!datagram);
}

int wzSocket::OpenServerHandle()
{
    if (kind != SOCKET_TCP && kind != SOCKET_UDP && !Socket_IsWebSocketKind(kind))
        return -1;
    return CreateHandle() == 0 ? 0 : -1;
}

int wzSocket::Bind(int bindPort, bool loopback)
{
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(loopback ? INADDR_LOOPBACK : INADDR_ANY);
    any.sin_port = htons(static_cast<uint16_t>(bindPort));
    if (bind(handle, reinterpret_cast<const sockaddr*>(&any), sizeof any) == 0)
        return 0;
    DebugConsole->Output("Error (0x%8x): Can't bind port\n", errno);
    DebugConsole->Output("Setting SO_REUSEADDR and retrying...");
    const int on = 1;
    // Tried only after a plain bind has failed, for instance because old connections still occupy
    // the port in TIME_WAIT.
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const int result = bind(handle, reinterpret_cast<const sockaddr*>(&any), sizeof any);
    if (result != 0)
        DebugConsole->Output("Error (0x%8x): Can't bind port even with SO_REUSEADDR\n", errno);
    return result;
}

int wzSocket::Listen(int backlog)
{
    const int result = listen(handle, backlog);
    if (result != 0)
        DebugConsole->Output("Error: Can't listen to socket\n");
    return result;
}

// The flags are passed to accept4 because on Linux an accepted handle does not inherit
// non-blocking mode from the listening one.
int wzSocket::Accept(sockaddr_in* peer)
{
    socklen_t length = sizeof *peer;
    const int accepted = accept4(handle, reinterpret_cast<sockaddr*>(peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (accepted < 0)
        Network_LogError(errno);
    return accepted;
}

// May be called repeatedly, as when Disconnect closes a socket and its destructor does so again.
// Setting the handle to -1 keeps a reused descriptor number from being closed by mistake. Queued
// bytes are discarded.
void wzSocket::Close()
{
    if (handle >= 0)
        close(handle);
    handle = -1;
    outgoing.clear();
}

// Without a handle the values are only remembered, for ConfigureHandle to apply. For example, 2500
// milliseconds become 2 seconds and 500000 microseconds. Both options are tried, and the first
// failure is the one returned.
int wzSocket::SetTimeouts(int readMilliseconds, int writeMilliseconds)
{
    readTimeout = readMilliseconds;
    writeTimeout = writeMilliseconds;
    if (handle < 0)
        return 0;
    const timeval readTime{readMilliseconds / 1000, (readMilliseconds % 1000) * 1000};
    const timeval writeTime{writeMilliseconds / 1000, (writeMilliseconds % 1000) * 1000};
    const int first = setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &readTime, sizeof readTime);
    const int second = setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &writeTime, sizeof writeTime);
    return first != 0 ? first : second;
}

int wzSocket::SetHardClose()
{
    // Lingering for zero seconds makes close drop unsent data and reset the connection.
    const linger reset{1, 0};
    const int result = handle < 0 ? -1 : setsockopt(handle, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    if (result != 0)
        DebugConsole->Output("Error (0x%08x): Could not set socket option\n", errno);
    return result;
}

// When the peer cannot be asked, the address and port keep their earlier values.
void wzSocket::ReadPeerName()
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (handle >= 0 && getpeername(handle, reinterpret_cast<sockaddr*>(&peer), &length) == 0) {
        address = Network_AddressText(peer);
        otherPort = ntohs(peer.sin_port);
    }
}

// ---- Sending ----

bool wzSocket::FlushWrites()
{
    // With nothing queued the handle is not looked at, so true does not prove that the socket is
    // open.
    if (outgoing.empty())
        return true;
    // MSG_NOSIGNAL turns a broken connection into an error here; otherwise SIGPIPE could end the
    // process.
    const ssize_t sent = send(handle, outgoing.data(), outgoing.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
        return false;
    if (sent > 0)
        outgoing.Consume(static_cast<size_t>(sent));
    if (fullSince == 0)
        return true;
    // The clock started by a refused write stops only when the queue has shrunk to half. A peer
    // that takes a few bytes now and then still counts as stalled.
    if (outgoing.size() <= NETWORK_MAX_QUEUED / 2) {
        fullSince = 0;
        return true;
    }
    const double stalled = static_cast<double>(Timing_Time() - fullSince) / 1000000.0;
    if (stalled <= Network_Limits().fullQueueSeconds)
        return true;
    DebugConsole->Output("Socket(%d): the peer took too little of its data for %g seconds, closing\n", tableIndex, stalled);
    Close();
    return false;
}

int wzSocket::Write(const void* data, size_t length) { return WriteJoined(data, length, nullptr, 0); }

// Returns the full length when everything was sent or queued, else -1. The two parts let a header
// precede its data without both being copied together first.
int wzSocket::WriteJoined(const void* head, size_t headLength, const void* body, size_t bodyLength)
{
    const size_t length = headLength + bodyLength;
    if (handle < 0 || !FlushWrites())
        return -1;
    // Tested before any byte goes out, so a refused message leaves no fragment in the stream. The
    // whole length counts, even when the system could have taken part of it at once.
    if (outgoing.size() + length > NETWORK_MAX_QUEUED) {
        // Once per connection: a peer that never reads would otherwise write a line per send.
        if (!slowReported)
            DebugConsole->Output("Socket(%d): the peer takes its data too slowly, %zu bytes not sent\n", tableIndex, length);
        slowReported = true;
        if (fullSince == 0)
            fullSince = Timing_Time();
        return -1;
    }
    size_t sent = 0;
    // Direct sending is allowed only with an empty queue, or the new bytes would overtake older
    // ones.
    if (outgoing.empty()) {
        iovec blocks[2] = {{const_cast<void*>(head), headLength}, {const_cast<void*>(body), bodyLength}};
        msghdr message{};
        message.msg_iov = blocks;
        message.msg_iovlen = bodyLength > 0 ? 2 : 1;
        const ssize_t result = sendmsg(handle, &message, MSG_NOSIGNAL);
        if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        sent = result < 0 ? 0 : static_cast<size_t>(result);
    }
    const auto* headBytes = static_cast<const uint8_t*>(head);
    const auto* bodyBytes = static_cast<const uint8_t*>(body);
    // What the system did not take is queued. With a head of 10 and a body of 100 bytes, 30 sent
    // leave 80 of the body; 4 sent leave 6 of the head and the whole body.
    if (sent < headLength)
        outgoing.Append(headBytes + sent, headLength - sent);
    const size_t bodySent = sent > headLength ? sent - headLength : 0;
    if (bodySent < bodyLength)
        outgoing.Append(bodyBytes + bodySent, bodyLength - bodySent);
    return static_cast<int>(length);
}

// The result counts the header as well, unlike that of SendWebSocket.
int wzSocket::SendPacket(const void* data, size_t length)
{
    Network_DebugDump("WRI : ", data, length);
    uint8_t header[PACKET_HEADER_SIZE];
    Packet_WriteHeader(header, static_cast<uint32_t>(length));
    return WriteJoined(header, sizeof header, data, length);
}

// Returns 0 on success, -1 for a host that cannot be resolved, -2 for a failed send and -3 when
// fewer bytes went out than asked.
int wzSocket::SendToHost(const char* host, int toPort, const void* data, size_t length)
{
    sockaddr_in target;
    if (!Network_Resolve(host, &target))
        return -1;
    target.sin_port = htons(static_cast<uint16_t>(toPort));
    const ssize_t sent = sendto(handle, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent < 0) {
        Network_LogError(errno);
        return -2;
    }
    return static_cast<size_t>(sent) < length ? -3 : 0;
}

int wzSocket::SendTo(const char* host, int toPort, const void* data, size_t length, bool framed)
{
    // Header and data are joined in one buffer because each send makes a datagram of its own.
    std::vector<uint8_t> datagram(length + (framed ? PACKET_HEADER_SIZE : 0));
    if (framed)
        Packet_WriteHeader(datagram.data(), static_cast<uint32_t>(length));
    if (length > 0)
        std::memcpy(datagram.data() + (framed ? PACKET_HEADER_SIZE : 0), data, length);
    const int result = SendToHost(host, toPort, datagram.data(), datagram.size());
    return result < 0 ? result : static_cast<int>(datagram.size());
}

int wzSocket::Broadcast(int toPort, const void* data, size_t length)
{
    // The handle is made at the first broadcast and kept for later ones.
    if (broadcastHandle < 0) {
        broadcastHandle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_UDP);
        if (broadcastHandle < 0)
            return -1;
        const int on = 1;
        // Without this option the system refuses to send to the broadcast address.
        setsockopt(broadcastHandle, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    }
    sockaddr_in everyone{};
    everyone.sin_family = AF_INET;
    everyone.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    everyone.sin_port = htons(static_cast<uint16_t>(toPort));
    const ssize_t sent
        = sendto(broadcastHandle, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&everyone), sizeof everyone);
    if (sent < 0) {
        Network_LogError(errno);
        return -2;
    }
    return static_cast<size_t>(sent) < length ? -3 : 0;
}

// An accepted connection encodes the frame here and writes it, while one with a WebSocket client
// hands the message to that client. The result is the caller's length without the packet header,
// or -1.
int wzSocket::SendWebSocket(const void* data, size_t length, bool framed, bool text)
{
    if (server == nullptr && !client)
        return -1;
    std::vector<uint8_t> message;
    if (framed) {
        message.resize(PACKET_HEADER_SIZE + length);
        Packet_WriteHeader(message.data(), static_cast<uint32_t>(length));
        if (length > 0)
            std::memcpy(message.data() + PACKET_HEADER_SIZE, data, length);
        // data now points into message, which is declared outside this block so that it lives
        // until the send.
        data = message.data();
    }
    const size_t messageLength = length + (framed ? PACKET_HEADER_SIZE : 0);
    bool sent = false;
    if (server != nullptr) {
        std::vector<uint8_t> frame;
        WebSocket_EncodeFrame(frame, text ? WEBSOCKET_TEXT : WEBSOCKET_BINARY, data, messageLength);
        sent = Write(frame.data(), frame.size()) == static_cast<int>(frame.size());
    } else {
        sent = client->Send(data, messageLength, text);
    }
    return sent ? static_cast<int>(length) : -1;
}
