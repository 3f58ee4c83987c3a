/*
 * Turns JSON texts into effect descriptions and keeps them in one catalogue by name. FEDS_Load
 * fills it from the game data, so its loader has to be registered before that data is read.
 * GetEffectDescription answers from the catalogue and, on a miss, builds a description and stores
 * it, so that later lookups return the same object. Both routes parse with ParseEffectDescription,
 * which reads each parameter in turn and sizes its value blocks from the declared type and counts.
 */
#include "Files/Graphics/Graphics_Effects.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameDataView.h"
#include "Files/IO/JSON.h"
#include "Files/Value/Error.h"
#include "Files/Value/Value.h"
#include "Files/Variable/VariableAccess.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

// The map owns the descriptions through pointers, so addresses given to callers survive a rehash.
// They end when an entry of the same name replaces theirs or the catalogue is cleared.
std::unordered_map<std::string, std::unique_ptr<EffectDescription>> s_catalogue;

// Releases the parsed tree on every way out of the parser; releasing null does nothing. Objects
// fetched from the tree are borrowed from it, so the root alone is released.
struct JsonHolder {
    json_object* object = nullptr;
    ~JsonHolder() { json_object_put(object); }
};

// A member that is absent or not a string gives an empty text; numbers are not converted.
std::string TextMember(json_object* object, const char* key)
{
    json_object* member = nullptr;
    if (!json_object_object_get_ex(object, key, &member) || !json_object_is_type(member, json_type_string))
        return {};
    return json_object_get_string(member);
}

// json-c represents a JSON null as a null pointer, so a key holding null looks the same as an
// absent one.
json_object* Member(json_object* object, const char* key)
{
    json_object* member = nullptr;
    return json_object_object_get_ex(object, key, &member) ? member : nullptr;
}

int IntMember(json_object* object, const char* key)
{
    json_object* member = Member(object, key);
    if (member == nullptr)
        return 0;
    RValue value;
    JSON_ToDsValue(member, &value);
    return WZGI32(&value, 0);
}

// The position plus one is the type, so the order of the names must follow EffectParameterType:
// "int" at index 1 gives PARAMETER_INT, which is 2. The match is exact, including case.
int TypeOf(const std::string& type)
{
    static constexpr const char* NAMES[] = {"float", "int", "bool", "sampler"};
    for (int i = 0; i < 4; ++i)
        if (type == NAMES[i])
            return i + 1;
    return PARAMETER_UNKNOWN;
}

// Stores element `index` of the block from a JSON value, converted to the parameter's type.
void StoreValue(EffectValues* values, int type, int index, json_object* element)
{
    // The index isn't checked here; callers keep it below the total the block was made with.
    // Floats and ints take four bytes each, so element 3 fills bytes 12 to 15, while a bool takes
    // one byte.
    RValue value;
    JSON_ToDsValue(element, &value);
    switch (type) {
    case PARAMETER_FLOAT: {
        const float number = WZGF(&value, 0);
        std::memcpy(values->bytes.data() + 4 * index, &number, 4);
        break;
    }
    case PARAMETER_INT: {
        const int32_t number = WZGI32(&value, 0);
        std::memcpy(values->bytes.data() + 4 * index, &number, 4);
        break;
    }
    case PARAMETER_BOOL:
        values->bytes[index] = WZGB(&value, 0) ? 1 : 0;
        break;
    case PARAMETER_SAMPLER:
        // A value that is not a string still fills its place, with an empty name, so later
        // samplers keep their index.
        values->names[index] = value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "";
        break;
    default:
        break;
    }
}

// Blocks start as zeros or empty names, which is what the elements past the end of a short JSON
// array keep.
std::unique_ptr<EffectValues> NewValues(int type, int total)
{
    auto values = std::make_unique<EffectValues>();
    if (type == PARAMETER_SAMPLER)
        values->names.resize(total);
    else
        values->bytes.assign(static_cast<size_t>(total) * (type == PARAMETER_BOOL ? 1 : 4), 0);
    return values;
}

