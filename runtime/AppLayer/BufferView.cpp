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

BufferBytes::BufferBytes(int id) : m_buffer(Buffer_Get(id)), m_id(id)
{
    if (m_buffer != nullptr)
        return;
    m_buffer = &NoBuffer();
    Error_Raise("Illegal Buffer Index %d", id);
}

std::span<uint8_t> BufferBytes::Span(int offset, int count)
{
    uint8_t* start = RunStart(offset, count);
    if (start == nullptr)
        return {};
    m_buffer->MarkUsed(offset + count);
    return {start, static_cast<size_t>(count)};
}

std::span<const uint8_t> BufferBytes::Span(int offset, int count) const
{
    const uint8_t* start = RunStart(offset, count);
    return start != nullptr ? std::span<const uint8_t>(start, static_cast<size_t>(count)) : std::span<const uint8_t>();
}

uint8_t* BufferBytes::RunStart(int offset, int count) const
{
    if (offset < 0 || count < 0 || offset > m_buffer->size - count) {
        Error_Raise("%d bytes from byte %d are outside buffer %d of %d bytes", count, offset, m_id, m_buffer->size);
        return nullptr;
    }
    return m_buffer->data + offset;
}

uint8_t BufferBytes::ReportOutside(int index) const
{
    Error_Raise("byte %d is outside buffer %d of %d bytes", index, m_id, m_buffer->size);
    return 0;
}

}  // namespace krl
