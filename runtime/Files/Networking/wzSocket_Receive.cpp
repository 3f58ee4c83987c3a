// The socket's receiving: streams cut into packets, WebSocket messages, datagrams.

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Debug/Console.h"
#include "Files/IO/Async_Request.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/WebSocket_Client.h"
#include "Files/Networking/WebSocket_Handshake.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"

namespace {

// The most one pass reads from one stream, so a fast peer cannot make one step's read unbounded.
constexpr size_t MOST_READ_PER_PASS = 4u << 20;
constexpr size_t RECEIVE_GROWTH = 16384;
// A framed packet's payload of this many bytes is read straight into the block its buffer takes
// over, not through the receive buffer and a copy out of it. The block is had as soon as the header
// has come, so it counts whole among the bytes a server's connections hold, and a peer's header
// alone cannot make it larger than the upper bound.
constexpr size_t DIRECT_PAYLOAD_LEAST = 16384;
constexpr size_t DIRECT_PAYLOAD_MOST = 1u << 20;
constexpr int MESSAGE_BINARY = 1;
constexpr int MESSAGE_TEXT = 2;

// The data event of a received payload's buffer, which holds nothing written yet, as a buffer made
// by buffer_create does.
void PostDataBuffer(int socketIndex, int buffer, size_t length, const int* messageKind)
{
    IBuffer* target = Buffer_Get(buffer);
    if (target == nullptr)
        return;
    target->usedSize = 0;
    Network_PostDataEvent(socketIndex, buffer, static_cast<int>(length), messageKind);
}

}  // namespace

int wzSocket::BytesAvailable() const
{
    int waiting = 0;
    return handle >= 0 && ioctl(handle, FIONREAD, &waiting) == 0 ? waiting : -1;
}

size_t wzSocket::ReadWaiting()
{
    size_t used = 0;
    while (used < MOST_READ_PER_PASS) {
        if (used == receiveBuffer.size())
            receiveBuffer.resize(receiveBuffer.size() + RECEIVE_GROWTH);
        const ssize_t read = recv(handle, receiveBuffer.data() + used, receiveBuffer.size() - used, 0);
        if (read <= 0)
            break;
        used += static_cast<size_t>(read);
    }
    return used;
}

wzSocket::ReceiveResult wzSocket::ReceivePackets()
{
    size_t total = 0;
    bool readAny = false;
    while (total < MOST_READ_PER_PASS) {
        // An incoming payload's missing bytes go straight to its block, with room behind them for
        // no more than the next header, so the packet after it can start a block of its own too.
        const bool direct = incoming.block != nullptr;
        iovec blocks[2] = {{receiveBuffer.data(), receiveBuffer.size()}, {receiveBuffer.data(), PACKET_HEADER_SIZE}};
        if (direct)
            blocks[0] = {incoming.block + incoming.filled, incoming.length - incoming.filled};
        msghdr message{};
        message.msg_iov = blocks;
        message.msg_iovlen = direct ? 2 : 1;
        const ssize_t read = recvmsg(handle, &message, 0);
        if (read <= 0)
            break;
        readAny = true;
        auto got = static_cast<size_t>(read);
        total += got;
        if (direct) {
            const size_t intoBlock = std::min(got, blocks[0].iov_len);
            incoming.filled += intoBlock;
            got -= intoBlock;
            if (incoming.filled == incoming.length) {
                const IncomingPayload whole = std::exchange(incoming, IncomingPayload{});
                ++delivered;
                DispatchBlock(whole.block, whole.length, nullptr);
            }
        } else if (got == receiveBuffer.size()) {
            receiveBuffer.resize(receiveBuffer.size() + RECEIVE_GROWTH);
        }
        if (got == 0)
            continue;
        const ReceiveResult delivered = DeliverPackets(receiveBuffer.data(), got, nullptr);
        if (delivered != RECEIVE_READ)
            return delivered;
    }
    return readAny ? RECEIVE_READ : RECEIVE_CLOSED;
}

