/*
 * Keeps sockets and servers in a fixed table, drives them once per network pass and turns what
 * happens on them into queued event maps. SocketTable_Alloc reserves an entry, its socket or
 * server is worked on by Network_Update, and FreeSocket destroys it and frees the index for reuse.
 * The table lock guards the entries. Where the DS lock is needed as well it is taken second, an
 * order to keep, since two threads taking them in opposite orders could deadlock.
 */
#include "Files/Networking/Network_Table.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "Host/Mutex.h"

namespace {

SocketSlot s_table[SOCKET_TABLE_SIZE];
// One past the highest entry made used since the last clear: the network pass walks no further, so
// a run that never opens a socket walks nothing. The walks read it at every step, since a server's
// pass may take a new entry for a connection it accepts.
int s_extent = 0;
// Kept apart from the entries, which are emptied while their events may still wait; the last one
// counts the events of no entry.
AsyncWaiting s_waiting[SOCKET_TABLE_SIZE + 1];

// An index outside the table shares the extra last counter, so the reference is valid for whatever
// index comes in.
AsyncWaiting& WaitingOf(int index)
{
    return index >= 0 && index < SOCKET_TABLE_SIZE ? s_waiting[index] : s_waiting[SOCKET_TABLE_SIZE];
}

// One thread may hold this lock more than once: FreeSocket by pointer holds a guard while
// ReleaseSlot takes another. A mutex that cannot nest would hang there.
Mutex& TableLock()
{
    static Mutex lock("SocketMutex");
    return lock;
}

// Steps 2 to 5 of a release: the entry emptied, its server or socket destroyed.
void ReleaseSlot(int index)
{
    SocketLockGuard lock;
    SocketSlot& slot = s_table[index];
    if (!slot.used)
        return;
    // Cleared before the walks below, so they pass over the entry being released.
    slot.used = false;
    slot.acceptedByServer = false;
    if (wzServer* server = slot.server) {
        // RemoveClient tells which accepted sockets belong to this server; those are deleted and
        // their entries emptied. This has to come before the server is deleted, as the server
        // itself is asked.
        for (SocketSlot& other : s_table) {
            if (other.acceptedByServer && other.socket != nullptr && server->RemoveClient(other.socket)) {
                delete other.socket;
                other = SocketSlot{};
            }
        }
        delete server;
    }
    if (wzSocket* socket = slot.socket) {
        // Each server is made to forget the socket before it is deleted, or one could be left with
        // a dangling pointer.
        for (SocketSlot& other : s_table) {
            if (other.used && other.server != nullptr)
                other.server->RemoveClient(socket);
        }
        socket->Close();
        socket->state = SOCKET_STATE_CLOSED;
        delete socket;
    }
    slot.socket = nullptr;
    slot.server = nullptr;
}

// The socket whose address and port an event of the entry names.
const wzSocket* EventSocket(int index)
{
    const SocketSlot* slot = SocketTable_Slot(index);
    if (slot == nullptr)
        return nullptr;
    // A server's entry has no socket of its own, so its listening one stands in.
    return slot->socket != nullptr ? slot->socket : slot->server != nullptr ? slot->server->listening : nullptr;
}
}  // namespace

NetworkSettings& Network_Settings()
{
    static NetworkSettings settings;
    return settings;
}

void Socket_Lock() { TableLock().Lock(); }
void Socket_Unlock() { TableLock().Unlock(); }

SocketSlot* SocketTable_Slot(int index)
{
    // Checks the range only; whether the entry is in use is left to the caller.
    return index >= 0 && index < SOCKET_TABLE_SIZE ? &s_table[index] : nullptr;
}

int SocketTable_Alloc()
{
    SocketLockGuard lock;
    // Takes the lowest free index. With 0 to 2 in use and 1 then freed, the next call gives 1 and
    // s_extent stays 3. A full table gives -1.
    for (int index = 0; index < SOCKET_TABLE_SIZE; ++index) {
        if (!s_table[index].used) {
            s_table[index] = SocketSlot{};
            s_table[index].used = true;
            s_extent = std::max(s_extent, index + 1);
            return index;
        }
    }
    return -1;
}

