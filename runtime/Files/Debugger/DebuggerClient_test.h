#pragma once
// A debugger client for the tests, speaking the link's protocol as an IDE does: the login handshake,
// requests {0xBE11C0DE, 44, total length, command, payload} and replies {0xBE11C0DE, length, command,
// payload}. Its socket is its own; it may run on a thread of its own while the main thread is held at
// a breakpoint. Every wait has an overall limit and ends early on the event it waits for.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Files/Debugger/Debugger_Wire.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/Networking/wzSocket.h"

namespace debugger_test {

// Ends a wait that would never end; a loaded machine meets it.
constexpr auto WAIT_LIMIT = std::chrono::minutes(1);

struct Reply {
    uint32_t command = 0;
    std::vector<uint8_t> payload;  // after the 12-byte header

    DebugRequest Reader() const { return DebugRequest(payload.data(), payload.size()); }
};

// A text of a reply: its size with the terminating NUL, then its bytes.
inline std::string ReadText(DebugRequest& in)
{
    const uint32_t count = in.U32();
    const uint8_t* bytes = in.Bytes(count);
    return bytes != nullptr && count > 0 ? std::string(reinterpret_cast<const char*>(bytes), count - 1) : "";
}

class DebuggerClient {
public:
    ~DebuggerClient()
    {
        if (m_handle >= 0)
            close(m_handle);
    }

    // Connects; pump (the main thread's serving of the link) runs between tries.
    bool Connect(int port, const std::function<void()>& pump)
    {
        m_handle = socket(AF_INET, SOCK_STREAM, 0);
        // Each request goes out at once, as an IDE's do.
        const int on = 1;
        setsockopt(m_handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        std::vector<uint8_t> greeting;
        if (!ReadExactly(HANDSHAKE_GREETING_SIZE, &greeting, pump)
            || std::memcmp(greeting.data(), HANDSHAKE_GREETING, HANDSHAKE_GREETING_SIZE) != 0)
            return false;
        uint32_t login[4] = {HANDSHAKE_CLIENT_WORD_1, HANDSHAKE_CLIENT_WORD_2, 16, 0};
        Write(login, sizeof login);
        std::vector<uint8_t> answer;
        return ReadExactly(HANDSHAKE_ANSWER_SIZE, &answer, pump) && Packet_ReadWord(answer.data()) == HANDSHAKE_SERVER_WORD_1;
    }

    void Send(uint32_t command, const DebugReply& payload = DebugReply())
    {
        DebugReply packet;
        packet.U32(DEBUGGER_PACKET_MAGIC);
        packet.U32(DEBUGGER_PACKET_MARK);
        packet.U32(static_cast<uint32_t>(16 + payload.Size()));
        packet.U32(command);
        packet.Bytes(payload.Data().data(), payload.Size());
        Write(packet.Data().data(), packet.Size());
    }

    void SendRaw(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }

    // The next reply; none when it does not come within the limit.
    std::optional<Reply> Receive(const std::function<void()>& pump)
    {
        std::vector<uint8_t> header;
        if (!ReadExactly(8, &header, pump))
            return std::nullopt;
        const uint32_t length = Packet_ReadWord(header.data() + 4);
        std::vector<uint8_t> rest;
        if (length < 8 || !ReadExactly(length - 8, &rest, pump))
            return std::nullopt;
        Reply reply;
        if (rest.size() >= 4) {
            reply.command = Packet_ReadWord(rest.data());
            reply.payload.assign(rest.begin() + 4, rest.end());
        }
        return reply;
    }

    std::optional<Reply> Exchange(uint32_t command, const DebugReply& payload, const std::function<void()>& pump)
    {
        Send(command, payload);
        return Receive(pump);
    }

    // True when nothing arrives while the link is served a few times.
    bool Silent(const std::function<void()>& pump)
    {
        for (int i = 0; i < 5; ++i) {
            pump();
            pollfd watch{m_handle, POLLIN, 0};
            if (poll(&watch, 1, 10) > 0)
                return false;
        }
        return true;
    }

    bool Closed(const std::function<void()>& pump)
    {
        const auto deadline = std::chrono::steady_clock::now() + WAIT_LIMIT;
        while (std::chrono::steady_clock::now() < deadline) {
            pump();
            pollfd watch{m_handle, POLLIN, 0};
            if (poll(&watch, 1, 5) > 0) {
                uint8_t byte;
                if (recv(m_handle, &byte, 1, 0) <= 0)
                    return true;
            }
        }
        return false;
    }

private:
    void Write(const void* data, size_t length) { send(m_handle, data, length, MSG_NOSIGNAL); }

    bool ReadExactly(size_t count, std::vector<uint8_t>* out, const std::function<void()>& pump)
    {
        out->clear();
        const auto deadline = std::chrono::steady_clock::now() + WAIT_LIMIT;
        while (out->size() < count && std::chrono::steady_clock::now() < deadline) {
            if (pump)
                pump();
            pollfd watch{m_handle, POLLIN, 0};
            if (poll(&watch, 1, pump ? 1 : 20) <= 0)
                continue;
            uint8_t buffer[4096];
            const ssize_t got = recv(m_handle, buffer, std::min(sizeof buffer, count - out->size()), 0);
            if (got <= 0)
                return false;
            out->insert(out->end(), buffer, buffer + got);
        }
        return out->size() == count;
    }

    int m_handle = -1;
};

}  // namespace debugger_test
