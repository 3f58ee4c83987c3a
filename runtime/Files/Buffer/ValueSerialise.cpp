// The serialised form of a value inside game saves and instance state: the kind (u32), then the
// payload by kind: f64 for reals and bools, the buffer's string form for strings, s32 count and the
// elements for arrays, u64 for pointers, int64 and refs, s32 for int32; other kinds write the kind alone.
//
// Saved data is outside input: a count is checked against the bytes left before anything is
// allocated, and nesting deeper than MAX_ARRAY_NESTING is refused, so a damaged save cannot exhaust
// memory or the stack. An array that contains itself is written as an empty array at its second visit.

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Value/Array.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"

namespace {

constexpr int MAX_ARRAY_NESTING = 1024;
// The smallest serialised value is its kind alone.
constexpr int SMALLEST_VALUE_BYTES = 4;

void WriteNumber(IBuffer* buffer, int type, double number) { buffer->Write(type, RValue(number)); }

void WriteInt64(IBuffer* buffer, int64_t number)
{
    RValue payload;
    payload = number;
    buffer->Write(buffer_u64, payload);
}

void SerialiseValue(const RValue* value, IBuffer* buffer, std::vector<const void*>& path)
{
    uint32_t valueKind = value->Kind();
    WriteNumber(buffer, buffer_u32, valueKind);
    switch (valueKind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        WriteNumber(buffer, buffer_f64, value->val);
        break;
    case VALUE_STRING:
        buffer->WriteString(value->pRefString != nullptr ? value->pRefString->text : nullptr);
        break;
    case VALUE_ARRAY: {
        RefDynamicArrayOfRValue* array = value->pRefArray;
        if (array == nullptr)
            break;
        bool onPath = false;
        for (const void* visited : path)
            onPath = onPath || visited == array;
        if (onPath || path.size() >= MAX_ARRAY_NESTING) {
            WriteNumber(buffer, buffer_s32, 0);
            break;
        }
        path.push_back(array);
        WriteNumber(buffer, buffer_s32, Array_Length(array));
        for (int index = 0; index < Array_Length(array); ++index)
            SerialiseValue(Array_ElementPtr(array, index), buffer, path);
        path.pop_back();
        break;
    }
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        WriteInt64(buffer, value->v64);
        break;
    case VALUE_INT32:
        WriteNumber(buffer, buffer_s32, value->v32);
        break;
    default:
        break;
    }
}

// The payload of a value whose kind was read; false when the buffer ran out.
bool ReadNumber(IBuffer* buffer, int type, RValue* number) { return buffer->Read(type, number) == BUFFER_OK; }

void ReadArray(RValue* value, IBuffer* buffer, int nesting);

void DeserialiseValue(RValue* value, IBuffer* buffer, int nesting)
{
    value->FreeOwned();
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNDEFINED;

    RValue number;
    if (!ReadNumber(buffer, buffer_s32, &number))
        return;
    uint32_t valueKind = static_cast<uint32_t>(number.ToInt32()) & KIND_MASK;
    switch (valueKind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        if (ReadNumber(buffer, buffer_f64, &number))
            value->val = number.ToReal();
        break;
    case VALUE_STRING: {
        char* text = buffer->ReadString();
        RValue::InitString(value, text);
        Mem_Free(text);
        return;
    }
    case VALUE_ARRAY:
        ReadArray(value, buffer, nesting);
        return;
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        if (ReadNumber(buffer, buffer_u64, &number))
            value->v64 = number.ToInt64();
        break;
    case VALUE_INT32:
        if (ReadNumber(buffer, buffer_s32, &number))
            value->v32 = number.ToInt32();
        break;
    case VALUE_OBJECT:
    case VALUE_ACCESSOR:
    case VALUE_ITERATOR:
        // Written as the kind alone, without the object: reading one back as that kind would make a
        // value pointing at nothing, so it stays undefined.
        return;
    default:
        break;
    }
    value->kind = valueKind;
}

void ReadArray(RValue* value, IBuffer* buffer, int nesting)
{
    RValue number;
    if (!ReadNumber(buffer, buffer_s32, &number))
        return;
    int count = number.ToInt32();
    int bytesLeft = buffer->size - buffer->position;
    if (count < 0 || count > bytesLeft / SMALLEST_VALUE_BYTES || nesting >= MAX_ARRAY_NESTING)
        return;

    RefDynamicArrayOfRValue* array = Array_Create();
    GC_WriteBarrier(GC_TopTempRoot(), array);
    value->pRefArray = array;
    value->kind = VALUE_ARRAY;
    if (count == 0 || !Array_Grow(array, count))
        return;
    GC_PushTempRoot(array);
    for (int index = 0; index < count; ++index)
        DeserialiseValue(Array_ElementPtr(array, index), buffer, nesting + 1);
    GC_PopTempRoots(1);
}

}  // namespace

void RValue::Serialise(const RValue* value, IBuffer* buffer)
{
    std::vector<const void*> path;
    SerialiseValue(value, buffer, path);
}

void RValue::Deserialise(RValue* value, IBuffer* buffer) { DeserialiseValue(value, buffer, 0); }
