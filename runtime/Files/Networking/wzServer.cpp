/*
 * Runs a listening endpoint by polling, without waiting. Each Process call either reads waiting
 * datagrams or, for streams, closes late connections, sends queued bytes, then accepts and reads
 * what poll reports as ready. A connection's state decides what its bytes mean: a WebSocket
 * upgrade, a login reply, or packets once it is connected. The client list and clientCount must
 * change together, and a client that was released must not be touched again. Debugger mode uses
 * the same path but calls hooks in place of the socket table and the network events.
 */
#include "Files/Networking/wzServer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/WebSocket_Handshake.h"
#include "Files/Networking/wzSocket.h"
#include "Host/Timing.h"

namespace {

// Clients that connect between two passes wait in the system's queue, which must hold a burst of them.
constexpr int LISTEN_BACKLOG = SOMAXCONN;

bool IsDatagramKind(int kind) { return kind == 1 || kind == 4 || kind == 5; }

}  // namespace

wzServer::wzServer(bool isRaw) : raw(isRaw) { }

wzServer::~wzServer()
{
    // A debugger connection belongs to its server; any other belongs to the socket table.
    if (debugger != nullptr) {
        // The listening socket is in this list too. It is left out here because it is deleted once
        // below.
        for (wzSocket* client : m_clients) {
            if (client != listening)
                delete client;
        }
    }
    delete listening;
}

int wzServer::Start(int serverKind, int port, int most)
{
    maximumClients = most;
    return Open(serverKind, port, false);
}

// The pointer to the hooks is kept, so they must outlive the server. With a maximum of one client,
// AcceptClient refuses a second debugger while the first is connected.
int wzServer::StartDebugger(int port, const DebuggerServerHooks* hooks)
{
    debugger = hooks;
    maximumClients = 1;
    return Open(SOCKET_TCP, port, true);
}

// A new socket that fails to open, bind or listen is deleted here and listening stays null, which
// makes Process return at once. listening is set only after all of these steps have succeeded.
int wzServer::Open(int serverKind, int port, bool loopback)
{
    kind = serverKind;
    if (serverKind == SOCKET_BLUETOOTH || serverKind >= 8)
        return -1;
    delete listening;
    listening = nullptr;
    auto* socket = new wzSocket(serverKind);
    if (socket->OpenServerHandle() != 0 || socket->handle < 0) {
        DebugConsole->Output("Error: Can't open main server socket\n");
        delete socket;
        return -1;
    }
    if (const int bound = socket->Bind(port, loopback); bound != 0) {
        DebugConsole->Output("cannot bind port ");
        delete socket;
        return bound;
    }
    if (Socket_IsStreamKind(serverKind)) {
        if (const int listened = socket->Listen(LISTEN_BACKLOG); listened != 0) {
            DebugConsole->Output("cannot listen on selected port");
            delete socket;
            return listened;
        }
    } else {
        // The constructor used above does not size the receive buffer; only the one for accepted
        // connections does.
        socket->receiveBuffer.resize(SOCKET_RECEIVE_BUFFER);
    }
    listening = socket;
    // Port 0 asks the system for a free port: the socket keeps the one it was given.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(socket->handle, reinterpret_cast<sockaddr*>(&bound), &length);
    listening->port = ntohs(bound.sin_port);
    m_clients.assign(1, listening);
    return 0;
}

// The index is kept twice: the server posts connection events with its own, and the listening
// socket posts datagrams with its copy.
void wzServer::SetIndex(int index)
{
    tableIndex = index;
    if (listening != nullptr)
        listening->tableIndex = index;
}

// The search starts behind the first entry, so the listening socket cannot be removed. A second
// call for the same socket finds nothing and leaves clientCount as it is.
bool wzServer::RemoveClient(wzSocket* socket)
{
    const auto found = std::find(m_clients.begin() + (m_clients.empty() ? 0 : 1), m_clients.end(), socket);
    if (found == m_clients.end())
        return false;
    m_clients.erase(found);
    --clientCount;
    return true;
}