bool wzSocket::ReceivesPayloadsDirectly() const
{
    if (Socket_IsWebSocketKind(kind) || Network_Settings().debug)
        return false;
    return server == nullptr || (server->debugger == nullptr && state == SOCKET_STATE_CONNECTED);
}

bool wzSocket::KeepIncomingPayload(const uint8_t* data, size_t length)
{
    if (length < PACKET_HEADER_SIZE || Packet_ReadWord(data) != PACKET_MAGIC
        || Packet_ReadWord(data + 4) != PACKET_HEADER_SIZE || !ReceivesPayloadsDirectly())
        return false;
    const size_t payload = Packet_ReadWord(data + 8);
    if (payload < DIRECT_PAYLOAD_LEAST || payload > DIRECT_PAYLOAD_MOST)
        return false;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(payload));
    if (block == nullptr)
        return false;
    incoming = {block, payload, length - PACKET_HEADER_SIZE};
    std::memcpy(block, data + PACKET_HEADER_SIZE, incoming.filled);
    return true;
}

bool wzSocket::Deliver(const uint8_t* data, size_t length, const int* messageKind)
{
    ++delivered;
    if (server != nullptr)
        return server->HandleData(this, data, length, messageKind);
    Dispatch(data, length, messageKind);
    return true;
}

wzSocket::ReceiveResult wzSocket::DeliverPackets(const uint8_t* data, size_t length, const int* messageKind)
{
    if (pending.empty())
        return CutAndDeliver(data, length, messageKind);
    // A kept packet whose header has come needs only its own missing bytes joined to it: the bytes
    // behind them are cut where they lie, not copied.
    const uint64_t announced = Packet_Announced(pending.data(), pending.size());
    const size_t taken = announced > pending.size() ? std::min<size_t>(announced - pending.size(), length) : length;
    PeerBytes joined;
    joined.swap(pending);
    joined.insert(joined.end(), data, data + taken);
    const ReceiveResult first = CutAndDeliver(joined.data(), joined.size(), messageKind);
    if (first != RECEIVE_READ)
        return first;
    return CutAndDeliver(data + taken, length - taken, messageKind);
}

wzSocket::ReceiveResult wzSocket::CutAndDeliver(const uint8_t* data, size_t length, const int* messageKind)
{
    while (length > 0) {
        size_t packet = 0;
        const PacketCut cut = Packet_Cut(data, length, &packet);
        if (cut == PacketCut::Oversized) {
            DebugConsole->Output("Socket(%d): a packet over %u bytes was announced, closing the connection\n",
                tableIndex, NETWORK_MAX_PACKET);
            Close();
            return RECEIVE_CLOSED;
        }
        if (cut == PacketCut::Partial) {
            if (!KeepIncomingPayload(data, length))
                pending.assign(data, data + length);
            break;
        }
        if (!Deliver(data, packet, messageKind))
            return RECEIVE_RELEASED;
        data += packet;
        length -= packet;
    }
    return RECEIVE_READ;
}

wzSocket::ReceiveResult wzSocket::ReceiveWebSocketClientMessages()
{
    PeerBytes message;
    bool text = false;
    if (!client)
        return RECEIVE_CLOSED;
    // A bounded share a pass, so a server that never stops sending cannot hold up the step.
    const NetworkLimits& limits = Network_Limits();
    size_t bytes = 0;
    for (int taken = 0; taken < limits.messagesPerPass && bytes < limits.messageBytesPerPass
         && client->Receive(&message, &text);
         ++taken) {
        bytes += message.size();
        if (!pending.empty()) {
            message.insert(message.begin(), pending.begin(), pending.end());
            pending.clear();
        }
        size_t packet = 0;
        const PacketCut cut = message.empty() ? PacketCut::Partial : Packet_Cut(message.data(), message.size(), &packet);
        if (cut != PacketCut::Whole) {
            if (cut == PacketCut::Partial)
                pending = message;
            DebugConsole->Output("Got a WebSocket message, but UnpackKRS() didn't like it, dropping!\n");
            continue;
        }
        const int kind = text ? MESSAGE_TEXT : MESSAGE_BINARY;
        Dispatch(message.data(), packet, &kind);
    }
    return RECEIVE_READ;
}

