// Values to JSON text. Scalars become json-c's own objects; a map, list, array or struct becomes an
// object whose serializer writes it straight from the value when json-c prints it, so a large map
// costs no tree of json-c objects. The writer lays text out as json-c lays out its own objects and
// arrays, for the plain, spaced and pretty forms.

#include "Files/IO/JSON.h"

#include <json-c/json.h>
#include <json-c/printbuf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/DS/DS_Value.h"
#include "Files/IO/JSON_Markers.h"
#include "Files/Value/Array.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"
#include "Files/Value/TextBuilder.h"
#include "Files/Value/Value.h"

namespace {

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

// ---- Scalars ----

// What JSON holds for a value that is no container, array or struct.
struct Scalar {
    enum class Type { Null, Boolean, Integer, Real, String } type = Type::Null;
    int64_t integer = 0;  // Boolean (0 or 1) and Integer
    double real = 0.0;
    // Real: its text (ended by a NUL); String: the string.
    std::string_view text;
    char buffer[48];

    void SetText(const char* start, const char* end)
    {
        text = std::string_view(start, static_cast<size_t>(end - start));
    }
};

// A double as the shortest text that reads back the same, with ".0" added where the text would read
// back as an integer.
void SetReal(Scalar* scalar, double number)
{
    char* end = std::to_chars(scalar->buffer, scalar->buffer + sizeof scalar->buffer - 3, number).ptr;
    if (std::find_if(scalar->buffer, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    *end = '\0';
    scalar->type = Scalar::Type::Real;
    scalar->real = number;
    scalar->SetText(scalar->buffer, end);
}

void SetString(Scalar* scalar, std::string_view text)
{
    scalar->type = Scalar::Type::String;
    scalar->text = text;
}

void SetInteger(Scalar* scalar, int64_t number)
{
    scalar->type = Scalar::Type::Integer;
    scalar->integer = number;
}

void SetRealOrMarker(Scalar* scalar, double number)
{
    if (std::isnan(number))
        SetString(scalar, JSON_NAN_MARKER);
    else if (std::isinf(number))
        SetString(scalar, number > 0 ? JSON_INFINITY_MARKER : JSON_NEGATIVE_INFINITY_MARKER);
    else
        SetReal(scalar, number);
}

void SetInt64(Scalar* scalar, int64_t number)
{
    if (number >= JSON_INT_LOWEST && number <= JSON_INT_HIGHEST) {
        SetInteger(scalar, number);
        return;
    }
    const double asDouble = static_cast<double>(number);
    if (asDouble >= -9223372036854775808.0 && asDouble < 9223372036854775808.0
        && static_cast<int64_t>(asDouble) == number) {
        SetReal(scalar, asDouble);
        return;
    }
    const int length = std::snprintf(scalar->buffer, sizeof scalar->buffer, "%s%llx%s", JSON_INT64_PREFIX,
        static_cast<unsigned long long>(number), JSON_INT64_SUFFIX);
    SetString(scalar, std::string_view(scalar->buffer, static_cast<size_t>(length)));
}

// The scalar for a value other than a marked container, an array or a struct.
void ScalarOf(const RValue* value, Scalar* scalar)
{
    switch (value->Kind()) {
    case VALUE_REAL:
        SetRealOrMarker(scalar, value->val);
        return;
    case VALUE_STRING: {
        const char* text = RValue::GetText(value);
        SetString(scalar, text != nullptr ? std::string_view(text) : std::string_view());
        return;
    }
    case VALUE_PTR:
        if (value->ptr != nullptr) {
            const int length = std::snprintf(scalar->buffer, sizeof scalar->buffer, "%p", value->ptr);
            SetString(scalar, std::string_view(scalar->buffer, static_cast<size_t>(length)));
        }
        return;
    case VALUE_INT32:
        SetInteger(scalar, value->v32);
        return;
    case VALUE_REF:
        SetInteger(scalar, value->v64);
        return;
    case VALUE_INT64:
        SetInt64(scalar, value->v64);
        return;
    case VALUE_BOOL:
        scalar->type = Scalar::Type::Boolean;
        scalar->integer = value->val != 0.0 ? 1 : 0;
        return;
    default:
        return;
    }
}

json_object* ObjectOf(const Scalar& scalar)
{
    switch (scalar.type) {
    case Scalar::Type::Boolean:
        return json_object_new_boolean(scalar.integer != 0);
    case Scalar::Type::Integer:
        return json_object_new_int64(scalar.integer);
    case Scalar::Type::Real:
        return json_object_new_double_s(scalar.real, scalar.text.data());
    case Scalar::Type::String:
        return json_object_new_string_len(scalar.text.data(), static_cast<int>(scalar.text.size()));
    default:
        return nullptr;
    }
}

bool IsNested(const RValue* value)
{
    return (value->kind & DS_MARKS) != 0 || value->Kind() == VALUE_ARRAY || value->Kind() == VALUE_OBJECT;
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

// ---- The writer ----

class Writer {
public:
    Writer(printbuf* out, int flags) : m_out(out), m_flags(flags) { }

    void Value(const RValue* value, int level)
    {
        if (value->kind & DS_MARK_MAP) {
            if (const CDS_Map* map = g_DsMaps.Get(MarkedId(value)))
                Map(map, level);
            else
                Append("null");
            return;
        }
        if (value->kind & DS_MARK_LIST) {
            if (const CDS_List* list = g_DsLists.Get(MarkedId(value)))
                List(list, level);
            else
                Append("null");
            return;
        }
        switch (value->Kind()) {
        case VALUE_ARRAY: {
            const WritingGuard guard(value->pRefArray);
            if (guard.Entered() && value->pRefArray != nullptr)
                Array(value->pRefArray, level);
            else
                Append("null");
            return;
        }
        case VALUE_OBJECT: {
            const WritingGuard guard(value->pObj);
            if (guard.Entered() && value->pObj != nullptr)
                Struct(value->pObj, level);
            else
                Append("null");
            return;
        }
        default: {
            Scalar scalar;
            ScalarOf(value, &scalar);
            WriteScalar(scalar);
            return;
        }
        }
    }

private:
    // One JSON object or array: the opening bracket now, the separator and indent before each member,
    // the closing bracket at the end of the scope.
    class Container {
    public:
        Container(Writer& writer, char opening, char closing, int level)
            : m_writer(writer), m_closing(closing), m_level(level)
        {
            m_writer.Append(std::string_view(&opening, 1));
            if (m_writer.Pretty())
                m_writer.Append("\n");
        }
        ~Container()
        {
            if (m_writer.Pretty()) {
                if (m_members > 0)
                    m_writer.Append("\n");
                m_writer.Indent(m_level);
            }
            if (m_writer.Spaced())
                m_writer.Append(" ");
            m_writer.Append(std::string_view(&m_closing, 1));
        }
        Container(const Container&) = delete;
        Container& operator=(const Container&) = delete;

        // Starts the next member; its level.
        int Next()
        {
            if (m_members++ > 0)
                m_writer.Append(m_writer.Pretty() ? ",\n" : ",");
            if (m_writer.Spaced())
                m_writer.Append(" ");
            m_writer.Indent(m_level + 1);
            return m_level + 1;
        }
        int NextNamed(std::string_view name)
        {
            const int level = Next();
            m_writer.Quoted(name);
            m_writer.Append(m_writer.m_flags & JSON_C_TO_STRING_SPACED ? ": " : ":");
            return level;
        }

    private:
        Writer& m_writer;
        char m_closing;
        int m_level;
        int m_members = 0;
    };

    bool Pretty() const { return (m_flags & JSON_C_TO_STRING_PRETTY) != 0; }
    // The spaced form's blanks inside brackets, which the pretty form leaves out.
    bool Spaced() const { return (m_flags & JSON_C_TO_STRING_SPACED) != 0 && !Pretty(); }

    void Append(std::string_view text)
    {
        const int size = static_cast<int>(text.size());
        printbuf_memappend_fast(m_out, text.data(), size);
    }

    void Indent(int level)
    {
        if (Pretty())
            printbuf_memset(m_out, -1, ' ', level * 2);
    }

    // A JSON string: json-c's escapes, the slash included, and \u00xx for the other control bytes.
    void Quoted(std::string_view text)
    {
        Append("\"");
        size_t run = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const char* escape = nullptr;
            switch (byte) {
            case '\b':
                escape = "\\b";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '/':
                escape = "\\/";
                break;
            default:
                break;
            }
            char control[7];
            if (escape == nullptr && byte < ' ') {
                constexpr char HEX[] = "0123456789abcdef";
                std::memcpy(control, "\\u00", 4);
                control[4] = HEX[byte >> 4];
                control[5] = HEX[byte & 0xF];
                control[6] = '\0';
                escape = control;
            }
            if (escape == nullptr)
                continue;
            Append(text.substr(run, i - run));
            Append(escape);
            run = i + 1;
        }
        Append(text.substr(run));
        Append("\"");
    }

    void WriteScalar(const Scalar& scalar)
    {
        switch (scalar.type) {
        case Scalar::Type::Null:
            Append("null");
            return;
        case Scalar::Type::Boolean:
            Append(scalar.integer != 0 ? "true" : "false");
            return;
        case Scalar::Type::Integer: {
            char text[24];
            const char* end = std::to_chars(text, text + sizeof text, scalar.integer).ptr;
            Append(std::string_view(text, static_cast<size_t>(end - text)));
            return;
        }
        case Scalar::Type::Real:
            Append(scalar.text);
            return;
        case Scalar::Type::String:
            Quoted(scalar.text);
            return;
        }
    }

    static std::string_view StringKey(const RValue& key)
    {
        const char* text = RValue::GetText(&key);
        return text != nullptr ? std::string_view(text) : std::string_view();
    }

    void Map(const CDS_Map* map, int level)
    {
        const WritingGuard guard(map);
        if (!guard.Entered()) {
            Append("null");
            return;
        }
        if (!map->HasOnlyStringKeys()) {
            MapWithNamesMerged(map, level);
            return;
        }
        // Distinct string keys give distinct names.
        Container members(*this, '{', '}', level);
        DsMapWalk walk(map);
        while (const DsMapNode* node = walk.Next())
            Value(&node->value, members.NextNamed(StringKey(node->key)));
    }

    // A key of another kind is named by its text, which an earlier key may already have given: the
    // later value then takes the earlier member's place, as a JSON object keeps one member per name.
    void MapWithNamesMerged(const CDS_Map* map, int level)
    {
        std::vector<std::pair<std::string, const RValue*>> named;
        std::unordered_map<std::string, size_t> places;
        DsMapWalk walk(map);
        while (const DsMapNode* node = walk.Next()) {
            std::string name;
            if (node->key.Kind() == VALUE_STRING) {
                name = StringKey(node->key);
            } else {
                TextBuilder text;
                text.AppendValue(node->key);
                name = text.Text();
            }
            const auto [place, added] = places.emplace(name, named.size());
            if (added)
                named.emplace_back(std::move(name), &node->value);
            else
                named[place->second].second = &node->value;
        }
        Container members(*this, '{', '}', level);
        for (const auto& [name, value] : named)
            Value(value, members.NextNamed(name));
    }

    void List(const CDS_List* list, int level)
    {
        const WritingGuard guard(list);
        if (!guard.Entered()) {
            Append("null");
            return;
        }
        Container items(*this, '[', ']', level);
        for (int i = 0; i < list->count; ++i)
            Value(&list->items[i], items.Next());
    }

    void Array(RefDynamicArrayOfRValue* array, int level)
    {
        Container items(*this, '[', ']', level);
        for (int i = 0; i < array->length; ++i)
            Value(Array_ElementPtr(array, i), items.Next());
    }

    // The struct's members as Struct_ToJSON lists them: json-c scalars, and nested values this
    // module made (written here at their level), or null.
    void Struct(WZObjectBase* object, int level)
    {
        json_object* members = Struct_ToJSON(object);
        {
            Container written(*this, '{', '}', level);
            json_object_object_foreach(members, name, member)
            {
                const int memberLevel = written.NextNamed(name);
                if (const RValue* nested = NestedValue(member))
                    Value(nested, memberLevel);
                else
                    Append(json_object_to_json_string_ext(member, m_flags));
            }
        }
        json_object_put(members);
    }

    static const RValue* NestedValue(json_object* member)
    {
        return json_object_get_type(member) == json_type_object
            ? static_cast<const RValue*>(json_object_get_userdata(member))
            : nullptr;
    }

    printbuf* m_out;
    int m_flags;
};

// ---- Nested values as json-c objects ----

int WriteNested(json_object* object, printbuf* out, int level, int flags)
{
    Writer(out, flags).Value(static_cast<const RValue*>(json_object_get_userdata(object)), level);
    return 0;
}

void DeleteNested(json_object*, void* value) { delete static_cast<RValue*>(value); }

// An object holding a copy of the value, which its serializer writes.
json_object* NestedObject(const RValue* value)
{
    json_object* object = json_object_new_object();
    json_object_set_serializer(object, WriteNested, new RValue(*value), DeleteNested);
    return object;
}

}  // namespace

json_object* JSON_FromValue(const RValue* value)
{
    if (IsNested(value))
        return NestedObject(value);
    Scalar scalar;
    ScalarOf(value, &scalar);
    return ObjectOf(scalar);
}

json_object* JSON_FromMap(int map)
{
    RValue marked(static_cast<double>(map));
    marked.kind |= DS_MARK_MAP;
    return NestedObject(&marked);
}

void DsMap_ToJSON(int map, char** text)
{
    DsLockGuard hold;
    if (g_DsMaps.Get(map) == nullptr)
        return;
    json_object* object = JSON_FromMap(map);
    MEM_FREE(*text);
    *text = String_Duplicate(json_object_to_json_string_ext(object, JSON_C_TO_STRING_SPACED));
    json_object_put(object);
}
