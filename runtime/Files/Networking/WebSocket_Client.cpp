#include "Files/Networking/WebSocket_Client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <string>
#include <mutex>
#include <thread>

#include "Files/Debug/Console.h"
#include "Files/Networking/Network_Address.h"
#include "Files/Networking/Network_Limits.h"
#include "Files/Networking/Network_Tls.h"
#include "Files/Networking/WebSocket_Frame.h"
#include "Files/Networking/WebSocket_Handshake.h"
#include "Files/Support/Support_Base64.h"

namespace {

// Messages the game sends wait in the send queue up to this many bytes; the thread moves them into
// its outgoing bytes only while those hold less than this, so a server that reads nothing holds at
// most twice this of the client's memory.
constexpr size_t MOST_QUEUED_BYTES = 8u << 20;
// The thread reads this much at most before it writes again, so a server that never stops sending
// does not keep the client's pongs and messages from going out.
constexpr size_t READ_PER_ROUND = 64u << 10;

// The handshake's nonce and the frames' masks from the system's random source (the one OpenSSL
// draws on), so a plain ws connection needs no crypto library.
void RandomBytes(uint8_t* bytes, size_t count)
{
    std::fill_n(bytes, count, uint8_t{0});
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got > 0)
            filled += static_cast<size_t>(got);
        else if (errno != EINTR)
            break;
    }
}

struct QueuedMessage {
    PeerBytes bytes;
    bool text;
};

// The connection and its thread. The thread holds the object as long as it runs, and so does the
// socket's handle to it: a socket destroyed while its client still resolves or connects goes at
// once, and the thread ends by itself as soon as its call returns and it sees the stop.
class ThreadWebSocketClient final : public std::enable_shared_from_this<ThreadWebSocketClient> {
public:
    ThreadWebSocketClient(int socketIndex, const WebSocketURL& url, const std::string& protocol, int timeout)
        : m_index(socketIndex), m_url(url), m_protocol(protocol), m_timeout(timeout), m_limits(Network_Limits()),
          m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
    }

    ~ThreadWebSocketClient()
    {
        m_tls.reset();
        if (m_handle >= 0)
            close(m_handle);
        if (m_wake >= 0)
            close(m_wake);
    }

    void Start()
    {
        std::thread([self = shared_from_this()] { self->Run(); }).detach();
    }

    // The socket lets go: the thread stops; its lines so far are printed.
    void Stop()
    {
        m_stop.store(true);
        Wake();
        PrintLines();
    }

    WebSocketConnection PollConnection()
    {
        PrintLines();
        std::lock_guard lock(m_lock);
        return m_state;
    }

    WebSocketConnection WaitConnected(int milliseconds)
    {
        WebSocketConnection state;
        {
            std::unique_lock lock(m_lock);
            const auto settled = [&] { return m_state != WEBSOCKET_CONNECTING; };
            if (milliseconds < 0)
                m_changed.wait(lock, settled);
            else
                m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), settled);
            state = m_state;
        }
        PrintLines();
        return state;
    }

    bool Send(const void* data, size_t length, bool text)
    {
        {
            std::lock_guard lock(m_lock);
            if (m_peerClosed) {
                DebugConsole->Output("Attempted to send packet on closed WebSocket\n");
                return false;
            }
            if (m_state != WEBSOCKET_CONNECTED || m_closed || m_queuedBytes + length > MOST_QUEUED_BYTES)
                return false;
            const auto* bytes = static_cast<const uint8_t*>(data);
            m_sendQueue.push_back({PeerBytes(bytes, bytes + length), text});
            m_queuedBytes += length;
        }
        Wake();
        return true;
    }

    bool Receive(PeerBytes* message, bool* text)
    {
        PrintLines();
        bool resume = false;
        {
            std::lock_guard lock(m_lock);
            if (m_received.empty())
                return false;
            message->swap(m_received.front().bytes);
            *text = m_received.front().text;
            m_receivedBytes -= message->size();
            m_received.pop_front();
            resume = m_readingPaused && !ReceivedFull();
        }
        if (resume)
            Wake();
        return true;
    }

    bool IsClosed()
    {
        std::lock_guard lock(m_lock);
        return m_closed;
    }

