// One value of a container text, in each of the four layouts.

#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Text.h"
#include "Files/DS/DS_TextStream.h"
#include "Files/Value/Array.h"

namespace {

// Nesting deeper than this is not a container text anyone wrote; reading it would exhaust the stack.
constexpr int MAX_ARRAY_DEPTH = 512;

// ---- Writing ----

void WriteArray(DsTextWriter* stream, const RValue* value, std::vector<const void*>* path);

void WriteOne(DsTextWriter* stream, const RValue* value, std::vector<const void*>* path)
{
    uint32_t kind = value->Kind();
    stream->WriteInt32(static_cast<int32_t>(kind));
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        stream->WriteReal(value->val);
        return;
    case VALUE_STRING:
        stream->WriteString(RValue::GetText(value));
        return;
    case VALUE_ARRAY:
        WriteArray(stream, value, path);
        return;
    case VALUE_PTR:
    case VALUE_INT64:
    case VALUE_REF:
        stream->WriteInt64(value->v64);
        return;
    case VALUE_UNDEFINED:
        return;
    case VALUE_INT32:
        stream->WriteInt32(value->v32);
        return;
    default:
        Runner_DebugOutput("Attempting to WriteValue for unsupported type %d\n", static_cast<int>(value->kind));
        return;
    }
}

// An array that contains itself is written as an empty array where it recurs, so the text ends.
void WriteArray(DsTextWriter* stream, const RValue* value, std::vector<const void*>* path)
{
    const RefDynamicArrayOfRValue* array = value->pRefArray;
    bool recurring = false;
    for (const void* open : *path)
        recurring = recurring || open == array;
    if (array == nullptr || recurring) {
        stream->WriteInt32(0);
        return;
    }
    stream->WriteInt32(array->length);
    path->push_back(array);
    for (int i = 0; i < array->length; ++i)
        WriteOne(stream, &array->items[i], path);
    path->pop_back();
}

// ---- Reading ----

class ValueReader {
public:
    ValueReader(DsTextReader* stream, DsValueLayout layout) : m_stream(stream), m_layout(layout) { }

    bool Read(RValue* value, int depth)
    {
        value->FreeOwned();
        value->v64 = 0;
        value->flags = 0;
        value->kind = VALUE_UNDEFINED;
        if (m_layout == DsValueLayout::Legacy)
            return ReadLegacy(value);
        uint32_t kind = static_cast<uint32_t>(m_stream->ReadInt32());
        if (m_layout == DsValueLayout::Version1)
            return ReadVersion1(value, kind, depth);
        return ReadCurrent(value, kind, depth);
    }

private:
    bool ReadCurrent(RValue* value, uint32_t kind, int depth)
    {
        switch (kind) {
        case VALUE_REAL:
        case VALUE_BOOL:
            value->val = m_stream->ReadReal();
            value->kind = kind;
            return true;
        case VALUE_STRING:
            ReadText(value);
            return true;
        case VALUE_ARRAY:
            return m_layout == DsValueLayout::Version2 ? ReadVersion2Array(value, depth)
                                                       : ReadFlatArray(value, m_stream->ReadInt32(), depth);
        case VALUE_PTR:
        case VALUE_INT64:
        case VALUE_REF:
            value->v64 = m_stream->ReadInt64();
            value->kind = kind;
            return true;
        case VALUE_UNDEFINED:
            return true;
        case VALUE_INT32:
            value->v32 = m_stream->ReadInt32();
            value->kind = kind;
            return true;
        default:
            Runner_DebugOutput("Attempting to ReadValue for unsupported type %d\n", static_cast<int>(kind));
            return true;
        }
    }

