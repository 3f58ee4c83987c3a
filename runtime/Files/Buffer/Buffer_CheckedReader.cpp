/*
 * Reads values through the buffer's own typed calls, or straight from its bytes where the layout
 * allows, and clears ok when a read fails. Typed relies on Fixed having tested ok and the bytes
 * left.
 */
#include "Files/Buffer/Buffer_CheckedReader.h"

double BufferCheckedReader::Typed(int type)
{
    RValue value;
    if (buffer->Read(type, &value) != BUFFER_OK) {
        ok = false;
        return 0.0;
    }
    return value.ToReal();
}

uint64_t BufferCheckedReader::U64()
{
    if (!ok)
        return 0;
    if (BytesLeft() < 8) {
        ok = false;
        return 0;
    }
    if (HoldsFieldsAsBytes()) {
        uint64_t value;
        std::memcpy(&value, buffer->data + buffer->position, sizeof value);
        buffer->position += static_cast<int32_t>(sizeof value);
        return value;
    }
    RValue value;
    if (buffer->Read(buffer_u64, &value) != BUFFER_OK) {
        ok = false;
        return 0;
    }
    // The cast keeps all 64 bits, so values from 2^63 up survive the signed form.
    return static_cast<uint64_t>(value.ToInt64());
}

std::string BufferCheckedReader::Text()
{
    if (!ok)
        return {};
    RValue value;
    if (buffer->Read(buffer_string, &value) != BUFFER_OK || value.Kind() != VALUE_STRING) {
        ok = false;
        return {};
    }
    return RValue::GetText(&value);
}

bool BufferCheckedReader::Value(RValue* out)
{
    if (!ok)
        return false;
    // The shortest serialised value is its kind word alone.
    if (BytesLeft() < 4) {
        ok = false;
        return false;
    }
    RValue::Deserialise(out, buffer);
    if (buffer->position > buffer->size)
        ok = false;
    return ok;
}

int32_t BufferCheckedReader::Count(int itemBytes)
{
    // S32 moves past the count first, so the bytes left are those after it: 3 items of 8 bytes
    // need 24. The 64-bit product cannot wrap on a huge count.
    const int32_t count = S32();
    if (ok && (count < 0 || int64_t{count} * itemBytes > BytesLeft()))
        ok = false;
    return ok ? count : 0;
}
