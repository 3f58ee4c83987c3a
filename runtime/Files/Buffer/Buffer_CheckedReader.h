#pragma once
// Typed reads from a buffer that stop at the first one the buffer cannot satisfy: every later read
// answers 0 (or the empty text) and ok stays false, so a reader of a long record checks once at the
// end. Counts read from the buffer are checked against the bytes left before anything is sized by them.

#include <cstdint>
#include <string>

#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Value.h"

struct BufferCheckedReader {
    IBuffer* buffer;
    bool ok = true;

    int32_t S32() { return static_cast<int32_t>(Number(buffer_s32)); }
    uint32_t U32() { return static_cast<uint32_t>(Number(buffer_u32)); }
    float F32() { return static_cast<float>(Number(buffer_f32)); }
    double F64() { return Number(buffer_f64); }
    bool Bool() { return S32() != 0; }
    std::string Text();
    // One value as RValue::Serialise wrote it; false (and ok false) when the buffer ran out in it.
    bool Value(RValue* out);
    // A count of items of at least itemBytes each: refused (ok false, 0) when negative or when the
    // bytes left cannot hold that many.
    int32_t Count(int itemBytes);
    int64_t BytesLeft() const { return int64_t{buffer->size} - buffer->position; }

private:
    double Number(int type);
};
