#include "Files/IO/JSON_Builtins.h"

#include <json-c/json.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/IO/JSON.h"
#include "Files/Value/Error.h"

namespace {

// The text of a JSON object, plain or pretty-printed, into the result; the object is put.
void SetJsonText(RValue& result, json_object* object, bool pretty)
{
    RValue::SetString(
        &result, json_object_to_json_string_ext(object, pretty ? JSON_C_TO_STRING_PRETTY : JSON_C_TO_STRING_PLAIN));
    json_object_put(object);
}

bool PrettyArgument(int argc, RValue* args) { return argc > 1 && WZGB(args, 1); }

// {"default": value}, the wrapper a text that is not an object is decoded in. json-c builds it, so
// whatever the text holds stays one string member.
json_object* Wrapped(json_object* value)
{
    json_object* wrapper = json_object_new_object();
    json_object_object_add(wrapper, "default", value);
    return wrapper;
}

json_object* WrappedText(const char* text, size_t length)
{
    return Wrapped(json_object_new_string_len(text, static_cast<int>(length)));
}

int MapOf(json_object* object)
{
    DsLockGuard hold;
    const int id = JSON_MapFromObject(object);
    json_object_put(object);
    return id;
}

}  // namespace

int JSON_DecodeText(const char* text, size_t length)
{
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    size_t first = 0;
    size_t last = length;
    while (first < length && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    const char opening = first < last ? text[first] : '\0';
    const char closing = first < last ? text[last - 1] : '\0';
    const bool object = opening == '{' && closing == '}';
    const bool array = opening == '[' && closing == ']';
    if (!object && !array)
        return MapOf(WrappedText(text, length));
    json_object* parsed = nullptr;
    // Text that does not parse is kept whole, as the one string member.
    if (!JSON_Parse(text, length, &parsed))
        return MapOf(WrappedText(text, length));
    // Only an object becomes the map itself: text between braces can parse to something else when a
    // comment hides the closing brace.
    return MapOf(json_object_is_type(parsed, json_type_object) ? parsed : Wrapped(parsed));
}

void F_JsonEncode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const int id = WZGI32(args, 0);
    const bool pretty = PrettyArgument(argc, args);
    DsLockGuard hold;
    if (g_DsMaps.Get(id) == nullptr) {
        RValue::SetString(&result, "");
        return;
    }
    SetJsonText(result, JSON_FromMap(id), pretty);
}

void F_JsonDecode(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (args[0].Kind() == VALUE_STRING) {
        const char* text = RValue::GetText(&args[0]);
        result
            = text == nullptr || text[0] == '\0' ? -1.0 : static_cast<double>(JSON_DecodeText(text, std::strlen(text)));
        return;
    }
    char number[512];
    std::snprintf(number, sizeof number, "%.2f", WZGR(args, 0));
    result = static_cast<double>(MapOf(WrappedText(number, std::strlen(number))));
}

void F_JsonStringify(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1) {
        Error_Raise("json_stringify expects a parameter");
        return;
    }
    const bool pretty = PrettyArgument(argc, args);
    DsLockGuard hold;
    SetJsonText(result, JSON_FromValue(&args[0]), pretty);
}

void F_JsonParse(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (args[0].Kind() != VALUE_STRING) {
        Error_Raise("json_parse : expects a string argument");
        return;
    }
    const char* text = RValue::GetText(&args[0]);
    if (text == nullptr || text[0] == '\0')
        return;
    json_object* object = nullptr;
    if (!JSON_Parse(text, std::strlen(text), &object)) {
        Error_Raise("JSON parse error");
        return;
    }
    JSON_ToValue(object, &result);
    json_object_put(object);
}
