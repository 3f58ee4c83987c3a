#pragma once
// The socket table: 1024 entries whose index is the id by which scripts name sockets and servers;
// the network pass that drives them once per step; the events that tell scripts what happened; and
// the release of every entry at game end.
//
// "SocketMutex" (re-entrant) guards the table and every socket and server reached through it; it is
// taken before "DsMutex", never after. Main thread only: WebSocket clients' threads never reach the
// table.

#include <cstddef>
#include <cstdint>

class wzSocket;
class wzServer;
struct AsyncWaiting;

constexpr int SOCKET_TABLE_SIZE = 1024;
constexpr int NETWORK_EVENT = 68;

enum NetworkEventType : int {
    NETWORK_EVENT_CONNECT = 1,
    NETWORK_EVENT_DISCONNECT = 2,
    NETWORK_EVENT_DATA = 3,
    NETWORK_EVENT_CONNECT_RESULT = 4,
};

struct SocketSlot {
    bool used = false;
    bool acceptedByServer = false;
    wzSocket* socket = nullptr;  // owned
    wzServer* server = nullptr;  // owned
};

struct NetworkSettings {
    int connectTimeout = 50000;  // milliseconds, for connects and each handshake step
    bool asyncConnect = false;
    bool debug = false;  // "-networkdebug": packets dumped to the debug console
};
NetworkSettings& Network_Settings();

void Socket_Lock();
void Socket_Unlock();
class SocketLockGuard {
public:
    SocketLockGuard() { Socket_Lock(); }
    ~SocketLockGuard() { Socket_Unlock(); }
    SocketLockGuard(const SocketLockGuard&) = delete;
    SocketLockGuard& operator=(const SocketLockGuard&) = delete;
};

// The entry of an index, or null outside the table.
SocketSlot* SocketTable_Slot(int index);
// The lowest unused entry, made used with nothing in it; -1 when all are used.
int SocketTable_Alloc();
// Empties every entry without releasing anything (built-in registration).
void SocketTable_Clear();
// The socket that sends for a used entry: its socket, or its server's listening socket; else null.
wzSocket* SocketTable_SendingSocket(int index);

// Releases one entry: a server takes its accepted connections' entries with it; a socket leaves
// every server's client list. An index outside the table writes its line and does nothing.
void FreeSocket(int index);
// The entry that holds the socket, released; -1 when none does.
int FreeSocket(wzSocket* socket);

// The network pass, once per step: connects and handshakes, servers, receiving, then reliable UDP.
void Network_Update();
// Every server's pass (synchronous connects call it while they wait).
void Network_ProcessServers();
// Releases every entry (game end).
void Network_Shutdown();

void Network_PostConnectionEvent(int serverIndex, int socketIndex, int port, int otherPort, const char* address, bool connected);
void Network_PostDataEvent(int socketIndex, int buffer, int size, const int* messageKind);
// The data events of an entry that wait for the game, and their bytes (events of a socket the entry
// held before count too, until they have run).
const AsyncWaiting& Network_WaitingData(int socketIndex);
void Network_PostConnectResultEvent(int socketIndex, bool succeeded);

// Writes "RCV : " or "WRI : " and a hex dump of the bytes when the network debug switch is on.
void Network_DebugDump(const char* label, const void* data, size_t length);
