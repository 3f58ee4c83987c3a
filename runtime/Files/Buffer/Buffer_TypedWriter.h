#pragma once
// Typed writes into a buffer for records of many small fields (saved games): the same bytes as
// IBuffer::Write, taken straight into an unpadded growing buffer, through Write otherwise.

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "Files/Buffer/IBuffer.h"
#include "Files/Value/Value.h"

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

    // A record made only of 4-byte fields (u32, s32, f32) in stream order, as a struct with no
    // padding: one copy where fields are their bytes, else each field as a u32 of its bits, which
    // pads and wraps as any 4-byte field does. Records of many fields pay the buffer's bookkeeping
    // once instead of once a field.
    template <typename Record>
    void Words(const Record& record)
    {
        static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) % sizeof(uint32_t) == 0);
        if (TakesFieldsAsBytes()) {
            Bytes(&record, sizeof record);
            return;
        }
        uint32_t words[sizeof(Record) / sizeof(uint32_t)];
        std::memcpy(words, &record, sizeof record);
        for (uint32_t word : words)
            U32(word);
    }

    // True when a typed field is stored as its bytes alone: no padding, no wrapping.
    bool TakesFieldsAsBytes() const { return buffer->alignment == 1 && buffer->kind == buffer_grow; }
    // Fields already in their stored form, only where TakesFieldsAsBytes: into the room the buffer
    // already has when it fits (records of many fields are written into a buffer that keeps its
    // size); WriteBytes grows it otherwise.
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

private:
    template <typename T>
    void Fixed(int type, T value)
    {
        if (TakesFieldsAsBytes())
            Bytes(&value, sizeof value);
        else
            buffer->Write(type, RValue(static_cast<double>(value)));
    }
};