private:
    // The thread's lines wait here for the main thread, which alone writes to the consoles.
    void Log(const std::string& line)
    {
        std::lock_guard lock(m_lock);
        m_lines.push_back(line);
    }

    void PrintLines()
    {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(m_lock);
            lines.swap(m_lines);
        }
        for (const std::string& line : lines)
            DebugConsole->Output("%s", line.c_str());
    }

    std::string LostConnectionLine() const
    {
        return "Socket(" + std::to_string(m_index) + ") - Lost connection to " + m_url.host + "\n";
    }

    // Under m_lock.
    bool ReceivedFull() const
    {
        return m_received.size() >= m_limits.receivedMessages || m_receivedBytes >= m_limits.receivedBytes;
    }

    // Whether the thread may read on: not while the received queue is full, until the game takes
    // from it (its Receive wakes the thread then).
    bool MayRead()
    {
        std::lock_guard lock(m_lock);
        m_readingPaused = ReceivedFull();
        return !m_readingPaused;
    }

    void Wake()
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
    }

    void Settle(WebSocketConnection state)
    {
        {
            std::lock_guard lock(m_lock);
            m_state = state;
        }
        m_changed.notify_all();
    }

    void Fail(const std::string& reason)
    {
        Log("Socket(" + std::to_string(m_index) + "): WebSocket connection failed (" + reason + ")\n");
        Settle(WEBSOCKET_FAILED);
    }

    // Waits until the handle is ready for the direction, the deadline passes or the client stops.
    bool WaitFor(bool write, std::chrono::steady_clock::time_point deadline)
    {
        pollfd watch[2] = {{m_handle, static_cast<short>(write ? POLLOUT : POLLIN), 0}, {m_wake, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_stop.load())
            return false;
        return poll(watch, 2, static_cast<int>(left.count())) > 0 && !m_stop.load() && watch[0].revents != 0;
    }

    long ReadSome(void* bytes, size_t length, bool* wantWrite)
    {
        *wantWrite = false;
        if (m_tls)
            return m_tls->Read(bytes, length, wantWrite);
        const ssize_t read = recv(m_handle, bytes, length, 0);
        if (read >= 0)
            return read;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? TRANSPORT_WAIT : TRANSPORT_FAILED;
    }

    long WriteSome(const void* bytes, size_t length, bool* wantWrite)
    {
        *wantWrite = false;
        if (m_tls)
            return m_tls->Write(bytes, length, wantWrite);
        const ssize_t sent = send(m_handle, bytes, length, MSG_NOSIGNAL);
        if (sent >= 0)
            return sent;
        *wantWrite = true;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? TRANSPORT_WAIT : TRANSPORT_FAILED;
    }

    bool OpenTransport(std::chrono::steady_clock::time_point deadline, std::string* error)
    {
        sockaddr_in target;
        if (!Network_Resolve(m_url.host.c_str(), &target)) {
            *error = "the host " + m_url.host + " does not resolve";
            return false;
        }
        target.sin_port = htons(m_url.port);
        m_handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
        const int on = 1;
        setsockopt(m_handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (connect(m_handle, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
            *error = "connect failed";
            return false;
        }
        int socketError = 0;
        socklen_t length = sizeof socketError;
        if (!WaitFor(true, deadline) || getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &socketError, &length) != 0
            || socketError != 0) {
            *error = "no connection to " + m_url.host + ":" + std::to_string(m_url.port);
            return false;
        }
        if (!m_url.secure)
            return true;
        m_tls = TlsSession::Create(m_handle, m_url.host, error);
        if (!m_tls)
            return false;
        for (;;) {
            bool wantWrite = false;
            const long step = m_tls->Handshake(&wantWrite, error);
            if (step > 0)
                return true;
            if (step == TRANSPORT_FAILED || !WaitFor(wantWrite, deadline)) {
                if (error->empty())
                    *error = "the TLS handshake timed out";
                return false;
            }
        }
    }

    bool WriteAll(const uint8_t* bytes, size_t length, std::chrono::steady_clock::time_point deadline)
    {
        while (length > 0) {
            bool wantWrite = false;
            const long sent = WriteSome(bytes, length, &wantWrite);
            if (sent > 0) {
                bytes += sent;
                length -= static_cast<size_t>(sent);
            } else if (sent != TRANSPORT_WAIT || !WaitFor(wantWrite, deadline)) {
                return false;
            }
        }
        return true;
    }

    bool Upgrade(std::chrono::steady_clock::time_point deadline, std::string* error)
    {
        uint8_t nonce[16];
        RandomBytes(nonce, sizeof nonce);
        char key[32];
        Base64_EncodeToBuffer(nonce, sizeof nonce, key, sizeof key);
        const std::string request = WebSocket_ClientRequest(m_url.host, m_url.port, m_url.path, key, m_protocol);
        if (!WriteAll(reinterpret_cast<const uint8_t*>(request.data()), request.size(), deadline)) {
            *error = "the upgrade request could not be sent";
            return false;
        }
        std::vector<uint8_t> answer;
        uint8_t chunk[4096];
        while (answer.size() <= WEBSOCKET_MAX_HANDSHAKE) {
            bool wantWrite = false;
            const long read = ReadSome(chunk, sizeof chunk, &wantWrite);
            if (read > 0) {
                answer.insert(answer.end(), chunk, chunk + read);
                const size_t block = WebSocket_HeaderBlockLength(reinterpret_cast<const char*>(answer.data()), answer.size());
                if (block == 0)
                    continue;
                if (!WebSocket_CheckAnswer(reinterpret_cast<const char*>(answer.data()), block, key, error))
                    return false;
                m_frames.Append(answer.data() + block, answer.size() - block);
                return true;
            }
            if (read != TRANSPORT_WAIT || !WaitFor(wantWrite, deadline)) {
                *error = "the server gave no upgrade answer";
                return false;
            }
        }
        *error = "the upgrade answer is too long";
        return false;
    }

    void QueueFrame(uint8_t opcode, const void* data, size_t length)
    {
        uint8_t mask[4];
        RandomBytes(mask, sizeof mask);
        WebSocket_EncodeFrame(m_outgoing, opcode, data, length, mask);
    }

    void TakeQueuedMessages()
    {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = read(m_wake, &count, sizeof count);
        std::lock_guard lock(m_lock);
        while (!m_sendQueue.empty() && m_outgoing.size() < MOST_QUEUED_BYTES) {
            const QueuedMessage& message = m_sendQueue.front();
            QueueFrame(message.text ? WEBSOCKET_TEXT : WEBSOCKET_BINARY, message.bytes.data(), message.bytes.size());
            m_queuedBytes -= message.bytes.size();
            m_sendQueue.pop_front();
        }
    }

    // The close frame that fails the connection, as the protocol has it.
    void FailConnection(WebSocketFault fault)
    {
        Log("Socket(" + std::to_string(m_index) + "): the server broke the WebSocket framing ("
            + WebSocket_FaultText(fault) + "), closing with code " + std::to_string(WebSocket_FaultCloseCode(fault))
            + "\n");
        uint8_t mask[4];
        RandomBytes(mask, sizeof mask);
        WebSocket_EncodeClose(m_outgoing, WebSocket_FaultCloseCode(fault), mask);
        m_failed = true;
    }

    // Handles the frames read so far, until the received queue is full; false when the connection
    // ends.
    bool HandleFrames()
    {
        while (MayRead()) {
            const WebSocketItem item = m_frames.Next();
            switch (item.kind) {
            case WebSocketItem::None:
                return true;
            case WebSocketItem::Message: {
                std::lock_guard lock(m_lock);
                m_received.push_back({PeerBytes(item.data, item.data + item.length), item.text});
                m_receivedBytes += item.length;
                break;
            }
            case WebSocketItem::Ping:
                // One pong waits at a time: a later ping's replaces it, as the protocol allows.
                m_pong.assign(item.data, item.data + item.length);
                m_pongWaiting = true;
                break;
            case WebSocketItem::Pong:
                break;
            case WebSocketItem::Close: {
                Log(LostConnectionLine());
                {
                    std::lock_guard lock(m_lock);
                    m_peerClosed = true;
                }
                QueueFrame(WEBSOCKET_CLOSE, item.data, item.length < 2 ? 0 : 2);
                return false;
            }
            case WebSocketItem::Fault:
                FailConnection(item.fault);
                return false;
            }
        }
        return true;
    }

    // Handles the frames kept, then reads a round of what the transport has while the received
    // queue takes more; false when the connection ends.
    bool ReadFrames()
    {
        if (!HandleFrames())
            return false;
        uint8_t chunk[16384];
        for (size_t round = 0; round < READ_PER_ROUND && MayRead(); round += sizeof chunk) {
            bool wantWrite = false;
            const long read = ReadSome(chunk, sizeof chunk, &wantWrite);
            if (read == TRANSPORT_WAIT)
                return true;
            if (read <= 0) {
                Log(LostConnectionLine());
                return false;
            }
            m_frames.Append(chunk, static_cast<size_t>(read));
            if (!HandleFrames())
                return false;
        }
        return true;
    }

    bool WriteFrames()
    {
        if (m_pongWaiting && m_outgoing.empty()) {
            QueueFrame(WEBSOCKET_PONG, m_pong.data(), m_pong.size());
            m_pongWaiting = false;
        }
        while (!m_outgoing.empty()) {
            bool wantWrite = false;
            const long sent = WriteSome(m_outgoing.data(), m_outgoing.size(), &wantWrite);
            if (sent == TRANSPORT_WAIT)
                return true;
            if (sent <= 0)
                return false;
            m_outgoing.erase(m_outgoing.begin(), m_outgoing.begin() + sent);
        }
        return true;
    }

    void Run()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeout);
        std::string error;
        if (!OpenTransport(deadline, &error) || !Upgrade(deadline, &error)) {
            Fail(m_stop.load() ? "the socket was destroyed" : error);
            return;
        }
        Log("Socket(" + std::to_string(m_index) + "): WebSocket connection established\n");
        Settle(WEBSOCKET_CONNECTED);
        bool open = HandleFrames();
        while (open && !m_stop.load()) {
            // Reading and writing take turns; while the received queue is full only the game's
            // taking (or something to write) wakes the thread.
            const bool reading = MayRead();
            const bool writing = !m_outgoing.empty() || m_pongWaiting;
            const short events = static_cast<short>((reading ? POLLIN : 0) | (writing ? POLLOUT : 0));
            pollfd watch[2] = {{events != 0 ? m_handle : -1, events, 0}, {m_wake, POLLIN, 0}};
            if (!(reading && m_tls && m_tls->HasBuffered()) && poll(watch, 2, -1) < 0 && errno != EINTR)
                break;
            TakeQueuedMessages();
            open = (!reading || ReadFrames()) && WriteFrames();
        }
        if (m_stop.load()) {
            uint8_t mask[4];
            RandomBytes(mask, sizeof mask);
            WebSocket_EncodeClose(m_outgoing, WEBSOCKET_CLOSE_NORMAL, mask);
        }
        // The closing frame, or what was queued before the end, goes out if the peer takes it at once.
        WriteFrames();
        // A failed connection ends its TCP side too, after what was written.
        if (m_failed)
            shutdown(m_handle, SHUT_WR);
        std::lock_guard lock(m_lock);
        m_closed = true;
    }

    const int m_index;
    const WebSocketURL m_url;
    const std::string m_protocol;
    const int m_timeout;
    const NetworkLimits m_limits;
    const int m_wake;
    std::atomic<bool> m_stop{false};
    // The thread's own: the handle, the TLS session, the frame reader and the bytes to write.
    int m_handle = -1;
    std::unique_ptr<TlsSession> m_tls;
    WebSocketFrameReader m_frames{WebSocketSender::Server};
    std::vector<uint8_t> m_outgoing;
    std::vector<uint8_t> m_pong;  // the payload of the last ping, while m_pongWaiting
    bool m_pongWaiting = false;
    bool m_failed = false;  // the server broke the protocol
    // Shared with the main thread, under m_lock.
    std::mutex m_lock;
    std::condition_variable m_changed;
    WebSocketConnection m_state = WEBSOCKET_CONNECTING;
    bool m_peerClosed = false;
    bool m_closed = false;
    std::deque<QueuedMessage> m_sendQueue;
    size_t m_queuedBytes = 0;
    std::deque<QueuedMessage> m_received;
    size_t m_receivedBytes = 0;
    bool m_readingPaused = false;
    std::vector<std::string> m_lines;
};

