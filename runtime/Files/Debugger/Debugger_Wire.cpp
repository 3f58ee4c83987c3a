/*
 * Reads a request through one checked cursor and appends replies to an array; after a failed read
 * the cursor sits at the end and later reads fail too.
 */
#include "Files/Debugger/Debugger_Wire.h"

std::string DebugRequest::Text()
{
    const uint32_t count = U32();
    if (count > DEBUG_TEXT_LIMIT) {
        m_failed = true;
        m_position = m_length;
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(Bytes(count));
    if (bytes == nullptr)
        return {};
    return std::string(bytes, strnlen(bytes, count));
}

const uint8_t* DebugRequest::Bytes(size_t count)
{
    // Comparing with the remainder avoids a sum that a huge count could wrap.
    if (m_failed || count > m_length - m_position) {
        m_failed = true;
        m_position = m_length;
        return nullptr;
    }
    const uint8_t* at = m_data + m_position;
    m_position += count;
    return at;
}

void DebugReply::Bytes(const void* data, size_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void DebugReply::Text(const char* text)
{
    if (text == nullptr)
        text = "<null>";
    const size_t length = std::strlen(text);
    // The count covers the NUL: "abc" sends 4.
    U32(static_cast<uint32_t>(length + 1));
    Bytes(text, length + 1);
}
