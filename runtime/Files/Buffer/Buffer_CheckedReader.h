#pragma once
// Typed reads from a buffer that stop at the first one the buffer cannot satisfy: every later read
// answers 0 (or the empty text) and ok stays false, so a reader of a long record checks once at the
// end. Counts read from the buffer are checked against the bytes left before anything is sized by them.

#include <cstdint>
#include <cstring>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/Value/Value.h"

struct BufferCheckedReader {
    IBuffer* buffer;
    bool ok = true;

    uint8_t U8() { return Fixed<uint8_t>(buffer_u8); }
    int16_t S16() { return Fixed<int16_t>(buffer_s16); }
    int32_t S32() { return Fixed<int32_t>(buffer_s32); }
    uint32_t U32() { return Fixed<uint32_t>(buffer_u32); }
    float F32() { return Fixed<float>(buffer_f32); }
    double F64() { return Fixed<double>(buffer_f64); }
    // Exact on every buffer: a real would not hold all 64 bits.
    uint64_t U64();
    bool Bool() { return S32() != 0; }
    std::string Text();
    // One value as RValue::Serialise wrote it; false (and ok false) when the buffer ran out in it.
    bool Value(RValue* out);
    // A count of items of at least itemBytes each: refused (ok false, 0) when negative or when the
    // bytes left cannot hold that many.
    int32_t Count(int itemBytes);
    int64_t BytesLeft() const { return int64_t{buffer->size} - buffer->position; }
    // The next count bytes when typed fields are their bytes here (no padding, no wrapping) and the
    // buffer holds that many; else null. Peek leaves them to be read, Take takes them.
    const uint8_t* PeekFieldBytes(size_t count) const
    {
        if (!ok || !HoldsFieldsAsBytes() || BytesLeft() < static_cast<int64_t>(count))
            return nullptr;
        return buffer->data + buffer->position;
    }
    const uint8_t* TakeFieldBytes(size_t count)
    {
        const uint8_t* at = PeekFieldBytes(count);
        if (at != nullptr)
            buffer->position += static_cast<int32_t>(count);
        return at;
    }

private:
    bool HoldsFieldsAsBytes() const { return buffer->alignment == 1 && buffer->kind != buffer_wrap && buffer->position >= 0; }
    template <typename T>
    T Fixed(int type)
    {
        if (!ok)
            return T{};
        if (BytesLeft() < static_cast<int64_t>(sizeof(T))) {
            ok = false;
            return T{};
        }
        // Without alignment padding or wrapping a typed read is its bytes: taken directly, as a save
        // is thousands of them.
        if (HoldsFieldsAsBytes()) {
            T value;
            std::memcpy(&value, buffer->data + buffer->position, sizeof value);
            buffer->position += static_cast<int32_t>(sizeof value);
            return value;
        }
        return static_cast<T>(Typed(type));
    }
    double Typed(int type);
};
