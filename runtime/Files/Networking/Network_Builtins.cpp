/*
 * Checks the arguments of the network calls, finds the socket or server behind a table index and
 * hands the work to wzSocket, wzServer or ReliableUDP_Send. A create call claims a table slot and
 * returns its index; connect, send and configure calls look that index up again, and
 * network_destroy passes it to FreeSocket. The handlers that look up a socket take a
 * SocketLockGuard first and hold it until they return, so finding the pointer and using it fall
 * under one lock.
 */
#include "Files/Networking/Network_Builtins.h"

#include <algorithm>
#include <cstring>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/wzServer.h"
#include "Files/Networking/wzSocket.h"
#include "Files/Value/Error.h"

namespace {

// Values of the first argument of network_set_config. Callers pass them as plain numbers, so
// renumbering one changes what existing calls do. 0 and 1 change settings shared by the whole
// network layer; 2 to 5 act on the one entry named by the second argument.
enum ConfigParameter : int {
    CONFIG_CONNECT_TIMEOUT = 0,
    CONFIG_ASYNC_CONNECT = 1,
    CONFIG_RELIABLE_ON = 2,
    CONFIG_RELIABLE_OFF = 3,
    CONFIG_HARD_CLOSE = 4,
    CONFIG_WEBSOCKET_PROTOCOL = 5,
};

// Bits of the options argument of network_send_raw: 1 or 2 may be given alone, while 3 sets both
// and is refused.
constexpr unsigned SEND_BINARY = 1;
constexpr unsigned SEND_TEXT = 2;

// The first size bytes of a buffer's memory, never past its end.
struct BufferBytes {
    // Points into the buffer's own memory without a copy, so it is good only while the buffer
    // keeps that memory.
    const void* data = nullptr;
    size_t size = 0;
};

// False means that no buffer has this id, and bytes is then left untouched. A size out of range is
// not a failure.
bool GetBufferBytes(int id, int size, BufferBytes* bytes)
{
    const IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
        return false;
    bytes->data = buffer->data;
    // For a 64-byte buffer a size of 100 gives 64 and a size of -5 gives 0. Without the lower
    // bound a negative size would become a huge size_t.
    bytes->size = static_cast<size_t>(std::clamp(size, 0, buffer->size));
    return true;
}

// The socket of a used entry that holds one (not a server); null otherwise.
wzSocket* EntrySocket(int index)
{
    const SocketSlot* slot = SocketTable_Slot(index);
    return slot != nullptr && slot->used ? slot->socket : nullptr;
}

// Claims a slot, puts a new wzSocket in it and, where needed, opens and binds its handle. bound is
// true for network_create_socket_ext, and port matters only then. A handle or bind failure leaves
// the result at -1 and raises no error here.
void CreateSocket(RValue& result, int kind, bool bound, int port)
{
    result = -1.0;
    if (kind == SOCKET_BLUETOOTH) {
        Error_Raise("Error: Bluetooth not yet implemented");
        return;
    }
    const int index = SocketTable_Alloc();
    if (index < 0) {
        Error_Raise("Cannot allocate any more sockets");
        return;
    }
    SocketLockGuard lock;
    auto* socket = new wzSocket(kind);
    // Stored before the handle is made, so the failure paths below can clean up through FreeSocket
    // with the index alone.
    SocketTable_Slot(index)->socket = socket;
    socket->tableIndex = index;
    socket->receiveBuffer.resize(SOCKET_RECEIVE_BUFFER);
    // An unbound socket of a kind not named here leaves without a handle. SOCKET_UDP gets one at
    // once even from network_create_socket.
    const bool handleNow = bound || kind == SOCKET_UDP || kind == 4 || kind == 5;
    if (handleNow && socket->CreateHandle() != 0) {
        FreeSocket(index);
        return;
    }
    // SOCKET_UNBOUND_STREAM has its handle by now but skips the bind, so the port argument goes
    // unused for it.
    if (bound && kind != SOCKET_UNBOUND_STREAM && socket->Bind(port) != 0) {
        FreeSocket(index);
        return;
    }
    result = static_cast<double>(index);
}

// The arguments are checked before a slot is claimed, so those early returns have nothing to undo.
// most may run from 1 to SERVER_MOST_CLIENTS, both included.
void CreateServer(RValue& result, RValue* args, bool raw)
{
    result = -1.0;
    const int kind = WZGI32(args, 0);
    const int port = WZGI32(args, 1);
    const int most = WZGI32(args, 2);
    SocketLockGuard lock;
    if (most > SERVER_MOST_CLIENTS) {
        Error_Raise("Maximum number of clients for server must be less than %d on this platform", SERVER_MOST_CLIENTS);
        return;
    }
    if (most < 1) {
        Error_Raise("Maximum number of clients for server cannot be less than 1");
        return;
    }
    if (kind == SOCKET_BLUETOOTH) {
        Error_Raise("Error: Bluetooth not yet implemented");
        return;
    }
    if (kind == SOCKET_SECURE_WEBSOCKET) {
        Error_Raise("Error: WSS not yet implemented");
        return;
    }
    const int index = SocketTable_Alloc();
    if (index < 0) {
        Error_Raise("Cannot allocate anymore sockets");
        return;
    }
    auto* server = new wzServer(raw);
    // A server that fails to start is not in the table yet, so it is deleted directly and the
    // claimed slot is put back to its default state.
    if (server->Start(kind, port, most) < 0) {
        delete server;
        *SocketTable_Slot(index) = SocketSlot{};
        return;
    }
    server->SetIndex(index);
    SocketTable_Slot(index)->server = server;
    result = static_cast<double>(index);
}

// The socket a connect built-in works on; raises "Illegal socket index" for any other index.
wzSocket* ConnectingSocket(int index)
{
    wzSocket* socket = EntrySocket(index);
    if (socket == nullptr || SocketTable_Slot(index)->acceptedByServer)
        Error_Raise("Illegal socket index");
    return socket;
}

// On success the result is the socket's own index, not the value of ConnectWrap: when the connect
// on index 3 gets under way the script receives 3, and a negative answer becomes -1.
void ConnectAsync(RValue& result, int argc, RValue* args, bool handshake)
{
    result = -1.0;
    if (handshake && argc != 3) {
        Error_Raise("Illegal argument count");
        return;
    }
    const int index = WZGI32(args, 0);
    SocketLockGuard lock;
    wzSocket* socket = ConnectingSocket(index);
    if (socket == nullptr)
        return;
    NetworkSettings& settings = Network_Settings();
    // ConnectWrap takes no async argument, so the shared setting is switched on around this one
    // call. Without the restore, a script that had turned it off would find it on from then on.
    const bool previous = settings.asyncConnect;
    settings.asyncConnect = true;
    const int connected = socket->ConnectWrap(WZGS(args, 1), WZGI32(args, 2), handshake);
    settings.asyncConnect = previous;
    result = connected >= 0 ? static_cast<double>(index) : -1.0;
}

// framed is true for network_send_udp and false for the raw form. An index with no socket or an
// unknown buffer gives -1, with no error raised here.
double SendUDP(RValue* args, bool framed)
{
    const int index = WZGI32(args, 0);
    const char* host = WZGS(args, 1);
    const int port = WZGI32(args, 2);
    BufferBytes bytes;
    SocketLockGuard lock;
    wzSocket* socket = SocketTable_SendingSocket(index);
    if (socket == nullptr || !GetBufferBytes(WZGI32(args, 3), WZGI32(args, 4), &bytes))
        return -1.0;
    const SocketSlot* slot = SocketTable_Slot(index);
    // Reliable sending needs a framed send, a socket held by the entry itself and reliableUDP
    // switched on through network_set_config. A server's entry holds no socket of its own, so it
    // goes on to SendTo, as does a raw send even with reliable mode on.
    if (framed && slot->socket != nullptr && socket->reliableUDP)
        return ReliableUDP_Send(index, host, port, bytes.data, bytes.size);
    return socket->SendTo(host, port, bytes.data, bytes.size, framed);
}

// Parameters 2 to 5 name a socket: a server's entry raises the text, an unused one changes nothing.
wzSocket* ConfigSocket(int index, const char* serverError)
{
    const SocketSlot* slot = SocketTable_Slot(index);
    if (slot == nullptr || !slot->used)
        return nullptr;
    // A null serverError, as the hard-close parameter passes, lets a server's entry through to
    // SocketTable_SendingSocket.
    if (slot->server != nullptr && serverError != nullptr) {
        Error_Raise("%s", serverError);
        return nullptr;
    }
    return SocketTable_SendingSocket(index);
}

}  // namespace

