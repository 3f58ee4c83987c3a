#pragma once
// Hostile peers of the tests' own on 127.0.0.1, written with plain sockets: raw clients of the
// runtime's servers, a WebSocket server on a thread of its own that runs a script against the
// runtime's client, the frames they write and read (without the runtime's frame reader), the bytes
// the process's heap holds and the CPU time a pass costs.

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Files/Networking/Network_PeerBytes.h"
#include "Files/Networking/WebSocket_Handshake.h"

// ---- Sockets ----

inline sockaddr_in LoopbackAddress(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// A connected, non-blocking TCP socket, or -1 with errno as the socket or the connect left it. The
// connect does not block: a signal (a fuzzer's timer ticks each second) would cut a blocking one
// short with EINTR while its handshake goes on, so the wait is a poll, taken up again after a signal,
// for a minute at most.
inline int Peer_Connect(int port)
{
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return -1;
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL, 0) | O_NONBLOCK);
    const sockaddr_in address = LoopbackAddress(port);
    int error = connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        pollfd watch{handle, POLLOUT, 0};
        int ready = 0;
        while (std::chrono::steady_clock::now() < limit) {
            ready = poll(&watch, 1, 1000);
            if (ready > 0 || (ready < 0 && errno != EINTR))
                break;
        }
        socklen_t length = sizeof error;
        if (ready == 0)
            error = ETIMEDOUT;
        else if (ready < 0 || getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
    }
    if (error != 0) {
        close(handle);
        errno = error;
        return -1;
    }
    return handle;
}

// Sends all the bytes, waiting up to a second for room.
inline bool Peer_Send(int handle, const std::string& bytes)
{
    size_t sent = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (sent < bytes.size() && std::chrono::steady_clock::now() < limit) {
        const ssize_t written = send(handle, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) {
            sent += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd watch{handle, POLLOUT, 0};
        poll(&watch, 1, 10);
    }
    return sent == bytes.size();
}

// What has arrived so far, without waiting; *ended is set once the peer closed or reset.
inline std::string Peer_Take(int handle, bool* ended = nullptr)
{
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t read = recv(handle, chunk, sizeof chunk, MSG_DONTWAIT);
        if (read > 0) {
            bytes.append(chunk, static_cast<size_t>(read));
            continue;
        }
        if (ended != nullptr && (read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)))
            *ended = true;
        return bytes;
    }
}

// ---- Frames ----