wzSocket::ReceiveResult wzSocket::ReceiveUpgradeRequest(const uint8_t* data, size_t length)
{
    upgradeRequest.insert(upgradeRequest.end(), data, data + length);
    const char* request = reinterpret_cast<const char*>(upgradeRequest.data());
    const size_t got = upgradeRequest.size();
    const bool notHttp = got >= 3 && std::memcmp(request, "GET", 3) != 0;
    size_t block = WebSocket_HeaderBlockLength(request, got);
    if (block == 0 && !notHttp && got <= WEBSOCKET_MAX_HANDSHAKE)
        return RECEIVE_READ;
    if (block == 0)
        block = got;
    std::vector<uint8_t> request_(upgradeRequest.begin(), upgradeRequest.begin() + static_cast<std::ptrdiff_t>(block));
    std::vector<uint8_t> rest(upgradeRequest.begin() + static_cast<std::ptrdiff_t>(block), upgradeRequest.end());
    upgradeRequest.clear();
    if (!server->UpgradeWebSocket(this, reinterpret_cast<const char*>(request_.data()), request_.size()))
        return RECEIVE_RELEASED;
    return rest.empty() ? RECEIVE_READ : ReceiveWebSocketFrames(rest.data(), rest.size());
}

void wzSocket::SendPendingPong()
{
    if (!pongPending)
        return;
    std::vector<uint8_t> pong;
    WebSocket_EncodeFrame(pong, WEBSOCKET_PONG, pongPayload.data(), pongPayload.size());
    pongPending = false;
    Write(pong.data(), pong.size());
}

wzSocket::ReceiveResult wzSocket::FailWebSocket(uint16_t closeCode)
{
    std::vector<uint8_t> close;
    WebSocket_EncodeClose(close, closeCode);
    Write(close.data(), close.size());
    FlushWrites();
    return RECEIVE_CLOSED;
}

wzSocket::ReceiveResult wzSocket::ReceiveWebSocketFrames(const uint8_t* data, size_t length)
{
    if (state == SOCKET_STATE_AWAITING_UPGRADE)
        return ReceiveUpgradeRequest(data, length);
    webSocketFrames.Append(data, length);
    for (;;) {
        const WebSocketItem item = webSocketFrames.Next();
        switch (item.kind) {
        case WebSocketItem::None:
            // However many pings came, one pong answers the last of them, as the protocol allows.
            SendPendingPong();
            return RECEIVE_READ;
        case WebSocketItem::Message: {
            const int kind = item.text ? MESSAGE_TEXT : MESSAGE_BINARY;
            const ReceiveResult delivered = DeliverPackets(item.data, item.length, &kind);
            if (delivered != RECEIVE_READ)
                return delivered;
            break;
        }
        case WebSocketItem::Ping:
            pongPayload.assign(item.data, item.data + item.length);
            pongPending = true;
            break;
        case WebSocketItem::Pong:
            break;
        case WebSocketItem::Close: {
            if (item.closeCode >= 0)
                DebugConsole->Output("Socket(%d): Connection closed, error code %d.\n", tableIndex, item.closeCode);
            else
                DebugConsole->Output("Socket(%d): Connection closed, no error.\n", tableIndex);
            // The closing handshake's answer, the same status back; then the server ends the TCP
            // connection, as the protocol has it (a client waits for that).
            std::vector<uint8_t> answer;
            WebSocket_EncodeFrame(answer, WEBSOCKET_CLOSE, item.data, std::min<size_t>(item.length, 2));
            Write(answer.data(), answer.size());
            FlushWrites();
            return RECEIVE_CLOSED;
        }
        case WebSocketItem::Fault:
            if (item.fault == WebSocketFault::UnknownOpcode)
                DebugConsole->Output("Socket(%d): Unknown WebSocket opcode %d (header is 0x%x, length is %d)\n",
                    tableIndex, item.opcode, item.firstByte, static_cast<int>(item.bytesLeft));
            else
                DebugConsole->Output("Socket(%d): the client broke the WebSocket framing (%s), closing with code %d\n",
                    tableIndex, WebSocket_FaultText(item.fault), item.closeCode);
            return FailWebSocket(static_cast<uint16_t>(item.closeCode));
        }
    }
}