void wzServer::Process()
{
    if (listening == nullptr)
        return;
    if (IsDatagramKind(kind))
        ProcessDatagrams();
    else
        ProcessStream();
}

void wzServer::ProcessDatagrams()
{
    // Datagrams from anyone reach the listening socket, which posts them with the server's index.
    pollfd watch{listening->handle, POLLIN, 0};
    // The zero timeout makes poll return at once when nothing has come.
    if (poll(&watch, 1, 0) > 0)
        listening->ReceiveDatagrams();
}

void wzServer::CloseLateConnections()
{
    const int64_t now = Timing_Time();
    const NetworkLimits& limits = Network_Limits();
    const auto secondsSince = [now](int64_t then) { return static_cast<double>(now - then) / 1000000.0; };
    // Late connections are collected first, because closing one erases it from m_clients and would
    // break the loop over it. Each goes into one list at most, so none is released twice.
    std::vector<wzSocket*> lateHandshakes;
    std::vector<wzSocket*> lateMessages;
    for (wzSocket* client : m_clients) {
        if (client == listening)
            continue;
        const bool handshaking
            = client->state == SOCKET_STATE_AWAITING_REPLY || client->state == SOCKET_STATE_AWAITING_UPGRADE;
        // A connection still within its handshake time is also tested for an unfinished message,
        // so bytes held during the login count as well.
        if (handshaking && secondsSince(client->handshakeStart) > limits.handshakeSeconds)
            lateHandshakes.push_back(client);
        else if (client->HeldBytes() > 0 && secondsSince(client->heldSince) > limits.unfinishedMessageSeconds)
            lateMessages.push_back(client);
    }
    for (wzSocket* client : lateHandshakes) {
        DebugConsole->Output("Client(%d): no handshake within %g seconds, closing: %s\n", client->tableIndex,
            limits.handshakeSeconds, client->address.c_str());
        DropClient(client);
    }
    for (wzSocket* client : lateMessages) {
        DebugConsole->Output("Client(%d): a message still not whole %g seconds after its first bytes (%zu held), "
                             "closing: %s\n",
            client->tableIndex, limits.unfinishedMessageSeconds, client->HeldBytes(), client->address.c_str());
        CloseOverLimit(client, WEBSOCKET_CLOSE_POLICY);
    }
}

size_t wzServer::HeldBytes() const
{
    size_t held = 0;
    for (const wzSocket* client : m_clients)
        held += client->HeldBytes();
    return held;
}

// Reads one connection and keeps the running total right, so the pass need not add up all
// connections again after each read.
void wzServer::ReceiveFrom(wzSocket* client, size_t* held)
{
    const size_t before = client->HeldBytes();
    const size_t deliveredBefore = client->delivered;
    const wzSocket::ReceiveResult result = client->ReceiveStream(this);
    // The client is already gone, so only the count taken before the read may be used, not the
    // pointer.
    if (result == wzSocket::RECEIVE_RELEASED) {
        *held -= before;
        return;
    }
    // With a total of 1000, 200 bytes held before the read and 500 after it, the total becomes
    // 1300.
    const size_t after = client->HeldBytes();
    *held = *held - before + after;
    // Its bytes leave the total before Disconnect releases it.
    if (result == wzSocket::RECEIVE_CLOSED) {
        *held -= after;
        Disconnect(client);
        return;
    }
    // What the connection holds now began in this read unless it held part of the same message
    // before and nothing came whole since.
    if (before == 0 || client->delivered != deliveredBefore)
        client->heldSince = Timing_Time();
    // The total is the sum of what the connections hold, so while it is over the bound one of them
    // holds something. The one read is preferred among equals, until it is closed itself.
    wzSocket* preferred = client;
    // Each round closes one connection and takes its bytes off the total, so several may go before
    // the total fits.
    while (*held > Network_Limits().serverHeldBytes) {
        wzSocket* largest = LargestHolder(preferred);
        if (largest == nullptr)
            break;  // the count ran ahead of what the connections hold: nobody left to close
        const size_t largestHeld = largest->HeldBytes();
        DebugConsole->Output("Client(%d): the server's connections would hold over %zu bytes of unfinished messages, "
                             "closing the one that holds the most (%zu bytes)\n",
            largest->tableIndex, Network_Limits().serverHeldBytes, largestHeld);
        *held -= largestHeld;
        // After the close this pointer is dead, and the next LargestHolder call would read through
        // it.
        if (largest == preferred)
            preferred = nullptr;
        CloseOverLimit(largest, WEBSOCKET_CLOSE_TOO_BIG);
    }
}

