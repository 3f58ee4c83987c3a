#pragma once
// Typed reading of the manifest's JSON with the path of every value (e.g. "rooms[0].instances[2].x"),
// so each complaint names the field it is about. Problems are thrown as ManifestError inside the
// manifest reader and become an error value at its boundary.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct json_object;

namespace gamedata {

class ManifestError : public std::runtime_error {
public:
    ManifestError(const std::string& path, const std::string& problem) : std::runtime_error(path + ": " + problem) { }
};

class JsonFields;

class JsonValue {
public:
    JsonValue(json_object* value, std::string path) : m_value(value), m_path(std::move(path)) { }

    const std::string& Path() const { return m_path; }
    std::string Text() const;
    int64_t Integer(int64_t lowest, int64_t highest) const;
    int32_t Int32() const;
    double Number() const;
    bool Bool() const;
    std::vector<JsonValue> Array() const;
    JsonFields Object() const;
    // The members of an object in their order in the text, for maps with free keys.
    std::vector<std::pair<std::string, JsonValue>> Members() const;
    bool IsText() const;
    bool IsBool() const;
    bool IsInteger() const;

    [[noreturn]] void Fail(const std::string& problem) const { throw ManifestError(m_path, problem); }

private:
    json_object* m_value;
    std::string m_path;
};

// The members of one JSON object. Every member must be asked for before RefuseUnknown, which
// rejects the rest, so a misspelt field is reported instead of silently ignored.
class JsonFields {
public:
    JsonFields(json_object* object, std::string path) : m_object(object), m_path(std::move(path)) { }

    std::optional<JsonValue> Optional(const char* key);
    JsonValue Required(const char* key);

    std::string Text(const char* key) { return Required(key).Text(); }
    std::optional<std::string> OptionalText(const char* key);
    int32_t Int32(const char* key, int32_t fallback);
    uint32_t UInt32(const char* key, uint32_t fallback);
    float Float(const char* key, float fallback);
    bool Bool(const char* key, bool fallback);
    // The array under key, or no elements when it is absent.
    std::vector<JsonValue> Array(const char* key);

    void RefuseUnknown() const;
    const std::string& Path() const { return m_path; }

private:
    std::string PathOf(const char* key) const;

    json_object* m_object;
    std::string m_path;
    std::set<std::string> m_asked;
};

// Parses a whole text as one JSON object and hands its fields to `read`. Returns the empty text on
// success, else the problem: bad JSON or a top that is not an object (named after `what`, e.g.
// "manifest is not valid JSON (line 3): ..."), or the ManifestError that `read` threw.
std::string ReadJsonDocument(std::string_view jsonText, const char* what, const std::function<void(JsonFields&)>& read);

}  // namespace gamedata