// An array of values (the first key holding one, else the second), or a single value from the first
// key that has one when the parameter is one plain element; null otherwise.
std::unique_ptr<EffectValues> ReadValues(
    json_object* object, const EffectParameter& parameter, const char* first, const char* second)
{
    if (parameter.type == PARAMETER_UNKNOWN)
        return nullptr;
    // An array size of 0 means a plain parameter and counts as 1: 4 elements with size 0 give 4
    // values, 2 elements with size 2 also give 4. At the limits ReadParameter sets, 4096 x 65536
    // is 268435456, which fits an int.
    const int total = std::max(parameter.elements, 0) * std::max(parameter.arraySize, 1);
    for (const char* key : {first, second}) {
        json_object* member = key != nullptr ? Member(object, key) : nullptr;
        if (member == nullptr || !json_object_is_type(member, json_type_array))
            continue;
        std::unique_ptr<EffectValues> values = NewValues(parameter.type, total);
        // Surplus JSON entries are dropped: five values for a block of four store the first four.
        const int count = std::min(total, static_cast<int>(json_object_array_length(member)));
        for (int i = 0; i < count; ++i)
            StoreValue(values.get(), parameter.type, i, json_object_array_get_idx(member, i));
        return values;
    }
    if (parameter.elements != 1 || parameter.arraySize != 0)
        return nullptr;
    for (const char* key : {first, second}) {
        json_object* member = key != nullptr ? Member(object, key) : nullptr;
        if (member == nullptr)
            continue;
        std::unique_ptr<EffectValues> values = NewValues(parameter.type, 1);
        StoreValue(values.get(), parameter.type, 0, member);
        return values;
    }
    return nullptr;
}

EffectParameter ReadParameter(json_object* object)
{
    EffectParameter parameter;
    parameter.name = TextMember(object, "name");
    parameter.displayName = TextMember(object, "displayname");
    parameter.type = TypeOf(TextMember(object, "type"));
    parameter.elements = IntMember(object, "elements");
    parameter.arraySize = IntMember(object, "arraysize");
    // A block never grows past what a shader uniform could take.
    if (parameter.elements < 0 || parameter.elements > 4096 || parameter.arraySize < 0 || parameter.arraySize > 65536)
        parameter.type = PARAMETER_UNKNOWN;
    // The type and both counts must be read and range-checked before this point, because
    // ReadValues sizes its blocks from them and returns null for an unknown type. Counts out of
    // range therefore leave no values at all.
    parameter.defaults = ReadValues(object, parameter, "defaults", "default");
    parameter.minimum = ReadValues(object, parameter, "min", nullptr);
    parameter.maximum = ReadValues(object, parameter, "max", nullptr);
    if (parameter.type == PARAMETER_SAMPLER) {
        const std::string options = TextMember(object, "options");
        // Splits the options at each bar. For "repeat|filter", 13 characters long, the pieces
        // start at 0 and 7; the second search finds no bar, so the end is capped at 13 and the
        // next start, 14, ends the loop.
        for (size_t start = 0; start <= options.size();) {
            const size_t end = std::min(options.find('|', start), options.size());
            const std::string piece = options.substr(start, end - start);
            parameter.repeat |= piece == "repeat";
            parameter.filter |= piece == "filter";
            start = end + 1;
        }
    }
    return parameter;
}

EffectDescription* Insert(const std::string& name, std::unique_ptr<EffectDescription> description)
{
    // A name already present gets the new description and the old one is destroyed, so of two
    // chunk entries with one name the later wins.
    std::unique_ptr<EffectDescription>& slot = s_catalogue[name];
    slot = std::move(description);
    return slot.get();
}

bool StartsWith(const char* text, const char* start) { return std::strncmp(text, start, std::strlen(start)) == 0; }

// The text of the global variable of that name, when there is one holding a string.
bool GlobalText(const std::string& name, std::string* text)
{
    for (int slot = 0; slot < Variable_GlobalNameCount(); ++slot) {
        const char* global = Variable_GlobalName(slot);
        if (global == nullptr || name != global)
            continue;
        RValue value;
        // The first slot with the name decides: if it can't be read or holds no string, the search
        // stops there.
        if (!Variable_Global_Get(slot, ARRAY_INDEX_NONE, &value, false, false) || value.Kind() != VALUE_STRING)
            return false;
        *text = RValue::GetText(&value);
        return true;
    }
    return false;
}

}  // namespace

