#pragma once
// krl::BufferBytes: a buffer's bytes as an array of u8 with checked indices, for reaching document
// data (CHR pages, nametables, palettes) without a buffer_peek or buffer_poke call through the
// registry per byte.
//
//     krl::BufferBytes chr = krl::bytes(page);
//     chr[i] = chr[i] ^ 0xFF;
//
// The view finds its buffer once, in the buffer table, and keeps the buffer's data pointer and size.
// It does not keep the buffer alive, but every access first checks that no buffer was freed or
// resized since the view last looked (one compare); when one was, the view looks for its buffer
// again, so it follows a resize and notices when its buffer is gone. Once its buffer is deleted,
// even when a new buffer has taken the id since, every access reports "Illegal Buffer Index %d",
// reads 0 and writes nothing; Size() is 0 and spans are empty.
//
// Indices run from 0 to Size() - 1 for every buffer kind (a wrap buffer does not wrap here); any
// other index reports a runtime error, then reads 0 and writes nothing. A write raises the buffer's
// used size past the byte, as buffer_poke does, so buffer_save and the digests see it.
//
// Loops: each per-byte access makes its checks again, and the compiler cannot take them out of the
// loop (a byte written might, as far as it knows, be the view itself). A loop over a run of bytes
// takes Span(offset, count) instead: the run is checked once and handed out as a plain span, which
// costs what a raw array costs. The span is valid until the buffer is resized or deleted, so it is
// taken again after anything that may do either; a writable span raises the used size over the
// whole run. Per-byte access is for scattered bytes and for a few bytes at a time.

#include <cstdint>
#include <span>

#include "AppLayer/Value.h"
#include "AppLayer/detail/BufferViewRuntime.h"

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
    int Size() const
    {
        Revalidate();
        return m_size;
    }

    uint8_t operator[](int index) const { return Get(index); }
    Byte operator[](int index) { return Byte(this, index); }

    uint8_t Get(int index) const
    {
        if (Reaches(index)) [[likely]]
            return m_data[index];
        return GetChecked(index);
    }

    void Set(int index, uint8_t value)
    {
        if (Reaches(index)) [[likely]] {
            m_data[index] = value;
            detail::MarkByteWritten(*m_buffer, index);
            return;
        }
        SetChecked(index, value);
    }

    // A run outside the buffer (or of a negative count) reports and is empty.
    std::span<uint8_t> Span(int offset, int count);
    std::span<const uint8_t> Span(int offset, int count) const;

private:
    // The whole test of an access that needs nothing else: no buffer was freed or resized since the
    // view last looked, and the index is inside its buffer. Any other access is one call, so the
    // loop around it keeps the least code.
    bool Reaches(int index) const { return detail::NoBufferChangedSince(m_generation) && Contains(index); }
    // The accesses that fail that test: they look for the buffer again, then report or go ahead.
    uint8_t GetChecked(int index) const;
    void SetChecked(int index, uint8_t value);
    // Brings the view up to date when a buffer was freed or resized since the view last looked.
    void Revalidate() const
    {
        if (!detail::NoBufferChangedSince(m_generation)) [[unlikely]]
            Refind();
    }
    // Takes the buffer's bytes again if it still holds the id; else reports it missing and takes the
    // stand-in of no bytes.
    void Refind() const;
    // Points the view at the buffer and its bytes as they are now.
    void Take(IBuffer& buffer) const;
    // True once the view's buffer was deleted: the access reported that already.
    bool Lost() const;
    bool Contains(int index) const { return static_cast<uint32_t>(index) < static_cast<uint32_t>(m_size); }
    // Reports the index and answers 0.
    uint8_t ReportOutside(int index) const;
    // The run's first byte, or null after a report.
    uint8_t* RunStart(int offset, int count) const;

    // The buffer the view was made of, or the stand-in of no bytes once it is missing, with its bytes
    // and size as of the generation below.
    mutable IBuffer* m_buffer;
    mutable uint8_t* m_data;
    mutable int m_size;
    // The buffers' generation when the view last looked at its buffer; a lost view keeps it.
    mutable uint64_t m_generation;
    // The buffer's serial in the table, which no later buffer has; 0 for a view of a missing id.
    uint64_t m_serial;
    int m_id;
};

inline BufferBytes bytes(int id) { return BufferBytes(id); }
// A buffer id as scripts hold it: a number, converted as the buffer built-ins convert their ids.
inline BufferBytes bytes(const Value& id) { return BufferBytes(id.Int()); }

}  // namespace krl
