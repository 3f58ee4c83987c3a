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

uint8_t BufferBytes::ReportOutside(int index) const
{
    Error_Raise("byte %d is outside buffer %d of %d bytes", index, m_id, m_buffer->size);
    return 0;
}

}  // namespace krl