// What the socket owns: its destruction stops the client without waiting for the thread.
class WebSocketClientHandle final : public WebSocketClient {
public:
    explicit WebSocketClientHandle(std::shared_ptr<ThreadWebSocketClient> client) : m_client(std::move(client)) { }
    ~WebSocketClientHandle() override { m_client->Stop(); }
    WebSocketClientHandle(const WebSocketClientHandle&) = delete;
    WebSocketClientHandle& operator=(const WebSocketClientHandle&) = delete;

    WebSocketConnection PollConnection() override { return m_client->PollConnection(); }
    WebSocketConnection WaitConnected(int milliseconds) override { return m_client->WaitConnected(milliseconds); }
    bool Send(const void* data, size_t length, bool text) override { return m_client->Send(data, length, text); }
    bool Receive(PeerBytes* message, bool* text) override { return m_client->Receive(message, text); }
    bool IsClosed() override { return m_client->IsClosed(); }

private:
    std::shared_ptr<ThreadWebSocketClient> m_client;
};

}  // namespace

std::unique_ptr<WebSocketClient> WebSocketClient_Create(
    int socketIndex, const WebSocketURL& url, const std::string& protocol, int timeoutMilliseconds)
{
    auto client = std::make_shared<ThreadWebSocketClient>(socketIndex, url, protocol, timeoutMilliseconds);
    client->Start();
    return std::make_unique<WebSocketClientHandle>(std::move(client));
}
