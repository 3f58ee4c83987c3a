/*
 * Keeps the definitions sorted by internal name while they register, so a definition's position is
 * all that is needed for its code index. Fill and CodeListJson both walk that one vector from
 * front to back, which makes entry i of the function table and entry i of the JSON code array the
 * same code. Name records stay with their callers; only pointers to them are held, in two
 * null-terminated arrays, with the globals packed at the front of the variable one.
 */
#include "AppLayer/Program.h"

#include <json-c/json.h>

#include <algorithm>
#include <memory>

#include "Files/Code/StackTrace.h"

namespace krl {

namespace {

// Script puts this in front of a name and CodeListJson cuts it off again by its length.
constexpr std::string_view SCRIPT_PREFIX = "krl_Script_";

}  // namespace

Program& Program::InstanceSlots(int32_t count)
{
    m_instanceSlots = count;
    return *this;
}

Program& Program::Script(std::string_view scriptName, ScriptFunction function)
{
    return Add(std::string(SCRIPT_PREFIX) + std::string(scriptName), Kind::Script,
        reinterpret_cast<CompiledFunctionPointer>(function));
}

Program& Program::Event(std::string_view internalName, EventFunction function)
{
    return Add(std::string(internalName), Kind::Event, reinterpret_cast<CompiledFunctionPointer>(function));
}

Program& Program::FunctionName(NameRecord& record)
{
    // The last element is the terminating null, so the record goes in before it: {a, null} becomes
    // {a, b, null}.
    m_functionNames.insert(m_functionNames.end() - 1, &record);
    return *this;
}

Program& Program::VariableName(NameRecord& record)
{
    m_variableNames.insert(m_variableNames.end() - 1, &record);
    return *this;
}

Program& Program::GlobalName(NameRecord& record)
{
    // Goes after the earlier globals and before the first other variable: {hp, null} with count 0
    // becomes {g, hp, null} with count 1.
    m_variableNames.insert(m_variableNames.begin() + m_globalNameCount, &record);
    ++m_globalNameCount;
    return *this;
}

Program& Program::Add(std::string internalName, Kind kind, CompiledFunctionPointer function)
{
    // An equal name lands after those already present, so a name defined twice is kept twice, in
    // order of registration.
    const auto position = std::upper_bound(m_definitions.begin(), m_definitions.end(), internalName,
        [](const std::string& name, const Definition& definition) { return name < definition.name; });
    m_definitions.insert(position, Definition{std::move(internalName), kind, function});
    return *this;
}

int32_t Program::CodeIndexOf(std::string_view internalName) const
{
    // Finds the first name not less than the wanted one, which may be a different name; hence the
    // comparison below.
    const auto found = std::lower_bound(m_definitions.begin(), m_definitions.end(), internalName,
        [](const Definition& definition, std::string_view name) { return definition.name < name; });
    if (found == m_definitions.end() || found->name != internalName)
        return -1;
    return static_cast<int32_t>(found - m_definitions.begin());
}

void Program::Fill(CompiledLink* link)
{
    // Starting empty lets Fill run again without doubling the table, but the function entries of a
    // record filled earlier then point at released storage.
    m_ownRecords.clear();
    m_functions.clear();
    for (const Definition& definition : m_definitions) {
        // A deque does not move its elements when it grows at the end, so the address stored in
        // the table entry stays valid.
        NameRecord& own = m_ownRecords.emplace_back(NameRecord{definition.name.c_str(), -1, 0});
        m_functions.push_back(CompiledFunctionEntry{definition.name.c_str(), definition.function, &own});
    }
    *link = CompiledLink{
        .embeddedGameData = nullptr,
        .embeddedGameDataSize = 0,
        .globalVariableSlotCount = m_globalNameCount,
        .instanceVariableSlotCount = m_instanceSlots,
        .compiledFunctionCount = static_cast<int32_t>(m_functions.size()),
        .variableNames = m_variableNames.data(),
        .functionNames = m_functionNames.data(),
        .functions = m_functions.data(),
        .stackTraceHead = &g_StackTraceHead,
    };
}

std::string Program::CodeListJson() const
{
    using JsonPointer = std::unique_ptr<json_object, decltype(&json_object_put)>;
    // Adding a child hands its reference to the parent, so releasing the top object frees the
    // whole tree.
    const JsonPointer top(json_object_new_object(), json_object_put);
    json_object* code = json_object_new_array();
    json_object* scripts = json_object_new_array();
    json_object_object_add(top.get(), "code", code);
    json_object_object_add(top.get(), "scripts", scripts);
    for (const Definition& definition : m_definitions) {
        json_object_array_add(code, json_object_new_string(definition.name.c_str()));
        // The kind decides, not the name: an event's name is taken as given.
        if (definition.kind != Kind::Script)
            continue;
        json_object* script = json_object_new_object();
        const std::string scriptName = definition.name.substr(SCRIPT_PREFIX.size());
        json_object_object_add(script, "name", json_object_new_string(scriptName.c_str()));
        json_object_object_add(script, "code", json_object_new_string(definition.name.c_str()));
        json_object_array_add(scripts, script);
    }
    // The text belongs to the top object, so it is copied before that object is released.
    return std::string(
               json_object_to_json_string_ext(top.get(), JSON_C_TO_STRING_PRETTY | JSON_C_TO_STRING_NOSLASHESCAPE))
        + "\n";
}

}  // namespace krl