// Forgets the entries without closing or deleting what they point to; ReleaseSlot is what destroys
// sockets and servers. The waiting counters are left as they are.
void SocketTable_Clear()
{
    SocketLockGuard lock;
    for (SocketSlot& slot : s_table)
        slot = SocketSlot{};
    s_extent = 0;
}

wzSocket* SocketTable_SendingSocket(int index)
{
    const SocketSlot* slot = SocketTable_Slot(index);
    if (slot == nullptr || !slot->used)
        return nullptr;
    return slot->socket != nullptr ? slot->socket : slot->server != nullptr ? slot->server->listening : nullptr;
}

void FreeSocket(int index)
{
    if (SocketTable_Slot(index) == nullptr) {
        DebugConsole->Output("FreeSocket: Specified socket %d invalid\n", index);
        return;
    }
    ReleaseSlot(index);
}

// The lock is held from the search through the release, so the index found still names this socket
// when it is released. Returns that index, or -1 when no entry holds the socket.
int FreeSocket(wzSocket* socket)
{
    SocketLockGuard lock;
    for (int index = 0; index < SOCKET_TABLE_SIZE; ++index) {
        if (s_table[index].used && s_table[index].socket == socket) {
            ReleaseSlot(index);
            return index;
        }
    }
    return -1;
}

void Network_ProcessServers()
{
    SocketLockGuard lock;
    for (int index = 0; index < s_extent; ++index) {
        SocketSlot& slot = s_table[index];
        if (slot.used && slot.server != nullptr)
            slot.server->Process();
    }
}

void Network_Update()
{
    SocketLockGuard lock;
    // Sockets the pass reads: a WebSocket client's messages wait in its queue; a handle is read
    // only when one poll of them all says it has something, so idle sockets cost no call each.
    std::vector<wzSocket*> readers;
    // Runs parallel to readers: handles[i] is the handle of readers[i], so both must be pushed
    // together.
    std::vector<pollfd> handles;
    for (int index = 0; index < s_extent; ++index) {
        SocketSlot& slot = s_table[index];
        if (!slot.used)
            continue;
        if (slot.server != nullptr) {
            slot.server->Process();
            continue;
        }
        wzSocket* socket = slot.socket;
        if (socket == nullptr)
            continue;
        // Comes before the IsConnecting test, so a connection completed by this call can be read
        // in the same pass.
        socket->UpdateConnect();
        if (slot.acceptedByServer || socket->IsConnecting() || socket->receiveBuffer.empty())
            continue;
        // Waiting output goes first, and a stream whose flush fails is not read in this pass.
        // Datagram sockets skip the flush.
        if (Socket_IsStreamKind(socket->kind) && !socket->FlushWrites())
            continue;
        // There is no handle for poll to watch, so a socket with a client is read directly.
        if (socket->handle < 0) {
            if (socket->client)
                socket->ReceiveStream(nullptr);
            continue;
        }
        readers.push_back(socket);
        handles.push_back({socket->handle, POLLIN, 0});
    }
    // A timeout of 0 makes poll return at once, so idle sockets never hold up the pass.
    if (!handles.empty() && poll(handles.data(), handles.size(), 0) > 0) {
        for (size_t i = 0; i < readers.size(); ++i) {
            // Any flag counts, not just POLLIN: poll also reports errors and hang-ups unasked, and
            // the read is where they come to light.
            if (handles[i].revents == 0)
                continue;
            if (Socket_IsStreamKind(readers[i]->kind))
                readers[i]->ReceiveStream(nullptr);
            else
                readers[i]->ReceiveDatagrams();
        }
    }
    Network_ReliableStep();
}

void Network_Shutdown()
{
    // Releasing a server also empties the entries of the clients it accepted; when the loop
    // reaches those, ReleaseSlot finds them unused and returns.
    for (int index = 0; index < SOCKET_TABLE_SIZE; ++index)
        ReleaseSlot(index);
    SocketLockGuard lock;
    ReliableUDP_Reset();
}

