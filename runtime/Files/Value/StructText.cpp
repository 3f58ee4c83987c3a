// The text and JSON forms of a struct, and the texts that structs and method values give a value's text.

#include <json-c/json.h>

#include <cstring>

#include "Files/Base/ObjectVariableMap.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/VariableNames/VariableNames.h"

namespace {
// Appends to a growing block: 1.5 times the size, or 1.5 times the needed length when that is more.
struct StructTextBuffer {
    char* start = nullptr;
    // Points at the terminating NUL, where the next text begins.
    char* cursor = nullptr;
    int capacity = 0;

    // Writes the NUL at once, so start is a valid empty string even before the first Append.
    StructTextBuffer()
    {
        capacity = 4;
        start = static_cast<char*>(Mem_Realloc(nullptr, static_cast<size_t>(capacity)));
        cursor = start;
        *cursor = 0;
    }
    ~StructTextBuffer() { Mem_Free(start); }

    void Append(const char* text)
    {
        const int length = static_cast<int>(std::strlen(text));
        const int used = static_cast<int>(cursor - start);
        // The extra 1 is the NUL. After "{ " the block has 2 of 4 bytes used; appending "lives"
        // needs 2 + 5 + 1 = 8, growth by half gives only 6, so the block becomes 8 * 3 / 2 = 12.
        if (used + length + 1 > capacity) {
            int grown = capacity + capacity / 2;
            if (grown < (used + length + 1) * 3 / 2)
                grown = (used + length + 1) * 3 / 2;
            start = static_cast<char*>(Mem_Realloc(start, static_cast<size_t>(grown)));
            // The block may have moved, so the cursor is rebuilt from the offset saved before the
            // reallocation.
            cursor = start + used;
            capacity = grown;
        }
        std::memcpy(cursor, text, static_cast<size_t>(length) + 1);
        cursor += length;
    }
};

bool IsMethodValue(const RValue* value)
{
    return value->Kind() == VALUE_OBJECT && value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_METHOD;
}
}  // namespace

void Struct_CallToString(WZObjectBase* object, RValue* result)
{
    // A negative slot means no such variable name is known, and the loop is then skipped.
    const int slot = Variable_FindSlot("toString");
    for (WZObjectBase* link = object; slot >= 0 && link != nullptr; link = link->prototype) {
        const RValue* member = link->FindVariable(slot);
        if (member == nullptr || member->Kind() == VALUE_UNSET)
            continue;
        // The first link with a set "toString" decides, even when it is not a method: the search
        // ends there and an inherited method is not tried. The method runs with the original
        // struct as self, not the prototype it was found on.
        if (IsMethodValue(member))
            Method_Invoke(object, object, result, static_cast<CScriptRef*>(member->pObj), 0, nullptr);
        return;
    }
}

void Method_ToStringNative(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetString(&result, "function");
}

// A null object or one without variables gives "{  }", the two spaces coming from the opening and
// closing texts.
void Struct_ToString(RValue* result, WZObjectBase* object)
{
    StructTextBuffer text;
    text.Append("{ ");
    bool first = true;
    if (object != nullptr && object->variables != nullptr) {
        char* valueStart = nullptr;
        char* valueCursor = nullptr;
        int valueCapacity = 0;
        for (const auto& entry : *object->variables) {
            const RValue* member = entry.value;
            // Skipped before the separator is written, so an unset member leaves no stray comma.
            if (member->Kind() == VALUE_UNSET)
                continue;
            if (!first)
                text.Append(", ");
            first = false;
            const char* name = Variable_GetName(entry.key);
            text.Append(name != nullptr ? name : "");
            text.Append(" : ");
            if (member->Kind() == VALUE_UNDEFINED) {
                // Stops a struct that contains itself from being expanded without end. This
                // function only asks the visited set and adds nothing to it.
                text.Append("undefined");
            } else if (member->Kind() == VALUE_OBJECT && VisitedSet_Contains(member->pObj)) {
                text.Append("\"Warning: recursive struct found\"");
            } else {
                // One scratch block serves all members: rewinding the cursor lets the next value
                // overwrite the last, and AppendText may allocate or move the block through the
                // pointers it is given. It is freed once, after the loop.
                valueCursor = valueStart;
                RValue::AppendText(&valueCursor, &valueStart, &valueCapacity, member);
                text.Append(valueStart != nullptr ? valueStart : "");
            }
        }
        Mem_Free(valueStart);
    }
    text.Append(" }");
    RValue::SetString(result, text.start);
}

// The caller owns the returned object and releases it with json_object_put. A null struct gives an
// empty JSON object.
json_object* Struct_ToJSON(WZObjectBase* object)
{
    json_object* json = json_object_new_object();
    for (WZObjectBase* link = object; link != nullptr; link = link->prototype) {
        if (link->variables == nullptr)
            continue;
        for (const auto& entry : *link->variables) {
            const RValue* member = entry.value;
            // Leaving out methods also keeps the root prototype's "toString" out of the result,
            // although the walk reaches that prototype.
            if (member->Kind() == VALUE_UNSET || IsMethodValue(member))
                continue;
            const char* name = Variable_GetName(entry.key);
            // json_object_object_add takes over the reference to the value, so it is not released
            // here.
            json_object_object_add(json, name != nullptr ? name : "", g_ObjectServices.jsonFromValue(member));
        }
    }
    return json;
}