// Only a strictly larger holder replaces the current choice: at 300 bytes the preferred one wins
// against another with 300 and loses to one with 301. Without a preferred one, the result is null
// when no connection holds a byte.
wzSocket* wzServer::LargestHolder(wzSocket* preferred) const
{
    wzSocket* largest = preferred;
    size_t most = preferred != nullptr ? preferred->HeldBytes() : 0;
    for (wzSocket* client : m_clients) {
        if (client != listening && client->HeldBytes() > most) {
            largest = client;
            most = client->HeldBytes();
        }
    }
    return largest;
}

// Before its upgrade a peer still speaks HTTP and could not read a close frame, so it is only
// disconnected.
void wzServer::CloseOverLimit(wzSocket* client, uint16_t closeCode)
{
    if (kind == SOCKET_WEBSOCKET && client->state != SOCKET_STATE_AWAITING_UPGRADE)
        client->FailWebSocket(closeCode);
    Disconnect(client);
}

void wzServer::ProcessStream()
{
    SocketLockGuard lock;
    CloseLateConnections();
    // The pass works on a copy: handling one client may add or remove others.
    std::vector<wzSocket*> clients = m_clients;
    for (wzSocket* client : clients) {
        if (client != listening && !client->FlushWrites())
            Disconnect(client);
    }
    // Copied again because the flush may have disconnected some clients, whose pointers in the
    // first copy are now dead.
    clients = m_clients;
    // Entry i of watched belongs to entry i of clients, so neither may change its order until the
    // loop below is done.
    std::vector<pollfd> watched(clients.size());
    for (size_t i = 0; i < clients.size(); ++i)
        watched[i] = {clients[i]->handle, POLLIN, 0};
    const int ready = poll(watched.data(), watched.size(), 0);
    if (ready < 0)
        Network_LogError(errno);
    // Added up once per pass, and only when something is ready; ReceiveFrom keeps it current from
    // there.
    size_t held = ready > 0 ? HeldBytes() : 0;
    for (size_t i = 0; ready > 0 && i < clients.size(); ++i) {
        wzSocket* client = clients[i];
        // Hang-ups and errors count as readable too, so that the read finds the connection's end
        // and it gets closed.
        if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        if (client == listening)
            AcceptClient();
        else if (std::find(m_clients.begin(), m_clients.end(), client) != m_clients.end())
            ReceiveFrom(client, &held);
    }
}

// The client is in neither the list nor the socket table yet, so it is simply deleted, and its
// destructor closes the handle.
void wzServer::Refuse(wzSocket* client)
{
    client->ReadPeerName();
    DebugConsole->Output("Client Refused: %s\n", client->address.c_str());
    // Sent directly rather than through Write, whose queue would be lost with the delete below.
    if (send(client->handle, SERVER_REFUSAL, std::strlen(SERVER_REFUSAL), MSG_NOSIGNAL)
        < static_cast<ssize_t>(std::strlen(SERVER_REFUSAL)))
        DebugConsole->Output("send error");
    delete client;
}

