/*
 * Copies bytes through a circular array in up to two pieces, one up to the end of the storage and
 * one from its start, after which Read moves m_read and Write moves m_write, both modulo the size.
 */
#include "Files/Sound/RingBuffer.h"

#include <algorithm>
#include <cstring>

// The size is raised to at least 1 because the indices are taken modulo it; a ring of size 1 holds
// nothing.
RingBuffer::RingBuffer(int64_t size)
    : m_data(std::make_unique<uint8_t[]>(static_cast<size_t>(std::max<int64_t>(size, 1)))),
      m_size(std::max<int64_t>(size, 1))
{
}

int64_t RingBuffer::Available()
{
    ScopedLock<Mutex> hold(m_lock);
    return (m_size + m_write - m_read) % m_size;
}

int64_t RingBuffer::Read(void* destination, int64_t bytes)
{
    const int64_t count = std::min(Available(), std::max<int64_t>(bytes, 0));
    ScopedLock<Mutex> hold(m_lock);
    const int64_t first = std::min(count, m_size - m_read);
    auto* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, m_data.get() + m_read, static_cast<size_t>(first));
    std::memcpy(out + first, m_data.get(), static_cast<size_t>(count - first));
    m_read = (m_read + count) % m_size;
    return count;
}

int64_t RingBuffer::Write(const void* source, int64_t bytes)
{
    int64_t count;
    {
        ScopedLock<Mutex> hold(m_lock);
        // With size 10, read index 2 and write index 8, 6 bytes are stored and (10 + 2 - 8 - 1) %
        // 10 = 3 still fit.
        count = std::min((m_size + m_read - m_write - 1) % m_size, std::max<int64_t>(bytes, 0));
    }
    if (count <= 0)
        return 0;
    ScopedLock<Mutex> hold(m_lock);
    const int64_t first = std::min(count, m_size - m_write);
    const auto* in = static_cast<const uint8_t*>(source);
    std::memcpy(m_data.get() + m_write, in, static_cast<size_t>(first));
    std::memcpy(m_data.get(), in + first, static_cast<size_t>(count - first));
    m_write = (m_write + count) % m_size;
    return count;
}
