#pragma once
// wzServer: a listening endpoint. A TCP server accepts clients up to its maximum, greets them and
// checks their handshake reply (unless raw); a WebSocket server first performs the RFC 6455 opening
// handshake on each connection; a UDP server reads datagrams from anyone. Each accepted connection
// takes a socket-table entry of its own. One pass per step, which never waits. A connection holds
// its slot no longer than the handshake limit of Network_Limits until it has logged in, and all of a
// server's connections together keep at most its held-bytes limit of unfinished messages, each of
// them for no longer than the unfinished-message limit.

#include <cstddef>
#include <cstdint>
#include <vector>

class wzSocket;

constexpr int SERVER_MOST_CLIENTS = 1014;
constexpr int SERVER_LIST_CAPACITY = 1024;

// What a server in debugger mode tells the debugger link: the login of its one connection, the
// connection's end, and each debugger packet ({0xBE11C0DE, 44, ...}) the connection sends.
struct DebuggerServerHooks {
    void (*connected)();
    void (*disconnected)();
    void (*packet)(wzSocket* connection, const uint8_t* data, size_t length);
};

class wzServer {
public:
    explicit wzServer(bool raw);
    ~wzServer();
    wzServer(const wzServer&) = delete;
    wzServer& operator=(const wzServer&) = delete;

    // 0, or negative with its line.
    int Start(int kind, int port, int maximumClients);
    // A TCP server on the loopback address for one debugger at a time: its connection takes no
    // socket-table entry and posts no network event. 0, or negative.
    int StartDebugger(int port, const DebuggerServerHooks* hooks);
    void SetIndex(int index);
    void Process();
    // One received packet or chunk of a client (messageKind: 1 binary, 2 text, null for none); false
    // when the client was released (its handshake failed).
    bool HandleData(wzSocket* client, const uint8_t* data, size_t length, const int* messageKind);
    // The WebSocket opening handshake of a connection; false when it failed and the client is gone.
    bool UpgradeWebSocket(wzSocket* client, const char* request, size_t length);
    // Takes the socket out of the client list; true (and one client fewer) when it was there.
    bool RemoveClient(wzSocket* socket);
    // The bytes all connections keep for packets and messages not yet whole.
    size_t HeldBytes() const;

    wzSocket* listening = nullptr;  // owned
    int tableIndex = -1;
    bool raw;
    int kind = 0;
    int maximumClients = SERVER_MOST_CLIENTS;
    int clientCount = 0;
    const DebuggerServerHooks* debugger = nullptr;  // debugger mode when set

private:
    void ProcessStream();
    // Drops the connections whose upgrade or login has taken longer than the limit, and closes those
    // whose unfinished message has.
    void CloseLateConnections();
    // One readable connection's bytes; when they take the held total past the limit, the connections
    // that hold the most are closed until it is kept. held is the total, kept up to date.
    void ReceiveFrom(wzSocket* client, size_t* held);
    // The connection that holds the most bytes of unfinished messages; the preferred one (or null)
    // among equals.
    wzSocket* LargestHolder(wzSocket* preferred) const;
    // Closes a connection over a limit: a WebSocket one gets the close frame with the code first.
    void CloseOverLimit(wzSocket* client, uint16_t closeCode);
    void ProcessDatagrams();
    void AcceptClient();
    void Refuse(wzSocket* client);
    void Disconnect(wzSocket* client);
    // Drops a client whose handshake failed: out of the list, its entry released, no event.
    void DropClient(wzSocket* client);
    // Releases a connection: its table entry, or for a debugger connection the socket itself.
    void Release(wzSocket* client);
    int Open(int serverKind, int port, bool loopback);

    std::vector<wzSocket*> m_clients;  // the listening socket first, then the connections
};