// Takes one waiting connection per call, so a burst is spread over several passes. Depending on
// the kind, the connection then waits for its upgrade, waits for its login reply, or, on a raw TCP
// server, is connected at once.
void wzServer::AcceptClient()
{
    sockaddr_in peer{};
    const int handle = listening->Accept(&peer);
    if (handle < 0)
        return;
    auto* client = new wzSocket(handle, kind, this);
    client->handshakeStart = Timing_Time();
    client->heldSince = client->handshakeStart;
    // Tested before anything is counted or listed, so a refused client leaves no trace in either.
    if (clientCount >= maximumClients) {
        Refuse(client);
        return;
    }
    // A debugger connection is greeted whatever the raw flag says, and it is counted and listed
    // without a table entry.
    if (debugger != nullptr) {
        ++clientCount;
        m_clients.push_back(client);
        client->ReadPeerName();
        DebugConsole->Output("Debugger client connected: %s\n", client->address.c_str());
        client->port = listening->port;
        client->state = SOCKET_STATE_AWAITING_REPLY;
        if (client->Write(HANDSHAKE_GREETING, HANDSHAKE_GREETING_SIZE) < static_cast<int>(HANDSHAKE_GREETING_SIZE))
            DebugConsole->Output("send error");
        return;
    }
    // A negative index means that no table entry is to be had, and the client is refused as if the
    // server were full.
    const int index = SocketTable_Alloc();
    if (index < 0) {
        Refuse(client);
        return;
    }
    SocketSlot* slot = SocketTable_Slot(index);
    slot->socket = client;
    slot->acceptedByServer = true;
    ++clientCount;
    m_clients.push_back(client);
    client->tableIndex = index;
    client->ReadPeerName();
    DebugConsole->Output("Client(%d) Connected: %s\n", index, client->address.c_str());
    client->port = listening->port;
    // A WebSocket client is not greeted yet: the greeting has to travel in a frame, so
    // UpgradeWebSocket sends it after the upgrade.
    if (!raw && kind != SOCKET_WEBSOCKET) {
        client->state = SOCKET_STATE_AWAITING_REPLY;
        if (client->Write(HANDSHAKE_GREETING, HANDSHAKE_GREETING_SIZE) < static_cast<int>(HANDSHAKE_GREETING_SIZE))
            DebugConsole->Output("send error");
    }
    if (kind == SOCKET_WEBSOCKET) {
        client->state = SOCKET_STATE_AWAITING_UPGRADE;
    } else if (raw) {
        // A raw connection has no login, so its connection event is posted here and not in
        // HandleData.
        client->state = SOCKET_STATE_CONNECTED;
        Network_PostConnectionEvent(
            tableIndex, index, client->port, client->otherPort, client->address.c_str(), true);
    }
}

void wzServer::Disconnect(wzSocket* client)
{
    DebugConsole->Output("Client(%d) Disconnected: %s\n", client->tableIndex, client->address.c_str());
    // Copied out first, because Release may free the client while the event below still needs
    // these values.
    const int port = client->port;
    const int otherPort = client->otherPort;
    const std::string address = client->address;
    const SocketState before = client->state;
    const int index = client->tableIndex;
    RemoveClient(client);
    client->Close();
    client->state = SOCKET_STATE_CLOSED;
    Release(client);
    if (debugger != nullptr) {
        if (before == SOCKET_STATE_CONNECTED)
            debugger->disconnected();
    } else if (before > SOCKET_STATE_AWAITING_REPLY) {
        // The test above relies on the order of the SocketState values: states up to the awaited
        // reply get no closing event.
        Network_PostConnectionEvent(tableIndex, index, port, otherPort, address.c_str(), false);
    }
}

void wzServer::DropClient(wzSocket* client)
{
    RemoveClient(client);
    Release(client);
}

void wzServer::Release(wzSocket* client)
{
    if (debugger != nullptr)
        delete client;
    else
        FreeSocket(client);
}