void F_NetworkCreateSocket(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateSocket(result, WZGI32(args, 0), false, 0);
}

void F_NetworkCreateSocketExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateSocket(result, WZGI32(args, 0), true, WZGI32(args, 1));
}

void F_NetworkCreateServer(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateServer(result, args, false);
}

void F_NetworkCreateServerRaw(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    CreateServer(result, args, true);
}

void F_NetworkConnect(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // This value stays when the argument count is wrong or the index holds no socket; the raw and
    // async forms start from -1 instead.
    result = 0.0;
    if (argc != 3) {
        Error_Raise("Illegal argument count");
        return;
    }
    SocketLockGuard lock;
    wzSocket* socket = ConnectingSocket(WZGI32(args, 0));
    if (socket != nullptr)
        result = static_cast<double>(socket->ConnectWrap(WZGS(args, 1), WZGI32(args, 2), true));
}

void F_NetworkConnectRaw(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    SocketLockGuard lock;
    wzSocket* socket = ConnectingSocket(WZGI32(args, 0));
    if (socket == nullptr)
        return;
    const char* target = WZGS(args, 1);
    const int port = WZGI32(args, 2);
    // WebSocket kinds still go through ConnectWrap, with the handshake flag off; other kinds go
    // straight to ConnectTCP.
    result = static_cast<double>(
        Socket_IsWebSocketKind(socket->kind) ? socket->ConnectWrap(target, port, false) : socket->ConnectTCP(target, port));
}

