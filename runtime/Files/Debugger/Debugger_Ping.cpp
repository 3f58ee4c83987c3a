/*
 * Keeps one ping at a time in a file-wide state: starting a ping first destroys the previous one,
 * and destroying resets the state so that the periodic call does nothing. The socket belongs to a
 * slot of the socket table and is looked up by index at each send. Table slots are filled, used
 * and freed under the socket lock.
 */
#include "Files/Debugger/Debugger_Ping.h"

#include <string>

#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/wzSocket.h"

namespace {

constexpr int64_t PING_INTERVAL = 500000;
constexpr char PING_TEXT[] = "KRS:Ping";

struct PingState {
    bool active = false;
    int socketIndex = -1;
    int64_t lastPing = 0;
    std::string address;
    int port = 0;
};

PingState s_ping;

}  // namespace

bool Debug_StartPing(const char* address, int port)
{
    Debug_DestroyPingSocket();
    const int index = SocketTable_Alloc();
    if (index < 0)
        return false;
    SocketLockGuard lock;
    auto* socket = new wzSocket(SOCKET_UDP);
    SocketTable_Slot(index)->socket = socket;
    socket->tableIndex = index;
    if (socket->CreateHandle() != 0) {
        FreeSocket(index);
        return false;
    }
    s_ping = PingState{true, index, 0, address != nullptr ? address : "", port};
    return true;
}

void Debug_PingWhenDue(int64_t now)
{
    // A gap of exactly 500000 is not yet due; 500001 is.
    if (!s_ping.active || now - s_ping.lastPing <= PING_INTERVAL)
        return;
    SocketLockGuard lock;
    // Set before sending, so a failed ping also waits for the next interval.
    s_ping.lastPing = now;
    OutputConsole->Output("PingIP %s Port:%d\n", s_ping.address.c_str(), s_ping.port);
    const SocketSlot* slot = SocketTable_Slot(s_ping.socketIndex);
    if (slot == nullptr || !slot->used || slot->socket == nullptr)
        return;
    const int sent = slot->socket->SendTo(s_ping.address.c_str(), s_ping.port, PING_TEXT, sizeof PING_TEXT - 1, true);
    DebugConsole->Output("---sent= %d\n", sent);
}

void Debug_DestroyPingSocket()
{
    if (s_ping.socketIndex >= 0) {
        OutputConsole->Output("DebuggerDestroyIPSocket %d\n", s_ping.socketIndex);
        SocketLockGuard lock;
        FreeSocket(s_ping.socketIndex);
    }
    s_ping = PingState{};
}
