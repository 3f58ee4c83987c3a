#pragma once
// The bytes a socket's peer has not taken yet, oldest first. Taking bytes off the front only moves
// a read position, so a partial send costs nothing for the bytes behind it; the taken bytes' room
// is won back when the queue empties, or when they are at least as many as the waiting ones (a
// move of at most as many bytes as were sent since the last one).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class NetworkSendQueue {
public:
    size_t size() const { return m_bytes.size() - m_front; }
    bool empty() const { return m_front == m_bytes.size(); }
    // The waiting bytes, oldest first (size() of them).
    const uint8_t* data() const { return m_bytes.data() + m_front; }

    void Append(const uint8_t* bytes, size_t length)
    {
        if (m_front > 0 && m_front >= size()) {
            const size_t waiting = size();
            std::memmove(m_bytes.data(), data(), waiting);
            m_bytes.resize(waiting);
            m_front = 0;
        }
        m_bytes.insert(m_bytes.end(), bytes, bytes + length);
    }

    // The first `length` waiting bytes have gone to the peer.
    void Consume(size_t length)
    {
        m_front += length;
        if (empty())
            clear();
    }

    void clear()
    {
        m_bytes.clear();
        m_front = 0;
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_front = 0;
};
