/*
 * Writes texts and 64-bit fields as plain bytes where the buffer allows it, and through
 * IBuffer::Write otherwise.
 */
#include "Files/Buffer/Buffer_TypedWriter.h"

#include <cstring>

void BufferTypedWriter::Text(const char* text)
{
    if (TakesFieldsAsBytes()) {
        // The added 1 takes the terminating 0 along, as buffer_string does.
        Bytes(text, std::strlen(text) + 1);
        return;
    }
    RValue value;
    RValue::InitString(&value, text);
    buffer->Write(buffer_string, value);
}

void BufferTypedWriter::U64(uint64_t value)
{
    if (TakesFieldsAsBytes()) {
        Bytes(&value, sizeof value);
        return;
    }
    RValue typed;
    typed = static_cast<int64_t>(value);
    buffer->Write(buffer_u64, typed);
}