    // The oldest layout carries payloads for reals, strings and arrays only; other kinds keep their
    // kind with a zero payload, except those whose zero payload would be a missing object.
    bool ReadVersion1(RValue* value, uint32_t kind, int depth)
    {
        switch (kind) {
        case VALUE_REAL:
            value->val = m_stream->ReadReal();
            value->kind = kind;
            return true;
        case VALUE_STRING:
            ReadText(value);
            return true;
        case VALUE_ARRAY:
            return ReadRows(value, m_stream->ReadInt32(), depth);
        case VALUE_PTR:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_NULL:
        case VALUE_BOOL:
        case VALUE_REF:
            value->kind = kind;
            return true;
        default:
            return true;
        }
    }

    // A legacy value is always kind, real and text; a real stays a real, anything else becomes the text.
    bool ReadLegacy(RValue* value)
    {
        int32_t kind = m_stream->ReadInt32();
        double number = m_stream->ReadReal();
        char* text = m_stream->ReadString();
        if (kind == VALUE_REAL) {
            value->val = number;
            value->kind = VALUE_REAL;
        } else {
            RValue::InitString(value, text != nullptr ? text : "");
        }
        MEM_FREE(text);
        return true;
    }

    void ReadText(RValue* value)
    {
        char* text = m_stream->ReadString();
        RValue::InitString(value, text != nullptr ? text : "");
        MEM_FREE(text);
    }

    bool Fits(int32_t count, int64_t bytesEach) const
    {
        return count >= 0 && count <= m_stream->Remaining() / bytesEach;
    }

    // An array of count elements in the current layout.
    bool ReadFlatArray(RValue* value, int32_t count, int depth)
    {
        if (depth >= MAX_ARRAY_DEPTH || !Fits(count, DS_MinimumValueBytes(m_layout)))
            return false;
        RefDynamicArrayOfRValue* array = NewArray(value, count);
        for (int32_t i = 0; i < count; ++i) {
            RValue element;
            if (!Read(&element, depth + 1))
                return false;
            Store(array, i, &element);
        }
        return true;
    }

    // An array of count arrays, each an int32 element count and its elements.
    bool ReadRows(RValue* value, int32_t count, int depth)
    {
        if (depth >= MAX_ARRAY_DEPTH || !Fits(count, sizeof(int32_t)))
            return false;
        RefDynamicArrayOfRValue* array = NewArray(value, count);
        for (int32_t i = 0; i < count; ++i) {
            RValue row;
            if (!ReadFlatArray(&row, m_stream->ReadInt32(), depth + 1))
                return false;
            Store(array, i, &row);
        }
        return true;
    }

    // One row is written with a second count and reads as a plain array; other counts are rows.
    bool ReadVersion2Array(RValue* value, int depth)
    {
        int32_t count = m_stream->ReadInt32();
        if (count == 1)
            return ReadFlatArray(value, m_stream->ReadInt32(), depth);
        return ReadRows(value, count, depth);
    }

    static RefDynamicArrayOfRValue* NewArray(RValue* value, int32_t count)
    {
        RefDynamicArrayOfRValue* array = Array_Create();
        value->pRefArray = array;
        value->kind = VALUE_ARRAY;
        Array_Grow(array, count);
        return array;
    }

    // The element store names the array as the write barrier's parent.
    static void Store(RefDynamicArrayOfRValue* array, int32_t index, const RValue* element)
    {
        GC_PushTempRoot(array);
        array->items[index] = *element;
        GC_PopTempRoots(g_GCEnabled ? 1 : 0);
    }

    DsTextReader* m_stream;
    DsValueLayout m_layout;
};

}  // namespace

int64_t DS_MinimumValueBytes(DsValueLayout layout)
{
    // Legacy: kind, real and the text's count; the others: the kind.
    return layout == DsValueLayout::Legacy ? 16 : 4;
}

void DS_WriteValue(DsTextWriter* stream, const RValue* value)
{
    std::vector<const void*> path;
    WriteOne(stream, value, &path);
}

bool DS_ReadValue(RValue* value, DsTextReader* stream, DsValueLayout layout)
{
    ValueReader reader(stream, layout);
    return reader.Read(value, 0);
}
