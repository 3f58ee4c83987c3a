#pragma once
// Typed writes into a buffer for records of many small fields (saved games): the same bytes as
// IBuffer::Write, taken straight into an unpadded growing buffer, through Write otherwise.

#include <cstdint>
#include <cstring>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Value.h"

struct BufferTypedWriter {
    IBuffer* buffer;

    void U8(uint8_t value) { Fixed(buffer_u8, value); }
    void S16(int16_t value) { Fixed(buffer_s16, value); }
    void S32(int32_t value) { Fixed(buffer_s32, value); }
    void U32(uint32_t value) { Fixed(buffer_u32, value); }
    void F32(float value) { Fixed(buffer_f32, value); }
    void F64(double value) { Fixed(buffer_f64, value); }
    // Exact on every buffer: a real would not hold all 64 bits.
    void U64(uint64_t value);
    void Bool(bool value) { S32(value ? 1 : 0); }
    // The text and its terminating NUL (buffer_string).
    void Text(const std::string& text) { Text(text.c_str()); }
    void Text(const char* text);

private:
    template <typename T>
    void Fixed(int type, T value)
    {
        if (buffer->alignment == 1 && buffer->kind == buffer_grow)
            Bytes(&value, sizeof value);
        else
            buffer->Write(type, RValue(static_cast<double>(value)));
    }
    // Into the room the buffer already has when it fits (records of many fields are written into a
    // buffer that keeps its size); WriteBytes grows it otherwise.
    void Bytes(const void* bytes, size_t count)
    {
        if (buffer->position >= 0 && static_cast<int64_t>(buffer->size) - buffer->position >= static_cast<int64_t>(count)) {
            std::memcpy(buffer->data + buffer->position, bytes, count);
            buffer->position += static_cast<int32_t>(count);
            if (buffer->usedSize < buffer->position)
                buffer->usedSize = buffer->position;
            return;
        }
        buffer->WriteBytes(bytes, 1, static_cast<int>(count));
    }
};
