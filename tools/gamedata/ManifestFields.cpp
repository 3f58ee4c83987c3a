/*
 * Wraps json-c's tree in typed readers that know where each value sits. ReadJsonDocument parses
 * the text, owns the tree and passes the top object's fields to a callback; from there JsonFields
 * yields JsonValue by key, and JsonValue yields nested fields or elements, each step extending the
 * path. A mismatch throws ManifestError, which ReadJsonDocument turns into its returned message.
 * Values and fields only borrow json-c pointers, so none may be used after the callback returns.
 */
#include "ManifestFields.h"

#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace gamedata {

// ---- Values ----

bool JsonValue::IsText() const { return json_object_is_type(m_value, json_type_string); }
bool JsonValue::IsBool() const { return json_object_is_type(m_value, json_type_boolean); }
bool JsonValue::IsInteger() const { return json_object_is_type(m_value, json_type_int); }

std::string JsonValue::Text() const
{
    if (!IsText())
        Fail("expected a text");
    // Built from the stored length, not up to the first NUL, so that the check below can see an
    // inner one.
    std::string text(json_object_get_string(m_value), json_object_get_string_len(m_value));
    // The file keeps texts NUL-terminated, so an inner NUL would silently cut the text short.
    if (text.find('\0') != std::string::npos)
        Fail("text holds a NUL character");
    return text;
}