void F_NetworkConnectAsync(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, true);
}

void F_NetworkConnectRawAsync(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, false);
}

void F_NetworkSendPacket(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    BufferBytes bytes;
    SocketLockGuard lock;
    wzSocket* socket = SocketTable_SendingSocket(WZGI32(args, 0));
    if (socket == nullptr || !GetBufferBytes(WZGI32(args, 1), WZGI32(args, 2), &bytes))
        return;
    // The third argument of SendWebSocket is true for packets and false for raw sends. The last
    // one asks for text, which a packet never does.
    if (Socket_IsWebSocketKind(socket->kind))
        result = static_cast<double>(socket->SendWebSocket(bytes.data, bytes.size, true, false));
    else
        result = static_cast<double>(socket->SendPacket(bytes.data, bytes.size));
}

void F_NetworkSendRaw(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // A missing fourth argument counts as 0. The cast turns a negative value into a large one, so
    // -1 becomes 4294967295 and is caught by the test for values above 3.
    const auto options = argc > 3 ? static_cast<unsigned>(WZGI32(args, 3)) : 0u;
    if (options == (SEND_BINARY | SEND_TEXT))
        Error_Raise("network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
    else if (options > (SEND_BINARY | SEND_TEXT))
        Error_Raise("network_send_raw() - Invalid 'options' parameter");
    BufferBytes bytes;
    SocketLockGuard lock;
    wzSocket* socket = SocketTable_SendingSocket(WZGI32(args, 0));
    if (socket == nullptr || !GetBufferBytes(WZGI32(args, 1), WZGI32(args, 2), &bytes))
        return;
    if (Socket_IsWebSocketKind(socket->kind)) {
        result = static_cast<double>(socket->SendWebSocket(bytes.data, bytes.size, false, (options & SEND_TEXT) != 0));
        return;
    }
    // The two options have a use only in SendWebSocket, so this test has to wait until the
    // socket's kind is known.
    if (options & SEND_BINARY)
        Error_Raise("network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
    else if (options & SEND_TEXT)
        Error_Raise("network_send_raw() - Invalid use of network_send_text option with non-WebSocket socket");
    result = static_cast<double>(socket->Write(bytes.data, bytes.size));
}

void F_NetworkSendBroadcast(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = -1.0;
    BufferBytes bytes;
    // An unknown buffer raises an error here, before the lock is taken, where the other sends just
    // leave -1.
    if (!GetBufferBytes(WZGI32(args, 2), WZGI32(args, 3), &bytes)) {
        Error_Raise("Illegal Buffer ID");
        return;
    }
    SocketLockGuard lock;
    wzSocket* socket = SocketTable_SendingSocket(WZGI32(args, 0));
    if (socket == nullptr)
        return;
    const int sent = socket->Broadcast(WZGI32(args, 1), bytes.data, bytes.size);
    // A negative answer is passed on; otherwise the script gets the clamped size, not the value
    // Broadcast returned. Asking for 100 bytes of a 64-byte buffer reports 64.
    result = static_cast<double>(sent < 0 ? sent : static_cast<int>(bytes.size));
}

void F_NetworkSendUdp(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = SendUDP(args, true); }

void F_NetworkSendUdpRaw(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = SendUDP(args, false); }

void F_NetworkResolve(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SocketLockGuard lock;
    // The temporary string lives until the end of this statement, so the pointer from c_str stays
    // valid throughout the SetString call.
    RValue::SetString(&result, Network_ResolveText(WZGS(args, 0)).c_str());
}

void F_NetworkDestroy(RValue&, CInstance*, CInstance*, int, RValue* args) { FreeSocket(WZGI32(args, 0)); }

void F_NetworkSetTimeout(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = 0.0;
    SocketLockGuard lock;
    wzSocket* socket = SocketTable_SendingSocket(WZGI32(args, 0));
    if (socket != nullptr)
        result = static_cast<double>(socket->SetTimeouts(WZGI32(args, 1), WZGI32(args, 2)));
}

// Takes two or three arguments, so it checks argc itself. The result stays 0 except for hard
// close, which returns the socket's answer, and an unknown parameter, which gives -1.
void F_NetworkSetConfig(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (argc < 2) {
        Error_Raise("Illegal argument count");
        return;
    }
    SocketLockGuard lock;
    const int parameter = WZGI32(args, 0);
    switch (parameter) {
    case CONFIG_CONNECT_TIMEOUT:
        Network_Settings().connectTimeout = WZGI32(args, 1);
        return;
    case CONFIG_ASYNC_CONNECT:
        Network_Settings().asyncConnect = WZGB(args, 1);
        return;
    case CONFIG_RELIABLE_ON:
    // Both parameters share one path, and the flag also picks the error text. The braces keep the
    // locals in their own scope, as a later case label may not jump past their initialisation.
    case CONFIG_RELIABLE_OFF: {
        const bool on = parameter == CONFIG_RELIABLE_ON;
        wzSocket* socket = ConfigSocket(WZGI32(args, 1),
            on ? "unable to enable reliable UDP on a server it must be a socket"
               : "unable to disable reliable UDP on a server it must be a socket");
        if (socket != nullptr)
            socket->reliableUDP = on;
        return;
    }
    case CONFIG_HARD_CLOSE:
        if (wzSocket* socket = ConfigSocket(WZGI32(args, 1), nullptr))
            result = static_cast<double>(socket->SetHardClose());
        return;
    case CONFIG_WEBSOCKET_PROTOCOL: {
        wzSocket* socket = ConfigSocket(WZGI32(args, 1), "unable to set WS Protocol on a server it must be a socket");
        // The argc test keeps the third argument from being read when the call passed only two.
        if (socket != nullptr)
            socket->protocol = argc > 2 ? WZGS(args, 2) : "";
        return;
    }
    default:
        Error_Raise("network_set_config : unknown parameter");
        result = -1.0;
    }
}

void Network_RegisterBuiltins()
{
    SocketTable_Clear();
// Turns one list entry into one call: the entry for network_connect becomes
// Function_Add("network_connect", F_NetworkConnect, 3, 0). The semicolon belongs to the macro
// because the list puts no separator between its entries.
#define NETWORK_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    NETWORK_BUILTINS(NETWORK_REGISTER)
#undef NETWORK_REGISTER
}
