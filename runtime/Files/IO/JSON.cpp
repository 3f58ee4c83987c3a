/*
 * Turns JSON texts and json-c objects into runtime values. JSON_Parse checks a text and hands back
 * its object tree, which is then walked recursively: JSON_FillMap and JSON_FillList build
 * containers named by table ids, while JSON_ToValue builds structs and arrays. Both walks read
 * scalars through JSON_ToDsValue, so marker strings decode alike. The container functions take no
 * lock themselves; DsMap_FromJSON holds it around them, and other callers must do the same.
 */
#include "Files/IO/JSON.h"

#include <json-c/json.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/IO/JSON_Markers.h"
#include "Files/Value/Array.h"
#include "Files/Value/Struct.h"
#include "Files/Value/Value.h"

namespace {

// ---- JSON to values ----

bool IsHexDigits(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    // At most 16 digits, as that many fill 64 bits; an empty run is no number.
    return length > 0 && length <= 16;
}

// The value a marker string stands for; false for any other string.
bool DecodeMarker(const char* text, size_t length, RValue* out)
{
    const struct {
        const char* marker;
        double value;
    } reals[] = {
        {JSON_NAN_MARKER, std::nan("")},
        {JSON_INFINITY_MARKER, HUGE_VAL},
        {JSON_NEGATIVE_INFINITY_MARKER, -HUGE_VAL},
    };
    for (const auto& real : reals) {
        if (std::strcmp(text, real.marker) == 0) {
            *out = real.value;
            return true;
        }
    }
    const size_t prefix = sizeof JSON_INT64_PREFIX - 1;
    const size_t suffix = sizeof JSON_INT64_SUFFIX - 1;
    // Prefix and suffix take 5 characters each, so more than 10 means at least one digit, and the
    // length test must come first to keep the suffix pointer and the digit count in range.
    // "@i64@7fffffff$i64$" has 18 characters, leaving 8 digits that read as 2147483647. The
    // conversion is unsigned and then cast, so 16 digits of f give -1.
    if (length <= 10 || std::strncmp(text, JSON_INT64_PREFIX, prefix) != 0
        || std::strcmp(text + length - suffix, JSON_INT64_SUFFIX) != 0
        || !IsHexDigits(text + prefix, length - prefix - suffix))
        return false;
    *out = static_cast<int64_t>(std::strtoull(text + prefix, nullptr, 16));
    return true;
}

void SetPointerZero(RValue* out)
{
    // Whatever the value owned is released before its fields are overwritten by hand.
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
    // A real holds integers exactly only up to 2 to the 53rd: 9007199254740993 becomes
    // 9007199254740992. Integers that must keep all their bits travel as marker strings instead.
    case json_type_int:
        *out = static_cast<double>(json_object_get_int64(object));
        return true;
    case json_type_string: {
        const char* text = json_object_get_string(object);
        // The marker test comes first, so a script never sees the marker text itself, only its
        // value.
        if (!DecodeMarker(text, static_cast<size_t>(json_object_get_string_len(object)), out))
            RValue::SetString(out, text);
        return true;
    }
    // Null, objects and arrays leave the output untouched for the caller to fill.
    default:
        return false;
    }
}

// The id stays a real, and the mark added to its kind tells a nested container from a plain
// number.
RValue Marked(int id, uint32_t mark)
{
    RValue value(static_cast<double>(id));
    value.kind |= mark;
    return value;
}

}  // namespace

// ---- JSON to containers ----

int JSON_MapFromObject(json_object* object)
{
    // The slot is taken before the members, so nested containers get the ids after it.
    auto* map = new CDS_Map;
    // With an empty table, {"a":{"b":{}}} gives the outer map id 0, a id 1 and b id 2. Lists are
    // numbered in their own table.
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
            // Null in a map becomes a pointer value of 0, whereas JSON_FillList stores undefined.
            SetPointerZero(&value);
            break;
        case json_type_object:
            // The nested map is filled completely before its id is stored under this key.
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
            // A fresh value owns nothing, so setting the kind is enough.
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
    // Both fill functions take objects and arrays out beforehand, so from them only scalars get
    // here.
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
        // The recursion below allocates more objects, so the struct is rooted until its members
        // are in. Each level pops just the one root it pushed, which keeps the nested pushes and
        // pops paired.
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
        // The array is put into the value by hand, so the old content has to be released first.
        out->FreeOwned();
        out->pRefArray = Array_Create();
        out->flags = 0;
        out->kind = VALUE_ARRAY;
        GC_PushTempRoot(out->pRefArray);
        // From the last element down, so the array grows once.
        for (size_t i = json_object_array_length(object); i-- > 0;) {
            // For three elements the index runs 2, 1, 0. The test comes before the decrement, so
            // an empty array skips the loop and the unsigned index does no harm.
            RValue value;
            JSON_ToValue(json_object_array_get_idx(object, i), &value);
            Array_SetValue(out, &value, nullptr, static_cast<int>(i));
        }
        GC_PopTempRoots(1);
        return;
    }
    default:
        // Null arrives here as well and becomes a pointer value of 0.
        JSON_ToDsValue(object, out);
        return;
    }
}

// ---- Texts ----

bool JSON_Parse(const char* text, size_t length, json_object** out)
{
    *out = nullptr;
    // The tokener takes its length as an int, hence the upper limit.
    if (text == nullptr || length > INT32_MAX)
        return false;
    const std::optional<std::string> checked = JSON_CheckNumbers(std::string_view(text, length));
    // The check can lengthen the text by adding ".0" to large integers, so the size is tested
    // again.
    if (!checked || checked->size() > INT32_MAX)
        return false;
    // From here on text points into the checked copy, which must outlive the parsing and the scan
    // of the rest.
    text = checked->c_str();
    length = checked->size();
    json_tokener* tokener = json_tokener_new_ex(JSON_DEPTH_LIMIT);
    if (tokener == nullptr)
        return false;
    json_object* object = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    // Where the value ended; what follows may only be white space.
    const char* rest = text + json_tokener_get_parse_end(tokener);
    // A number at the very end waits for more text: the end of the text ends it.
    if (object == nullptr && json_tokener_get_error(tokener) == json_tokener_continue) {
        // Length 1 hands over the closing NUL of the empty string, which ends the number. For "12"
        // the first call returns null and asks for more, and this one returns 12. The first call
        // had used up the text, so no rest remains.
        object = json_tokener_parse_ex(tokener, "", 1);
        rest = text + length;
    }
    // Success is read from the error code, since JSON null also gives a null object. "{} x" fails
    // because x is left over, while "{}" with a line end passes.
    const bool whole = json_tokener_get_error(tokener) == json_tokener_success
        && std::all_of(rest, text + length, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    json_tokener_free(tokener);
    if (!whole) {
        // A value followed by other text was still built and must be released; putting null does
        // nothing.
        json_object_put(object);
        return false;
    }
    *out = object;
    return true;
}

int DsMap_FromJSON(const char* json, int map)
{
    json_object* object = nullptr;
    if (json == nullptr || !JSON_Parse(json, std::strlen(json), &object)
        || json_object_get_type(object) != json_type_object) {
        // A text such as "[1]" or "null" parses but is no object, so it ends here too.
        json_object_put(object);
        return -1;
    }
    // Taken only after the parsing, so the lock covers just the work on the containers.
    DsLockGuard hold;
    int result = -1;
    if (map < 0)
        result = JSON_MapFromObject(object);
    else if (CDS_Map* target = g_DsMaps.Get(map))
        JSON_FillMap(target, object);
    // An id that names no map falls through to here: nothing is filled and the result stays -1.
    json_object_put(object);
    return result;
}