// Handles data by the connection's state. True means that the client still exists, even when the
// data was ignored; after false the caller must not touch it.
bool wzServer::HandleData(wzSocket* client, const uint8_t* data, size_t length, const int* messageKind)
{
    if (client->state == SOCKET_STATE_AWAITING_REPLY) {
        // The length is tested first, so the three words are read only when they are there. Bytes
        // beyond the reply do not make it fail.
        const bool replied = length >= HANDSHAKE_REPLY_SIZE && Packet_ReadWord(data) == HANDSHAKE_CLIENT_WORD_1
            && Packet_ReadWord(data + 4) == HANDSHAKE_CLIENT_WORD_2 && Packet_ReadWord(data + 8) == HANDSHAKE_REPLY_SIZE;
        if (!replied) {
            DebugConsole->Output("ERROR: login failed\n");
            DropClient(client);
            return false;
        }
        uint8_t answer[HANDSHAKE_ANSWER_SIZE];
        Packet_WriteWord(answer, HANDSHAKE_SERVER_WORD_1);
        Packet_WriteWord(answer + 4, HANDSHAKE_SERVER_WORD_2);
        Packet_WriteWord(answer + 8, HANDSHAKE_ANSWER_SIZE);
        // On a WebSocket server the answer goes out in a binary frame, as the greeting did; a TCP
        // client gets the bare bytes.
        if (kind == SOCKET_WEBSOCKET)
            client->SendWebSocket(answer, sizeof answer, false, false);
        else
            client->Write(answer, sizeof answer);
        client->state = SOCKET_STATE_CONNECTED;
        if (debugger != nullptr)
            debugger->connected();
        else
            Network_PostConnectionEvent(
                tableIndex, client->tableIndex, client->port, client->otherPort, client->address.c_str(), true);
        return true;
    }
    // Data in any other state is ignored, and the connection stays.
    if (client->state != SOCKET_STATE_CONNECTED)
        return true;
    // A debugger connection carries debugger packets only: anything else has no script to go to.
    if (debugger != nullptr) {
        // Two words are read, hence the minimum of 8 bytes. A packet without both marks is dropped
        // silently.
        if (length >= 8 && Packet_ReadWord(data) == DEBUGGER_PACKET_MAGIC && Packet_ReadWord(data + 4) == DEBUGGER_PACKET_MARK)
            debugger->packet(client, data, length);
    } else {
        client->Dispatch(data, length, messageKind);
    }
    return true;
}

bool wzServer::UpgradeWebSocket(wzSocket* client, const char* request, size_t length)
{
    const WebSocketUpgradeRequest upgrade = WebSocket_ReadUpgradeRequest(request, length);
    if (!upgrade.accepted) {
        DebugConsole->Output("Socket(%d): WS handshake failed (%s).\n", client->tableIndex, upgrade.failure.c_str());
        // The dump depends on the exact wording of the failure, so a change of that text in the
        // reader must be made here too.
        if (upgrade.failure == "first packet isn't a HTTP request") {
            std::string dump = "Request data:";
            for (size_t i = 0; i < length; ++i) {
                char byte[8];
                // Without the unsigned cast a byte such as 0xff could turn negative and print as
                // more than two hex digits.
                const auto value = static_cast<unsigned char>(request[i]);
                // Bytes from 32 to 127 appear as characters, the others in hex: "G" gives " G" and
                // a carriage return gives " 0d".
                if (value >= 32 && value <= 127)
                    std::snprintf(byte, sizeof byte, " %c", value);
                else
                    std::snprintf(byte, sizeof byte, " %02x", value);
                dump += byte;
            }
            DebugConsole->Output("%s\n", dump.c_str());
        }
        DropClient(client);
        return false;
    }
    const std::string answer = WebSocket_UpgradeAnswer(upgrade.key);
    // Written before any frame, because the client expects the HTTP answer to come first.
    client->Write(answer.data(), answer.size());
    DebugConsole->Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n", client->tableIndex);
    if (raw) {
        client->state = SOCKET_STATE_CONNECTED;
        Network_PostConnectionEvent(
            tableIndex, client->tableIndex, client->port, client->otherPort, client->address.c_str(), true);
    } else {
        // The login now runs as on a TCP server, only inside frames. handshakeStart is not set
        // anew, so the upgrade and the login share one time limit.
        client->state = SOCKET_STATE_AWAITING_REPLY;
        client->SendWebSocket(HANDSHAKE_GREETING, HANDSHAKE_GREETING_SIZE, false, false);
    }
    return true;
}
