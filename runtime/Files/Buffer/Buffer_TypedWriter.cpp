#include "Files/Buffer/Buffer_TypedWriter.h"

void BufferTypedWriter::Text(const std::string& text)
{
    if (buffer->alignment == 1 && buffer->kind == buffer_grow) {
        buffer->WriteBytes(text.c_str(), 1, static_cast<int>(text.size()) + 1);
        return;
    }
    RValue value;
    RValue::InitString(&value, text.c_str());
    buffer->Write(buffer_string, value);
}
