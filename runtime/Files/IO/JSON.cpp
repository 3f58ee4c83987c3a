#include "Files/IO/JSON.h"

#include <json-c/json.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/Array.h"
#include "Files/Code/String.h"
#include "Files/Code/Struct.h"
#include "Files/Code/TextBuilder.h"
#include "Files/Code/Value.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"

namespace {

constexpr const char NAN_MARKER[] = "@@nan$$";
constexpr const char INFINITY_MARKER[] = "@@infinity$$";
constexpr const char NEGATIVE_INFINITY_MARKER[] = "@@-infinity$$";
constexpr const char INT64_PREFIX[] = "@i64@";
constexpr const char INT64_SUFFIX[] = "$i64$";
constexpr int64_t JSON_INT_LOWEST = -2147483647;
constexpr int64_t JSON_INT_HIGHEST = 2147483646;

// ---- The cycle and depth guard of one conversion to JSON ----

std::vector<const void*> s_writing;

// Holds the thing as being written for its scope; Entered() is false when it already was, or when
// the nesting is too deep.
class WritingGuard {
public:
    explicit WritingGuard(const void* thing)
    {
        m_entered = s_writing.size() < JSON_DEPTH_LIMIT
            && std::find(s_writing.begin(), s_writing.end(), thing) == s_writing.end();
        if (m_entered)
            s_writing.push_back(thing);
    }
    ~WritingGuard()
    {
        if (m_entered)
            s_writing.pop_back();
    }
    WritingGuard(const WritingGuard&) = delete;
    WritingGuard& operator=(const WritingGuard&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered;
};

// ---- Values to JSON ----

// A double as json-c keeps it, printed as the shortest text that reads back the same, with ".0"
// added where the text would read back as an integer.
json_object* NewDouble(double number)
{
    char text[40];
    const auto converted = std::to_chars(text, text + sizeof text - 3, number);
    char* end = converted.ptr;
    if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    *end = '\0';
    return json_object_new_double_s(number, text);
}

json_object* NewReal(double number)
{
    if (std::isnan(number))
        return json_object_new_string(NAN_MARKER);
    if (std::isinf(number))
        return json_object_new_string(number > 0 ? INFINITY_MARKER : NEGATIVE_INFINITY_MARKER);
    return NewDouble(number);
}

json_object* NewInt64(int64_t number)
{
    if (number >= JSON_INT_LOWEST && number <= JSON_INT_HIGHEST)
        return json_object_new_int64(number);
    const double asDouble = static_cast<double>(number);
    if (asDouble >= -9223372036854775808.0 && asDouble < 9223372036854775808.0
        && static_cast<int64_t>(asDouble) == number)
        return NewDouble(asDouble);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llx%s", INT64_PREFIX, static_cast<unsigned long long>(number), INT64_SUFFIX);
    return json_object_new_string(text);
}

// The id a marked value names.
int MarkedId(const RValue* value)
{
    RValue plain = *value;
    plain.kind &= KIND_MASK;
    switch (plain.kind) {
    case VALUE_REAL:
        return Real_ToInt32(plain.val);
    case VALUE_INT32:
        return plain.v32;
    case VALUE_INT64:
        return static_cast<int>(plain.v64);
    default:
        return -1;
    }
}

json_object* FromList(const CDS_List* list)
{
    const WritingGuard guard(list);
    if (!guard.Entered())
        return nullptr;
    json_object* array = json_object_new_array_ext(list->count);
    for (int i = 0; i < list->count; ++i)
        json_object_array_add(array, JSON_FromValue(&list->items[i]));
    return array;
}

json_object* FromArray(RefDynamicArrayOfRValue* items)
{
    json_object* array = json_object_new_array_ext(items->length);
    for (int i = 0; i < items->length; ++i)
        json_object_array_add(array, JSON_FromValue(Array_ElementPtr(items, i)));
    return array;
}

template <typename Container, typename Write>
json_object* FromNested(const DsTable<Container>& table, const RValue* value, Write write)
{
    const Container* container = table.Get(MarkedId(value));
    return container != nullptr ? write(container) : nullptr;
}

// ---- JSON to values ----

bool IsHexDigits(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return length > 0 && length <= 16;
}

// The value a marker string stands for; false for any other string.
bool DecodeMarker(const char* text, size_t length, RValue* out)
{
    const struct {
        const char* marker;
        double value;
    } reals[] = {
        {NAN_MARKER, std::nan("")},
        {INFINITY_MARKER, HUGE_VAL},
        {NEGATIVE_INFINITY_MARKER, -HUGE_VAL},
    };
    for (const auto& real : reals) {
        if (std::strcmp(text, real.marker) == 0) {
            *out = real.value;
            return true;
        }
    }
    const size_t prefix = sizeof INT64_PREFIX - 1;
    const size_t suffix = sizeof INT64_SUFFIX - 1;
    if (length <= 10 || std::strncmp(text, INT64_PREFIX, prefix) != 0
        || std::strcmp(text + length - suffix, INT64_SUFFIX) != 0
        || !IsHexDigits(text + prefix, length - prefix - suffix))
        return false;
    *out = static_cast<int64_t>(std::strtoull(text + prefix, nullptr, 16));
    return true;
}

void SetPointerZero(RValue* out)
{
    out->FreeOwned();
    out->ptr = nullptr;
    out->flags = 0;
    out->kind = VALUE_PTR;
}

// Scalars shared by both readers: true when the object was one of them.
bool ScalarToValue(json_object* object, RValue* out)
{
    switch (json_object_get_type(object)) {
    case json_type_boolean:
        *out = json_object_get_boolean(object) ? 1.0 : 0.0;
        return true;
    case json_type_double:
        *out = json_object_get_double(object);
        return true;
    case json_type_int:
        *out = static_cast<double>(json_object_get_int64(object));
        return true;
    case json_type_string: {
        const char* text = json_object_get_string(object);
        if (!DecodeMarker(text, static_cast<size_t>(json_object_get_string_len(object)), out))
            RValue::SetString(out, text);
        return true;
    }
    default:
        return false;
    }
}

RValue Marked(int id, uint32_t mark)
{
    RValue value(static_cast<double>(id));
    value.kind |= mark;
    return value;
}

}  // namespace

// ---- Values to JSON ----

json_object* JSON_FromValue(const RValue* value)
{
    if (value->kind & DS_MARK_MAP)
        return FromNested(g_DsMaps, value, [](const CDS_Map* map) { return JSON_FromMap(map); });
    if (value->kind & DS_MARK_LIST)
        return FromNested(g_DsLists, value, FromList);
    switch (value->Kind()) {
    case VALUE_REAL:
        return NewReal(value->val);
    case VALUE_STRING: {
        const char* text = RValue::GetText(value);
        return json_object_new_string(text != nullptr ? text : "");
    }
    case VALUE_ARRAY: {
        const WritingGuard guard(value->pRefArray);
        return guard.Entered() && value->pRefArray != nullptr ? FromArray(value->pRefArray) : nullptr;
    }
    case VALUE_PTR: {
        if (value->ptr == nullptr)
            return nullptr;
        char text[32];
        std::snprintf(text, sizeof text, "%p", value->ptr);
        return json_object_new_string(text);
    }
    case VALUE_OBJECT: {
        const WritingGuard guard(value->pObj);
        return guard.Entered() && value->pObj != nullptr ? Struct_ToJSON(value->pObj) : nullptr;
    }
    case VALUE_INT32:
        return json_object_new_int(value->v32);
    case VALUE_REF:
        return json_object_new_int64(value->v64);
    case VALUE_INT64:
        return NewInt64(value->v64);
    case VALUE_BOOL:
        return json_object_new_boolean(value->val != 0.0);
    default:
        return nullptr;
    }
}

json_object* JSON_FromMap(const CDS_Map* map)
{
    const WritingGuard guard(map);
    if (!guard.Entered())
        return nullptr;
    json_object* object = json_object_new_object();
    for (DsMapNode* node = map->FindFirst(); node != nullptr; node = map->Next(node)) {
        json_object* member = JSON_FromValue(&node->value);
        if (node->key.Kind() == VALUE_STRING) {
            const char* name = RValue::GetText(&node->key);
            json_object_object_add(object, name != nullptr ? name : "", member);
            continue;
        }
        TextBuilder name;
        name.AppendValue(node->key);
        json_object_object_add(object, name.Text(), member);
    }
    return object;
}

// ---- JSON to containers ----

int JSON_MapFromObject(json_object* object)
{
    // The slot is taken before the members, so nested containers get the ids after it.
    auto* map = new CDS_Map;
    const int id = g_DsMaps.Add(map);
    JSON_FillMap(map, object);
    return id;
}

int JSON_ListFromArray(json_object* array)
{
    auto* list = new CDS_List;
    const int id = g_DsLists.Add(list);
    JSON_FillList(list, array);
    return id;
}

void JSON_FillMap(CDS_Map* map, json_object* object)
{
    json_object_object_foreach(object, name, member)
    {
        RValue key;
        RValue::SetString(&key, name);
        RValue value;
        switch (json_object_get_type(member)) {
        case json_type_null:
            SetPointerZero(&value);
            break;
        case json_type_object:
            value = Marked(JSON_MapFromObject(member), DS_MARK_MAP);
            break;
        case json_type_array:
            value = Marked(JSON_ListFromArray(member), DS_MARK_LIST);
            break;
        default:
            JSON_ToDsValue(member, &value);
            break;
        }
        // json-c keeps one member per name, so no key can already be in the map: the lookup of the
        // map's add is skipped, which a map of fixed buckets would pay for every member.
        map->InsertEntry(DsMap_KeyHash(&key), &key, &value);
    }
}

void JSON_FillList(CDS_List* list, json_object* array)
{
    const size_t count = json_object_array_length(array);
    for (size_t i = 0; i < count; ++i) {
        json_object* element = json_object_array_get_idx(array, i);
        RValue value;
        switch (json_object_get_type(element)) {
        case json_type_null:
            value.kind = VALUE_UNDEFINED;
            break;
        case json_type_object:
            value = Marked(JSON_MapFromObject(element), DS_MARK_MAP);
            break;
        case json_type_array:
            value = Marked(JSON_ListFromArray(element), DS_MARK_LIST);
            break;
        default:
            JSON_ToDsValue(element, &value);
            break;
        }
        list->Add(&value);
    }
}

void JSON_ToDsValue(json_object* object, RValue* out)
{
    if (!ScalarToValue(object, out))
        SetPointerZero(out);
}

void JSON_ToValue(json_object* object, RValue* out)
{
    switch (json_object_get_type(object)) {
    case json_type_object: {
        RValue::SetObject(out, WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
        Struct_Init(out);
        WZObjectBase* target = out->pObj;
        target->classText = "___struct___";
        GC_PushTempRoot(target);
        json_object_object_foreach(object, name, member)
        {
            RValue value;
            JSON_ToValue(member, &value);
            target->AddValue(name, &value, 0);
        }
        GC_PopTempRoots(1);
        return;
    }
    case json_type_array: {
        out->FreeOwned();
        out->pRefArray = Array_Create();
        out->flags = 0;
        out->kind = VALUE_ARRAY;
        GC_PushTempRoot(out->pRefArray);
        // From the last element down, so the array grows once.
        for (size_t i = json_object_array_length(object); i-- > 0;) {
            RValue value;
            JSON_ToValue(json_object_array_get_idx(object, i), &value);
            Array_SetValue(out, &value, nullptr, static_cast<int>(i));
        }
        GC_PopTempRoots(1);
        return;
    }
    default:
        JSON_ToDsValue(object, out);
        return;
    }
}

// ---- Texts ----

bool JSON_Parse(const char* text, size_t length, json_object** out)
{
    *out = nullptr;
    if (text == nullptr || length > INT32_MAX)
        return false;
    json_tokener* tokener = json_tokener_new_ex(JSON_DEPTH_LIMIT);
    if (tokener == nullptr)
        return false;
    json_object* object = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    const char* rest = text + json_tokener_get_parse_end(tokener);
    // A number at the very end waits for more text: the end of the text ends it.
    if (object == nullptr && json_tokener_get_error(tokener) == json_tokener_continue) {
        object = json_tokener_parse_ex(tokener, "", 1);
        rest = text + length;
    }
    const bool whole = json_tokener_get_error(tokener) == json_tokener_success
        && std::all_of(rest, text + length, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    json_tokener_free(tokener);
    if (!whole) {
        json_object_put(object);
        return false;
    }
    *out = object;
    return true;
}

void DsMap_ToJSON(int map, char** text)
{
    DsLockGuard hold;
    const CDS_Map* source = g_DsMaps.Get(map);
    if (source == nullptr)
        return;
    json_object* object = JSON_FromMap(source);
    MEM_FREE(*text);
    *text = String_Duplicate(json_object_to_json_string_ext(object, JSON_C_TO_STRING_SPACED));
    json_object_put(object);
}

int DsMap_FromJSON(const char* json, int map)
{
    json_object* object = nullptr;
    if (json == nullptr || !JSON_Parse(json, std::strlen(json), &object)
        || json_object_get_type(object) != json_type_object) {
        json_object_put(object);
        return -1;
    }
    DsLockGuard hold;
    int result = -1;
    if (map < 0)
        result = JSON_MapFromObject(object);
    else if (CDS_Map* target = g_DsMaps.Get(map))
        JSON_FillMap(target, object);
    json_object_put(object);
    return result;
}