size_t wzSocket::HeldBytes() const
{
    const size_t incomingBytes = incoming.block != nullptr ? PACKET_HEADER_SIZE + incoming.length : 0;
    return pending.size() + incomingBytes + upgradeRequest.size() + webSocketFrames.HeldBytes();
}

wzSocket::ReceiveResult wzSocket::ReceiveStream(wzServer* owner)
{
    if (Socket_IsWebSocketKind(kind) && owner == nullptr)
        return ReceiveWebSocketClientMessages();
    if (handle < 0 || receiveBuffer.empty())
        return RECEIVE_CLOSED;
    if (!Socket_IsWebSocketKind(kind))
        return ReceivePackets();
    const size_t read = ReadWaiting();
    return read == 0 ? RECEIVE_CLOSED : ReceiveWebSocketFrames(receiveBuffer.data(), read);
}

bool wzSocket::MayReadDatagram(int taken, size_t bytes) const
{
    const NetworkLimits& limits = Network_Limits();
    const AsyncWaiting& waiting = Network_WaitingData(tableIndex);
    return handle >= 0 && taken < limits.datagramsPerPass && bytes < limits.datagramBytesPerPass
        && waiting.events < limits.waitingEvents && waiting.bytes < limits.waitingEventBytes;
}

void wzSocket::ReceiveDatagrams()
{
    // A bounded share a pass: a flood stays in the system's buffer (which drops what it cannot
    // hold) instead of holding up the step and turning every datagram into an event at once.
    size_t bytes = 0;
    for (int taken = 0; MayReadDatagram(taken, bytes); ++taken) {
        const int waiting = BytesAvailable();
        if (waiting > static_cast<int>(receiveBuffer.size()))
            receiveBuffer.resize(static_cast<size_t>(waiting));
        sockaddr_in sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t read = recvfrom(handle, receiveBuffer.data(), receiveBuffer.size(), 0,
            reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (read < 0)
            return;
        address = Network_AddressText(sender);
        port = otherPort = ntohs(sender.sin_port);
        const auto length = static_cast<size_t>(read);
        bytes += length;
        if (!reliableUDP) {
            Dispatch(receiveBuffer.data(), length, nullptr);
            continue;
        }
        const uint8_t* payload = ReliableUDP_Unpack(tableIndex, receiveBuffer.data(), length, address.c_str(), port);
        if (payload != nullptr)
            Dispatch(payload, length - static_cast<size_t>(payload - receiveBuffer.data()), nullptr);
    }
}

void wzSocket::Dispatch(const uint8_t* data, size_t length, const int* messageKind)
{
    Network_DebugDump("RCV : ", data, length);
    const uint8_t* payload = nullptr;
    size_t payloadLength = 0;
    Packet_Payload(data, length, &payload, &payloadLength);
    // A payload fills its block whole, so the block is not cleared first as a new buffer's is; an
    // empty payload still gets a buffer of one byte.
    if (payloadLength == 0) {
        PostDataBuffer(tableIndex, Buffer_Create(1, buffer_fixed, 1), 0, messageKind);
        return;
    }
    void* block = MEM_ALLOC(payloadLength);
    if (block == nullptr)
        return;
    std::memcpy(block, payload, payloadLength);
    DispatchBlock(block, payloadLength, messageKind);
}

void wzSocket::DispatchBlock(void* block, size_t length, const int* messageKind)
{
    PostDataBuffer(tableIndex, Buffer_CreateFromMemory(block, static_cast<int>(length), true, buffer_fixed, 1),
        length, messageKind);
}