// One frame with the first byte as given (FIN, reserved bits, opcode), masked as a client's are
// when masked.
inline std::string Peer_Frame(uint8_t firstByte, const std::string& payload, bool masked)
{
    std::string frame(1, static_cast<char>(firstByte));
    const uint8_t maskBit = masked ? 0x80 : 0;
    if (payload.size() <= 125) {
        frame += static_cast<char>(maskBit | payload.size());
    } else if (payload.size() <= 0xFFFF) {
        frame += static_cast<char>(maskBit | 126);
        frame += static_cast<char>(payload.size() >> 8);
        frame += static_cast<char>(payload.size());
    } else {
        frame += static_cast<char>(maskBit | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += static_cast<char>(static_cast<uint64_t>(payload.size()) >> shift);
    }
    const char key[4] = {0x5A, 0x13, 0x77, 0x2C};
    if (masked)
        frame.append(key, 4);
    for (size_t i = 0; i < payload.size(); ++i)
        frame += static_cast<char>(payload[i] ^ (masked ? key[i % 4] : 0));
    return frame;
}

struct PeerFrame {
    int opcode;
    std::string payload;
};

// Takes the whole frames at the start of the bytes (masked or not), leaving an incomplete one.
inline std::vector<PeerFrame> Peer_ReadFrames(std::string* bytes)
{
    std::vector<PeerFrame> frames;
    size_t at = 0;
    for (;;) {
        const auto byte = [&](size_t i) { return static_cast<uint8_t>((*bytes)[at + i]); };
        if (bytes->size() - at < 2)
            break;
        uint64_t length = byte(1) & 0x7F;
        size_t header = 2;
        if (length >= 126) {
            header = length == 126 ? 4 : 10;
            if (bytes->size() - at < header)
                break;
            length = 0;
            for (size_t i = 2; i < header; ++i)
                length = length << 8 | byte(i);
        }
        const bool masked = (byte(1) & 0x80) != 0;
        const size_t keyAt = header;
        header += masked ? 4 : 0;
        if (bytes->size() - at < header + length)
            break;
        std::string payload = bytes->substr(at + header, length);
        for (size_t i = 0; masked && i < payload.size(); ++i)
            payload[i] = static_cast<char>(payload[i] ^ (*bytes)[at + keyAt + i % 4]);
        frames.push_back({byte(0) & 0x0F, payload});
        at += header + length;
    }
    bytes->erase(0, at);
    return frames;
}

// The status code of the first close frame among the frames, or -1.
inline int Peer_CloseCode(const std::vector<PeerFrame>& frames)
{
    for (const PeerFrame& frame : frames) {
        if (frame.opcode == 8)
            return frame.payload.size() >= 2 ? static_cast<uint8_t>(frame.payload[0]) << 8 | static_cast<uint8_t>(frame.payload[1]) : -1;
    }
    return -1;
}

constexpr const char* PEER_UPGRADE_REQUEST = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                             "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                             "Sec-WebSocket-Version: 13\r\n\r\n";

// ---- Memory ----

#ifndef __has_feature
#define __has_feature(feature) 0
#endif
#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
// ThreadSanitizer tracks every byte copied (a pass that copies 16 MiB takes it seconds): times and
// rates measured under it say nothing of the code.
constexpr bool PEER_UNDER_THREAD_SANITIZER = true;
#else
constexpr bool PEER_UNDER_THREAD_SANITIZER = false;
#endif
// The address sanitizer checks every copy and poisons the freed pools, and the collector's stress build
// collects at every new object: pass costs there are measured against bounds this many times longer.
#if defined(VORNALT_GC_STRESS)
constexpr double PEER_PASS_TIME_SCALE = 10;
#elif defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
constexpr double PEER_PASS_TIME_SCALE = 4;
#else
constexpr double PEER_PASS_TIME_SCALE = 1;
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || __has_feature(address_sanitizer) \
    || __has_feature(thread_sanitizer)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// A sanitizer's heap: what it has handed out and not had back (its quarantine not counted), with
// the peers' buffers mapped apart from it.
inline size_t Peer_HeapBytes() { return __sanitizer_get_current_allocated_bytes() + PeerBytes_Mapped(); }
#else
// The C library's heap: the bytes in use in its arenas and in blocks mapped for themselves, with
// the peers' buffers mapped apart from it.
inline size_t Peer_HeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd + PeerBytes_Mapped();
}
#endif

// ---- Time ----

// The CPU time the calling thread has spent in its own code, in seconds: what a pass costs in its own
// work, which a loaded machine does not stretch as it stretches the pass's wall-clock time. The
// kernel's time is left out: the page faults of fresh blocks take it, and a machine short of memory
// makes them slow.
inline double Peer_ThreadSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
}

// ---- A WebSocket server ----

// Accepts one client on a port of the system's choice, answers its upgrade request, then runs the
// script with the connection until the script returns or the server is destroyed (stop is set).
class HostileWebSocketServer {
public:
    using Script = std::function<void(int connection, const std::atomic<bool>& stop)>;

    explicit HostileWebSocketServer(Script script) : m_listener(socket(AF_INET, SOCK_STREAM, 0))
    {
        const sockaddr_in any = LoopbackAddress(0);
        bind(m_listener, reinterpret_cast<const sockaddr*>(&any), sizeof any);
        listen(m_listener, 1);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length);
        m_port = ntohs(bound.sin_port);
        m_thread = std::thread([this, script = std::move(script)] { Run(script); });
    }

    ~HostileWebSocketServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }

    HostileWebSocketServer(const HostileWebSocketServer&) = delete;
    HostileWebSocketServer& operator=(const HostileWebSocketServer&) = delete;

    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    void Run(const Script& script)
    {
        pollfd watch{m_listener, POLLIN, 0};
        while (!m_stop && poll(&watch, 1, 10) <= 0) { }
        if (m_stop)
            return;
        const int connection = accept(m_listener, nullptr, nullptr);
        fcntl(connection, F_SETFL, fcntl(connection, F_GETFL, 0) | O_NONBLOCK);
        std::string request;
        size_t block = 0;
        while (!m_stop && block == 0) {
            pollfd readable{connection, POLLIN, 0};
            poll(&readable, 1, 10);
            request += Peer_Take(connection);
            block = WebSocket_HeaderBlockLength(request.data(), request.size());
        }
        const WebSocketUpgradeRequest upgrade = WebSocket_ReadUpgradeRequest(request.data(), block);
        if (!m_stop && upgrade.accepted && Peer_Send(connection, WebSocket_UpgradeAnswer(upgrade.key)))
            script(connection, m_stop);
        close(connection);
    }

    const int m_listener;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
