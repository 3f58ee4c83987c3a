#include "AppLayer/BufferView.h"

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Value/Error.h"

namespace krl {

namespace {
// Stands in for a missing buffer: it has no bytes, so every access reports and nothing is stored.
IBuffer& NoBuffer()
{
    static IBuffer none;
    return none;
}
}  // namespace

BufferBytes::BufferBytes(int id) : m_generation(g_bufferGeneration), m_serial(Buffer_Serial(id)), m_id(id)
{
    IBuffer* buffer = Buffer_Get(id);
    Take(buffer != nullptr ? *buffer : NoBuffer());
    if (buffer == nullptr)
        Error_Raise("Illegal Buffer Index %d", id);
}

void BufferBytes::Take(IBuffer& buffer) const
{
    m_buffer = &buffer;
    m_data = buffer.data;
    m_size = buffer.size;
}

void BufferBytes::Refind() const
{
    // The pointer is not compared: a new buffer in the slot may have the deleted one's address, but
    // never its serial. A view of a missing id has no buffer to lose.
    if (m_serial == 0 || Buffer_Serial(m_id) == m_serial) {
        m_generation = g_bufferGeneration;
        Take(*m_buffer);
        return;
    }
    // Lost: the view keeps its old generation, so every later access comes here and reports again.
    Take(NoBuffer());
    Error_Raise("Illegal Buffer Index %d", m_id);
}

uint8_t BufferBytes::GetChecked(int index) const
{
    Revalidate();
    if (!Contains(index))
        return ReportOutside(index);
    return m_data[index];
}

void BufferBytes::SetChecked(int index, uint8_t value)
{
    Revalidate();
    if (!Contains(index)) {
        ReportOutside(index);
        return;
    }
    m_data[index] = value;
    m_buffer->MarkUsed(index + 1);
}

bool BufferBytes::Lost() const { return !detail::NoBufferChangedSince(m_generation); }

std::span<uint8_t> BufferBytes::Span(int offset, int count)
{
    Revalidate();
    uint8_t* start = RunStart(offset, count);
    if (start == nullptr)
        return {};
    m_buffer->MarkUsed(offset + count);
    return {start, static_cast<size_t>(count)};
}

std::span<const uint8_t> BufferBytes::Span(int offset, int count) const
{
    Revalidate();
    const uint8_t* start = RunStart(offset, count);
    return start != nullptr ? std::span<const uint8_t>(start, static_cast<size_t>(count)) : std::span<const uint8_t>();
}

uint8_t* BufferBytes::RunStart(int offset, int count) const
{
    if (offset < 0 || count < 0 || offset > m_size - count) {
        if (!Lost())
            Error_Raise("%d bytes from byte %d are outside buffer %d of %d bytes", count, offset, m_id, m_size);
        return nullptr;
    }
    return m_data + offset;
}

uint8_t BufferBytes::ReportOutside(int index) const
{
    // A lost view reported its missing buffer already.
    if (!Lost())
        Error_Raise("byte %d is outside buffer %d of %d bytes", index, m_id, m_size);
    return 0;
}

}  // namespace krl
