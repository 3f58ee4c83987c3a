// The socket's connects: TCP (waiting, or finished by the network pass), WebSocket clients, and the
// client side of the connect handshake.

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/Network_Table.h"
#include "Files/Networking/WebSocket_Client.h"
#include "Files/Networking/wzSocket.h"
#include "Host/Timing.h"

namespace {

// The synchronous WebSocket wait passes this to WaitConnected on each turn of its loop, and the
// servers are processed between turns, so a larger value leaves them unattended for longer.
constexpr int SYNCHRONOUS_WAIT_MILLISECONDS = 50;

// Timing_Time counts microseconds, so a start 2,500,000 ticks ago gives 2500. The division drops
// the remainder: 999 ticks still count as 0 milliseconds.
int64_t MillisecondsSince(int64_t start) { return (Timing_Time() - start) / 1000; }

}  // namespace

// Measures from connectStart, which must be set before the first call. The limit itself is still
// in time: with a connectTimeout of 3000, 3,000,999 microseconds pass and 3,001,000 do not.
bool wzSocket::InTime() const { return MillisecondsSince(connectStart) <= Network_Settings().connectTimeout; }

// Also clears the flag that makes UpdateConnect poll the client. Failure paths call it for plain
// TCP sockets too, where there is no client and the reset does nothing.
void wzSocket::DeleteClient()
{
    client.reset();
    webSocketConnecting = false;
}

