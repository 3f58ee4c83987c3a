#pragma once
// A locked byte ring from one writer thread to one reader thread. Empty when the indices are equal, so
// it holds at most size - 1 bytes; a write that does not fit is cut to what fits. Each side computes its
// amount under the lock and copies under it again: the other side can only make that amount larger.

#include <cstdint>
#include <memory>

#include "Host/Mutex.h"

class RingBuffer {
public:
    explicit RingBuffer(int64_t size);
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    int64_t Available();
    int64_t Read(void* destination, int64_t bytes);
    int64_t Write(const void* source, int64_t bytes);

private:
    Mutex m_lock{"WZRingBufferMutex"};
    std::unique_ptr<uint8_t[]> m_data;
    int64_t m_size;
    int64_t m_read = 0;
    int64_t m_write = 0;
};