// Both bounds are inclusive. The type is tested first because json-c would otherwise convert, for
// example, the text "12" to a number.
int64_t JsonValue::Integer(int64_t lowest, int64_t highest) const
{
    if (!json_object_is_type(m_value, json_type_int))
        Fail("expected a whole number");
    // json-c clamps numbers beyond 64 bits; those are out of every range we accept anyway.
    const int64_t value = json_object_get_int64(m_value);
    if (value < lowest || value > highest)
        Fail("expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

// The bounds make the narrowing cast lossless.
int32_t JsonValue::Int32() const { return static_cast<int32_t>(Integer(INT32_MIN, INT32_MAX)); }

double JsonValue::Number() const
{
    if (!json_object_is_type(m_value, json_type_int) && !json_object_is_type(m_value, json_type_double))
        Fail("expected a number");
    // Whole numbers are accepted too and widened to double. The finite check matters because
    // json-c's default parsing accepts NaN and Infinity.
    const double value = json_object_get_double(m_value);
    if (!std::isfinite(value))
        Fail("expected a finite number");
    return value;
}

bool JsonValue::Bool() const
{
    if (!json_object_is_type(m_value, json_type_boolean))
        Fail("expected true or false");
    return json_object_get_boolean(m_value) != 0;
}

std::vector<JsonValue> JsonValue::Array() const
{
    if (!json_object_is_type(m_value, json_type_array))
        Fail("expected a list");
    std::vector<JsonValue> elements;
    const size_t count = json_object_array_length(m_value);
    // Element paths count from zero, so the third element of "rooms" is "rooms[2]". A null element
    // stays in the list, unlike a null member read through Optional, and fails once a typed reader
    // is called on it.
    for (size_t i = 0; i < count; ++i)
        elements.emplace_back(json_object_array_get_idx(m_value, i), m_path + "[" + std::to_string(i) + "]");
    return elements;
}

// Each call starts with an empty record of asked keys, so one JsonFields must serve all the reads
// of an object up to its RefuseUnknown.
JsonFields JsonValue::Object() const
{
    if (!json_object_is_type(m_value, json_type_object))
        Fail("expected an object");
    return JsonFields(m_value, m_path);
}

// Takes every key as it comes, with no check for unknown ones; judging the keys is left to the
// caller. Null members are included.
std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const
{
    if (!json_object_is_type(m_value, json_type_object))
        Fail("expected an object");
    std::vector<std::pair<std::string, JsonValue>> members;
    json_object_iterator position = json_object_iter_begin(m_value);
    const json_object_iterator end = json_object_iter_end(m_value);
    for (; !json_object_iter_equal(&position, &end); json_object_iter_next(&position)) {
        const std::string key = json_object_iter_peek_name(&position);
        members.emplace_back(key, JsonValue(json_object_iter_peek_value(&position), m_path + "." + key));
    }
    return members;
}

// ---- Objects ----

std::string JsonFields::PathOf(const char* key) const { return m_path.empty() ? std::string(key) : m_path + "." + key; }

// The key is recorded before the lookup, so asking is enough to make it known to RefuseUnknown,
// whatever the outcome. A member set to null is treated as absent, which makes the fallback
// readers use their fallback and Required report "missing".
std::optional<JsonValue> JsonFields::Optional(const char* key)
{
    m_asked.insert(key);
    json_object* value = nullptr;
    if (!json_object_object_get_ex(m_object, key, &value) || json_object_is_type(value, json_type_null))
        return std::nullopt;
    return JsonValue(value, PathOf(key));
}

JsonValue JsonFields::Required(const char* key)
{
    std::optional<JsonValue> value = Optional(key);
    if (!value)
        throw ManifestError(PathOf(key), "missing");
    return *value;
}

std::optional<std::string> JsonFields::OptionalText(const char* key)
{
    const std::optional<JsonValue> value = Optional(key);
    return value ? std::optional<std::string>(value->Text()) : std::nullopt;
}

int32_t JsonFields::Int32(const char* key, int32_t fallback)
{
    const std::optional<JsonValue> value = Optional(key);
    return value ? value->Int32() : fallback;
}

// Read through the 64-bit Integer because the upper half of the range, from 2147483648 on, does
// not fit Int32.
uint32_t JsonFields::UInt32(const char* key, uint32_t fallback)
{
    const std::optional<JsonValue> value = Optional(key);
    return value ? static_cast<uint32_t>(value->Integer(0, UINT32_MAX)) : fallback;
}

float JsonFields::Float(const char* key, float fallback)
{
    const std::optional<JsonValue> value = Optional(key);
    if (!value)
        return fallback;
    // The range is checked while the number is still a double, since converting one beyond float's
    // range is undefined. For example 1e39 is refused, while 0.1 passes and is rounded to the
    // nearest float.
    const double number = value->Number();
    if (std::fabs(number) > std::numeric_limits<float>::max())
        value->Fail("number too large");
    return static_cast<float>(number);
}

bool JsonFields::Bool(const char* key, bool fallback)
{
    const std::optional<JsonValue> value = Optional(key);
    return value ? value->Bool() : fallback;
}

std::vector<JsonValue> JsonFields::Array(const char* key)
{
    const std::optional<JsonValue> value = Optional(key);
    return value ? value->Array() : std::vector<JsonValue>{};
}

// Call this after the last read of the object: a key not yet asked for counts as unknown. It stops
// at the first such key and looks at this level only, so nested objects need their own call.
void JsonFields::RefuseUnknown() const
{
    json_object_iterator position = json_object_iter_begin(m_object);
    const json_object_iterator end = json_object_iter_end(m_object);
    for (; !json_object_iter_equal(&position, &end); json_object_iter_next(&position)) {
        const char* key = json_object_iter_peek_name(&position);
        if (!m_asked.contains(key))
            throw ManifestError(PathOf(key), "unknown field");
    }
}

// ---- Documents ----

namespace {

std::string DescribeSyntaxError(std::string_view text, const char* what, size_t offset, json_tokener_error error)
{
    const size_t end = std::min(offset, text.size());
    const size_t line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    return std::string(what) + " is not valid JSON (line " + std::to_string(line)
        + "): " + json_tokener_error_desc(error);
}

}  // namespace

std::string ReadJsonDocument(std::string_view jsonText, const char* what, const std::function<void(JsonFields&)>& read)
{
    // json-c takes the length as an int, so a longer text could not be passed on intact.
    if (jsonText.size() > static_cast<size_t>(INT32_MAX))
        return std::string(what) + " is too large";
    const std::unique_ptr<json_tokener, decltype(&json_tokener_free)> tokener(json_tokener_new(), json_tokener_free);
    if (!tokener)
        return std::string("out of memory reading the ") + what;
    json_object* parsed = json_tokener_parse_ex(tokener.get(), jsonText.data(), static_cast<int>(jsonText.size()));
    // Holds the tree until the function returns, which keeps the borrowed pointers valid
    // throughout the callback.
    const std::unique_ptr<json_object, decltype(&json_object_put)> root(parsed, json_object_put);
    json_tokener_error error = json_tokener_get_error(tokener.get());
    const size_t end = json_tokener_get_parse_end(tokener.get());
    // To json-c, "continue" means it awaits more input. The whole text has been given, so a text
    // such as {"a": 1 is reported as ending too early.
    if (error == json_tokener_continue)
        error = json_tokener_error_parse_eof;
    if (error != json_tokener_success || !root)
        return DescribeSyntaxError(jsonText, what, end, error);
    // json-c stops after the first complete value, so anything but whitespace behind it, as in {}
    // x, has to be looked for here.
    if (jsonText.find_first_not_of(" \t\r\n", end) != std::string_view::npos)
        return DescribeSyntaxError(jsonText, what, end, json_tokener_error_parse_unexpected);
    if (!json_object_is_type(root.get(), json_type_object))
        return std::string(what) + ": expected a JSON object at the top";
    // Only ManifestError becomes a message; other exceptions from the callback pass through to the
    // caller, with the tree and tokener still released.
    try {
        JsonFields top(root.get(), "");
        read(top);
        return "";
    } catch (const ManifestError& problem) {
        return problem.what();
    }
}

}  // namespace gamedata