int wzSocket::ConnectTCP(const char* host, int toPort)
{
    sockaddr_in target;
    if (!Network_Resolve(host, &target))
        return -1;
    address = Network_AddressText(target);
    port = toPort;
    target.sin_port = htons(static_cast<uint16_t>(toPort));
    // A handle the socket already has is reused, and one is created only when there is none.
    if (handle < 0 && CreateHandle() != 0)
        return -1;
    // Linger on with zero seconds makes closing the handle drop unsent bytes and reset the
    // connection. If the option cannot be set, that is logged and the connect goes on.
    const linger reset{1, 0};
    if (setsockopt(handle, SOL_SOCKET, SO_LINGER, &reset, sizeof reset) != 0)
        DebugConsole->Output("Error (0x%08x): Could not set socket option\n", errno);
    // The handle is non-blocking, so EINPROGRESS is the normal result of a connect under way and
    // not a failure; CheckConnected finds out later how it ended.
    if (connect(handle, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
        // Kept at once, because the calls that follow may overwrite errno.
        const int error = errno;
        DebugConsole->Output("Socket(%d): connect failed with error %d\n", tableIndex, error);
        Network_LogError(error);
        Close();
        return -1;
    }
    // Restarted here, so a direct call of ConnectTCP has a start time as well, and the time spent
    // resolving the host is not counted against the limit.
    connectStart = Timing_Time();
    if (Network_Settings().asyncConnect) {
        connecting = true;
        return 0;
    }
    // The servers of this program keep accepting while the connect waits: it may be to one of them.
    int connected = CheckConnected();
    while (connected == 0 && InTime()) {
        pollfd watch{handle, POLLOUT, 0};
        poll(&watch, 1, 1);
        Network_ProcessServers();
        connected = CheckConnected();
    }
    // After the loop, 1 is success, -1 an error on the socket, and 0 means that the time ran out
    // while the connect was still pending.
    if (connected == 1)
        return 0;
    DebugConsole->Output(connected < 0 ? "Socket error connecting\n" : "Socket timeout connecting\n");
    Close();
    return -1;
}

int wzSocket::CheckConnected()
{
    if (handle < 0)
        return -1;
    pollfd watch{handle, POLLOUT, 0};
    // A zero time-out makes this a look without waiting. A poll that itself fails is counted as
    // pending too, so the caller's time limit ends such a connect.
    if (poll(&watch, 1, 0) <= 0)
        return 0;
    int error = 0;
    socklen_t length = sizeof error;
    // A failed connect also wakes the poll, so readiness alone proves nothing; SO_ERROR tells the
    // two apart. A refused connect, for example, leaves ECONNREFUSED here and gives -1.
    if (getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return -1;
    return 1;
}

int wzSocket::ConnectWrap(const char* urlOrHost, int toPort, bool handshake)
{
    const bool webSocket = Socket_IsWebSocketKind(kind);
    const char* host = urlOrHost;
    if (webSocket) {
        url = WebSocketURL_Parse(urlOrHost != nullptr ? urlOrHost : "", kind == SOCKET_SECURE_WEBSOCKET);
        if (!url) {
            DebugConsole->Output("Unable to parse WebSocket URL '%s'\n", urlOrHost);
            return -1;
        }
        if (kind == SOCKET_SECURE_WEBSOCKET && !url->secure) {
            DebugConsole->Output(
                "Socket type is eSocketType_wss, but URL (%s) is insecure - upgrading to wss://\n", urlOrHost);
            url->secure = true;
            // The default port moves with the scheme: 80 becomes 443, while a port such as 8080
            // stays.
            if (url->port == 80)
                url->port = 443;
        }
        // Comes after the change to 443, so a port given by the caller wins: 80 passed as toPort
        // stays 80 even on an upgraded URL.
        if (toPort != 0)
            url->port = static_cast<uint16_t>(toPort);
        // Points into the url member's own string, so url must not be replaced while host is still
        // in use below.
        host = url->host.c_str();
        address = Network_ResolveText(host);
        port = url->port;
    }
    // Stored in the socket because an asynchronous connect reads it in a later pass, when
    // UpdateConnect decides between starting the handshake and reporting success.
    handshakeWanted = handshake;
    connectStart = Timing_Time();
    if (webSocket) {
        client = WebSocketClient_Create(tableIndex, *url, protocol, Network_Settings().connectTimeout);
        webSocketConnecting = true;
    } else {
        const int result = ConnectTCP(host, toPort);
        if (result != 0) {
            DebugConsole->Output("Socket ConnectWrap failed error:%d\n", result > 0 ? -1 : result);
            return result > 0 ? -1 : result;
        }
    }
    // From here on UpdateConnect carries the connect forward and posts its result as an event; the
    // 0 returned says just that it has started.
    if (Network_Settings().asyncConnect) {
        DebugConsole->Output(
            "ConnectWrap with g_network_async_connect setting handshake state to %d %d\n", handshake, tableIndex);
        return 0;
    }
    if (webSocket) {
        DebugConsole->Output("Socket(%d): Waiting for synchronous connection to %s to complete...\n", tableIndex, host);
        WebSocketConnection connection = WEBSOCKET_CONNECTING;
        while (connection == WEBSOCKET_CONNECTING && InTime()) {
            connection = client->WaitConnected(SYNCHRONOUS_WAIT_MILLISECONDS);
            Network_ProcessServers();
        }
        // Cleared on success and failure alike, so that UpdateConnect does not take up a connect
        // that was already settled here.
        webSocketConnecting = false;
        if (connection != WEBSOCKET_CONNECTED) {
            DeleteClient();
            return -1;
        }
    }
    if (handshake) {
        handshakeStep = 0;
        // The first call merely moves from step 0 to step 1 and returns 1, so the loop is entered;
        // the time limit inside each later step is what ends it when the peer stays silent.
        int step = ProcessKRSHandshake();
        while (step == 1) {
            Network_ProcessServers();
            // A short wait for the peer's next message (a WebSocket client's arrives on its thread).
            pollfd watch{handle, POLLIN, 0};
            // Without a handle the count is 0, which turns the poll into a plain sleep of one
            // millisecond.
            poll(&watch, handle >= 0 ? 1 : 0, 1);
            step = ProcessKRSHandshake();
        }
        if (step == 0) {
            DeleteClient();
            Close();
            return -1;
        }
    }
    DebugConsole->Output("Socket(%d): Synchronous connection completed\n", tableIndex);
    return 0;
}

int wzSocket::ReadExact(uint8_t* buffer, size_t size)
{
    if (Socket_IsWebSocketKind(kind)) {
        PeerBytes message;
        bool text = false;
        if (!client || !client->Receive(&message, &text))
            return 1;
        // The message has already been taken from the client, so one of another size cannot be
        // tried again and fails the handshake.
        if (message.size() != size)
            return 0;
        std::memcpy(buffer, message.data(), size);
        return 2;
    }
    // Nothing is read until all of it is there, since a part read now would be lost to the next
    // call. The cast keeps the comparison signed: BytesAvailable gives -1 on failure, which as a
    // size_t would look like plenty. A refusal of 6 bytes against the 18 of the greeting ends up
    // here.
    if (BytesAvailable() < static_cast<int>(size)) {
        // A peer that closed before sending it all (a full server's refusal) will send no more.
        pollfd watch{handle, POLLRDHUP, 0};
        return poll(&watch, 1, 0) > 0 ? 0 : 1;
    }
    return recv(handle, buffer, size, 0) == static_cast<ssize_t>(size) ? 2 : 0;
}

// Runs through steps 0, 1 and 3, one call at a time and without waiting, so the synchronous loop
// and the network pass can both drive it. handshakeStep and handshakeStart carry the progress
// between calls.
int wzSocket::ProcessKRSHandshake()
{
    const int64_t now = Timing_Time();
    // Gives the step's return value: 1 to go on waiting, or 0 once the limit has passed. It reads
    // handshakeStart by reference, so it sees a restart made within the same call.
    const auto timedOut = [&](const char* stepName) {
        if (MillisecondsSince(handshakeStart) <= Network_Settings().connectTimeout)
            return 1;
        DebugConsole->Output("Socket(%d): Handshake step %s timed out (start=%lld, now=%lld).\n", tableIndex, stepName,
            static_cast<long long>(handshakeStart), static_cast<long long>(now));
        return 0;
    };
    switch (handshakeStep) {
    case 0:
        handshakeStart = now;
        if (!handshakeWanted) {
            DebugConsole->Output("ProcessKRSHandshake shouldn't happen %d\n", tableIndex);
            return 2;
        }
        DebugConsole->Output("Starting KRS handshake for socket(%d) at t=%lld\n", tableIndex, static_cast<long long>(now));
        handshakeStep = 1;
        return 1;
    case 1: {
        uint8_t greeting[HANDSHAKE_GREETING_SIZE];
        const int read = ReadExact(greeting, sizeof greeting);
        if (read == 0 || (read == 2 && std::memcmp(greeting, HANDSHAKE_GREETING, sizeof greeting) != 0)) {
            DebugConsole->Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", tableIndex);
            return 0;
        }
        if (read == 2) {
            uint8_t reply[HANDSHAKE_REPLY_SIZE];
            Packet_WriteWord(reply, HANDSHAKE_CLIENT_WORD_1);
            Packet_WriteWord(reply + 4, HANDSHAKE_CLIENT_WORD_2);
            Packet_WriteWord(reply + 8, HANDSHAKE_REPLY_SIZE);
            if (client)
                client->Send(reply, sizeof reply, false);
            else
                Write(reply, sizeof reply);
            DebugConsole->Output("Socket(%d): Handshake step 1 completed.\n", tableIndex);
            // The wait for the server's answer gets a full time limit of its own, so the timedOut
            // call below returns 1 and the next call goes on with step 3.
            handshakeStart = now;
            handshakeStep = 3;
        }
        return timedOut("1");
    }
    // Reached with handshakeStep 3, although the log lines call it step 2.
    default: {
        uint8_t answer[HANDSHAKE_ANSWER_SIZE];
        const int read = ReadExact(answer, sizeof answer);
        if (read == 1)
            return timedOut("2");
        if (read == 2) {
            const uint32_t first = Packet_ReadWord(answer);
            const uint32_t second = Packet_ReadWord(answer + 4);
            const uint32_t size = Packet_ReadWord(answer + 8);
            if (first == HANDSHAKE_SERVER_WORD_1 && second == HANDSHAKE_SERVER_WORD_2 && size == HANDSHAKE_ANSWER_SIZE) {
                DebugConsole->Output("ProcessKRSHandshakeData2 returning true %d\n", tableIndex);
                DebugConsole->Output("Socket(%d): Handshake completed.\n", tableIndex);
                return 2;
            }
            DebugConsole->Output("ProcessKRSHandshakeData2 failed SIG1 %d SIG2 %d Size %d\n", static_cast<int>(first),
                static_cast<int>(second), static_cast<int>(size));
        }
        DebugConsole->Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", tableIndex);
        return 0;
    }
    }
}

// The stages are tried in order within one pass, so a connect that completes here can start its
// handshake at once. The result event is posted after the flag of the finished stage is cleared,
// which keeps it from being posted again in the next pass.
void wzSocket::UpdateConnect()
{
    const auto finish = [&](bool succeeded) { Network_PostConnectResultEvent(tableIndex, succeeded); };
    const auto startHandshakeOr = [&]() {
        if (handshakeWanted) {
            handshakeStep = 0;
            handshakeRunning = true;
        } else {
            finish(true);
        }
    };
    if (connecting) {
        const int connected = CheckConnected();
        // A connect still pending after its time limit falls through with 0 and is handled as a
        // failure below.
        if (connected == 0 && InTime())
            return;
        connecting = false;
        if (connected == 1) {
            startHandshakeOr();
        } else {
            if (connected == 0)
                DebugConsole->Output("Socket(%d): Socket connection timed out (start=%lld, now=%lld)\n", tableIndex,
                    static_cast<long long>(connectStart), static_cast<long long>(Timing_Time()));
            Close();
            finish(false);
        }
    }
    if (webSocketConnecting && client) {
        const WebSocketConnection connection = client->PollConnection();
        if (connection == WEBSOCKET_CONNECTED) {
            webSocketConnecting = false;
            startHandshakeOr();
        } else if (connection == WEBSOCKET_FAILED || !InTime()) {
            if (connection == WEBSOCKET_CONNECTING)
                DebugConsole->Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", tableIndex,
                    static_cast<long long>(connectStart), static_cast<long long>(Timing_Time()));
            DeleteClient();
            finish(false);
        }
    }
    if (handshakeRunning) {
        const int step = ProcessKRSHandshake();
        if (step == 1)
            return;
        // Cleared before the outcome is handled, and on failure the client and the handle are gone
        // before the event is posted.
        handshakeRunning = false;
        if (step == 0) {
            DeleteClient();
            Close();
        }
        finish(step == 2);
    }
}
