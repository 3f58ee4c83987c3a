#include "AppLayer/BufferView.h"

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Error.h"

namespace krl {

namespace {
// Stands in for a missing buffer: it has no bytes, so every access reports and nothing is stored.
IBuffer& NoBuffer()
{
    static IBuffer none;
    return none;
}
}  // namespace

BufferBytes::BufferBytes(int id)
    : m_buffer(Buffer_Get(id)), m_generation(g_bufferGeneration), m_serial(Buffer_Serial(id)), m_id(id)
{
    if (m_buffer != nullptr)
        return;
    m_buffer = &NoBuffer();
    Error_Raise("Illegal Buffer Index %d", id);
}

IBuffer& BufferBytes::Refind() const
{
    // The pointer is not compared: a new buffer in the slot may have the deleted one's address, but
    // never its serial. A view of a missing id has no buffer to lose.
    if (m_serial == 0 || Buffer_Serial(m_id) == m_serial) {
        m_generation = g_bufferGeneration;
        return *m_buffer;
    }
    m_buffer = &NoBuffer();
    Error_Raise("Illegal Buffer Index %d", m_id);
    return *m_buffer;
}

uint8_t BufferBytes::GetChecked(int index) const
{
    const IBuffer& buffer = Current();
    if (!Contains(buffer, index))
        return ReportOutside(index);
    return buffer.data[index];
}

void BufferBytes::SetChecked(int index, uint8_t value)
{
    IBuffer& buffer = Current();
    if (!Contains(buffer, index)) {
        ReportOutside(index);
        return;
    }
    buffer.data[index] = value;
    buffer.MarkUsed(index + 1);
}

bool BufferBytes::Lost() const { return !detail::NoBufferFreedSince(m_generation); }

std::span<uint8_t> BufferBytes::Span(int offset, int count)
{
    IBuffer& buffer = Current();
    uint8_t* start = RunStart(buffer, offset, count);
    if (start == nullptr)
        return {};
    buffer.MarkUsed(offset + count);
    return {start, static_cast<size_t>(count)};
}

std::span<const uint8_t> BufferBytes::Span(int offset, int count) const
{
    const uint8_t* start = RunStart(Current(), offset, count);
    return start != nullptr ? std::span<const uint8_t>(start, static_cast<size_t>(count)) : std::span<const uint8_t>();
}

uint8_t* BufferBytes::RunStart(const IBuffer& buffer, int offset, int count) const
{
    if (offset < 0 || count < 0 || offset > buffer.size - count) {
        if (!Lost())
            Error_Raise("%d bytes from byte %d are outside buffer %d of %d bytes", count, offset, m_id, buffer.size);
        return nullptr;
    }
    return buffer.data + offset;
}

uint8_t BufferBytes::ReportOutside(int index) const
{
    // A lost view reported its missing buffer already.
    if (!Lost())
        Error_Raise("byte %d is outside buffer %d of %d bytes", index, m_id, m_buffer->size);
    return 0;
}

}  // namespace krl