void Network_PostConnectionEvent(int serverIndex, int socketIndex, int port, int otherPort, const char* address, bool connected)
{
    const DsMapPair pairs[] = {
        {"type", double(connected ? NETWORK_EVENT_CONNECT : NETWORK_EVENT_DISCONNECT), nullptr},
        {"id", double(serverIndex), nullptr},
        {"socket", double(socketIndex), nullptr},
        {"port", double(port), nullptr},
        {"other_port", double(otherPort), nullptr},
        {"ip", 0, address},
    };
    DsLockGuard lock;
    Async_QueueMapEvent(DsMap_CreateWithPairs(std::size(pairs), pairs), NETWORK_EVENT);
}

void Network_PostDataEvent(int socketIndex, int buffer, int size, const int* messageKind)
{
    // Held until the map is built, because the pairs point into the socket's own address string,
    // which a release on another thread would free.
    SocketLockGuard tableLock;
    const wzSocket* socket = EventSocket(socketIndex);
    const DsMapPair pairs[] = {
        {"type", double(NETWORK_EVENT_DATA), nullptr},
        {"id", double(socketIndex), nullptr},
        {"buffer", double(buffer), nullptr},
        {"size", double(size), nullptr},
        {"ip", 0, socket != nullptr ? socket->address.c_str() : ""},
        {"port", double(socket != nullptr ? socket->port : 0), nullptr},
        {"message_type", double(messageKind != nullptr ? *messageKind : 0), nullptr},
    };
    DsLockGuard lock;
    // message_type must stay the last pair: without a message kind the count drops from 7 to 6 and
    // the map has no such key, rather than a 0.
    const int count = static_cast<int>(std::size(pairs)) - (messageKind != nullptr ? 0 : 1);
    // The entry's counter and the size go along with the event, so waiting data is counted per
    // socket.
    Async_QueueCountedMapEvent(
        DsMap_CreateWithPairs(count, pairs), NETWORK_EVENT, buffer, &WaitingOf(socketIndex), static_cast<size_t>(size));
}

const AsyncWaiting& Network_WaitingData(int socketIndex) { return WaitingOf(socketIndex); }

void Network_PostConnectResultEvent(int socketIndex, bool succeeded)
{
    // Guards the address string, as for data events.
    SocketLockGuard tableLock;
    const wzSocket* socket = EventSocket(socketIndex);
    const DsMapPair pairs[] = {
        {"type", double(NETWORK_EVENT_CONNECT_RESULT), nullptr},
        {"socket", double(socketIndex), nullptr},
        {"id", double(socketIndex), nullptr},
        {"succeeded", succeeded ? 1.0 : 0.0, nullptr},
        {"ip", 0, socket != nullptr ? socket->address.c_str() : ""},
        {"port", double(socket != nullptr ? socket->port : 0), nullptr},
    };
    DsLockGuard lock;
    Async_QueueMapEvent(DsMap_CreateWithPairs(std::size(pairs), pairs), NETWORK_EVENT);
}

void Network_DebugDump(const char* label, const void* data, size_t length)
{
    if (!Network_Settings().debug)
        return;
    DebugConsole->Output("%s", label);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Each row shows its offset, up to 16 bytes in hex, then the same bytes as characters. Twenty
    // bytes give row 00000000 with 16 and row 00000010 with 4; a length of 0 prints the label
    // alone.
    for (size_t row = 0; row < length; row += 16) {
        std::string line;
        char piece[32];
        std::snprintf(piece, sizeof piece, "%08zx :: ", row);
        line += piece;
        const size_t end = row + 16 < length ? row + 16 : length;
        for (size_t i = row; i < end; ++i) {
            std::snprintf(piece, sizeof piece, " %02x", bytes[i]);
            line += piece;
        }
        line += "\t";
        for (size_t i = row; i < end; ++i) {
            line += ' ';
            // The bytes are unsigned, which isalnum needs: a negative char would be outside its
            // domain. Anything but a letter or digit shows as a dot.
            line += std::isalnum(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
        }
        DebugConsole->Output("%s\n", line.c_str());
    }
}
