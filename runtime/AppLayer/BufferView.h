#pragma once
// krl::BufferBytes: a buffer's bytes as an array of u8 with checked indices, for loops over document
// data (CHR pages, nametables, palettes) that would otherwise call buffer_peek and buffer_poke once
// per byte through the registry.
//
//     krl::BufferBytes chr = krl::bytes(page);
//     chr[i] = chr[i] ^ 0xFF;
//
// The view finds its buffer once, in the buffer table, and reads the buffer's data pointer and size
// at every access, so it stays right when the buffer is resized. It does not keep the buffer alive:
// take it again after anything that may delete the buffer. Indices run from 0 to Size() - 1 for every
// buffer kind (a wrap buffer does not wrap here); any other index reports a runtime error, then reads
// 0 and writes nothing. A write raises the buffer's used size past the byte, as buffer_poke does, so
// buffer_save and the digests see it.
//
// Span(offset, count) checks a whole run of bytes once and hands it out as a plain span, for loops so
// tight that a check per byte would cost more than their work (a sum, a copy). The span is valid
// until the buffer is resized or deleted; a writable span raises the used size over the whole run.

#include <cstdint>
#include <span>

#include "AppLayer/Value.h"
#include "Files/Buffer/IBuffer.h"

namespace krl {

class BufferBytes {
public:
    // One byte as a place: reading gives its value, assigning stores into the buffer.
    class Byte {
    public:
        operator uint8_t() const { return m_view->Get(m_index); }
        Byte& operator=(uint8_t value)
        {
            m_view->Set(m_index, value);
            return *this;
        }
        // Copies the value, not the place: chr[a] = chr[b].
        Byte& operator=(const Byte& other) { return *this = static_cast<uint8_t>(other); }

    private:
        friend class BufferBytes;
        Byte(BufferBytes* view, int index) : m_view(view), m_index(index) { }
        Byte(const Byte&) = default;

        BufferBytes* m_view;
        int m_index;
    };

    // A missing buffer reports "Illegal Buffer Index %d" and gives a view of no bytes.
    explicit BufferBytes(int id);

    int Id() const { return m_id; }
    int Size() const { return m_buffer->size; }

    uint8_t operator[](int index) const { return Get(index); }
    Byte operator[](int index) { return Byte(this, index); }

    uint8_t Get(int index) const
    {
        if (!Contains(index))
            return ReportOutside(index);
        return m_buffer->data[index];
    }

    void Set(int index, uint8_t value)
    {
        if (!Contains(index)) {
            ReportOutside(index);
            return;
        }
        m_buffer->data[index] = value;
        if (index >= m_buffer->usedSize)
            m_buffer->MarkUsed(index + 1);
    }

    // A run outside the buffer (or of a negative count) reports and is empty.
    std::span<uint8_t> Span(int offset, int count);
    std::span<const uint8_t> Span(int offset, int count) const;

private:
    bool Contains(int index) const { return static_cast<uint32_t>(index) < static_cast<uint32_t>(m_buffer->size); }
    // Reports the index and answers 0.
    uint8_t ReportOutside(int index) const;
    // The run's first byte, or null after a report.
    uint8_t* RunStart(int offset, int count) const;

    IBuffer* m_buffer;
    int m_id;
};

inline BufferBytes bytes(int id) { return BufferBytes(id); }
// A buffer id as scripts hold it: a number, converted as the buffer built-ins convert their ids.
inline BufferBytes bytes(const Value& id) { return BufferBytes(id.Int()); }

}  // namespace krl