void ParseEffectDescription(EffectDescription* description, const char* json)
{
    JsonHolder parsed;
    if (json == nullptr || !JSON_Parse(json, std::strlen(json), &parsed.object)) {
        Error_Raise("JSON parse error");
        return;
    }
    json_object* top = parsed.object;
    // Valid JSON that is not an object leaves the description as it was, without raising an error.
    if (!json_object_is_type(top, json_type_object))
        return;
    description->name = TextMember(top, "name");
    description->displayName = TextMember(top, "displayname");
    const std::string type = TextMember(top, "type");
    // Any other type text gives EFFECT_NONE, and the target name then still takes the "_shader"
    // ending.
    description->kind = type == "filter" ? EFFECT_FILTER : type == "effect" ? EFFECT_SCRIPT : EFFECT_NONE;
    description->targetName = description->kind == EFFECT_SCRIPT ? description->name : description->name + "_shader";
    json_object* parameters = Member(top, "parameters");
    if (parameters == nullptr || !json_object_is_type(parameters, json_type_array))
        return;
    // An entry that is not an object is reported and skipped, so later parameters move down and
    // their indices may differ from those in the JSON.
    for (size_t i = 0; i < json_object_array_length(parameters); ++i) {
        json_object* entry = json_object_array_get_idx(parameters, i);
        if (json_object_is_type(entry, json_type_object))
            description->parameters.push_back(ReadParameter(entry));
        else
            OutputConsole->Output("Malformed parameter in filter/effect %s\n", description->name.c_str());
    }
}

bool FEDS_Load(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!file.U32(uint64_t{chunk.body} + 4, &count, "effect table"))
        return false;
    // Computed in 64 bits because the count comes from the file: 0x40000000 entries times 4 would
    // wrap to 0 in 32 bits and pass the check.
    if (8 + uint64_t{count} * 4 > chunk.length) {
        file.Damage("effect table", chunk.body);
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0, nameOffset = 0, textOffset = 0;
        const char* name = nullptr;
        const char* text = nullptr;
        if (!file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &at, "effect table")
            || !file.U32(at, &nameOffset, "effect entry") || !file.U32(uint64_t{at} + 4, &textOffset, "effect entry")
            || !file.Text(nameOffset, &name, "effect name") || !file.Text(textOffset, &text, "effect description"))
            return false;
        auto description = std::make_unique<EffectDescription>();
        ParseEffectDescription(description.get(), text != nullptr ? text : "");
        // The key is the name stored in the chunk entry, not the "name" inside the JSON text.
        // Entries stored before a failing one stay in the catalogue.
        Insert(name != nullptr ? name : "", std::move(description));
    }
    return true;
}

bool Effects_RegisterChunkLoader() { return GameData_RegisterChunkLoader("FEDS", FEDS_Load); }

const EffectDescription* GetEffectDescription(const char* name)
{
    const std::string key = name != nullptr ? name : "";
    const auto found = s_catalogue.find(key);
    if (found != s_catalogue.end())
        return found->second.get();
    auto description = std::make_unique<EffectDescription>();
    std::string text;
    // For "glow" this looks for a global called "glow_info"; its text takes priority over what the
    // name suggests.
    if (GlobalText(key + "_info", &text)) {
        OutputConsole->Output("Info string found for filter/effect \"%s\":\n%s\n", key.c_str(), text.c_str());
        ParseEffectDescription(description.get(), text.c_str());
        return Insert(key, std::move(description));
    }
    description->name = key;
    description->displayName = key;
    const bool effect = StartsWith(key.c_str(), "effect_") || StartsWith(key.c_str(), "_effect_");
    description->kind = effect ? EFFECT_SCRIPT : EFFECT_FILTER;
    description->targetName = effect ? key : key + "_shader";
    return Insert(key, std::move(description));
}

void Effects_FreeAll() { s_catalogue.clear(); }
