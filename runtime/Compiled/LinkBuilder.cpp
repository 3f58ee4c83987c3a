/*
 * Collects compiled functions and name records and exposes them as one link record. The
 * registering calls each return the builder so they can be chained, and the function ones meet in
 * Add, which stores the name and a record of its own. Fill hands out pointers into the builder's
 * lists, so it has to come after the last registration.
 */
#include "Compiled/LinkBuilder.h"

#include "Files/Code/StackTrace.h"

LinkBuilder& LinkBuilder::SlotCounts(int32_t globalSlots, int32_t instanceSlots)
{
    m_globalSlots = globalSlots;
    m_instanceSlots = instanceSlots;
    return *this;
}

LinkBuilder& LinkBuilder::Script(std::string_view scriptName, ScriptFunction function)
{
    return Add("krl_Script_" + std::string(scriptName), reinterpret_cast<CompiledFunctionPointer>(function));
}

LinkBuilder& LinkBuilder::GlobalScript(std::string_view assetName, ScriptFunction function)
{
    return Add("krl_GlobalScript_" + std::string(assetName), reinterpret_cast<CompiledFunctionPointer>(function));
}

LinkBuilder& LinkBuilder::Event(std::string_view name, EventFunction function)
{
    return Add(std::string(name), reinterpret_cast<CompiledFunctionPointer>(function));
}

LinkBuilder& LinkBuilder::FunctionName(NameRecord& record)
{
    // Inserting before the last element keeps the closing null in place: {null} becomes {&record,
    // null}.
    m_functionNames.insert(m_functionNames.end() - 1, &record);
    return *this;
}

LinkBuilder& LinkBuilder::VariableName(NameRecord& record)
{
    m_variableNames.insert(m_variableNames.end() - 1, &record);
    return *this;
}

LinkBuilder& LinkBuilder::Add(std::string internalName, CompiledFunctionPointer function)
{
    // A deque does not move its elements when it grows at the end, so the pointers to this text
    // and to the record below stay valid.
    const char* name = m_names.emplace_back(std::move(internalName)).c_str();
    NameRecord& own = m_ownRecords.emplace_back(NameRecord{name, -1, 0});
    m_functions.push_back(CompiledFunctionEntry{name, function, &own});
    return *this;
}

int32_t LinkBuilder::CodeIndexOf(std::string_view internalName) const
{
    for (size_t i = 0; i < m_functions.size(); ++i) {
        if (internalName == m_functions[i].name)
            return static_cast<int32_t>(i);
    }
    // Callers must check for -1 before using the result as a table position.
    return -1;
}

void LinkBuilder::Fill(CompiledLink* link)
{
    *link = CompiledLink{
        .embeddedGameData = nullptr,
        .embeddedGameDataSize = 0,
        .globalVariableSlotCount = m_globalSlots,
        .instanceVariableSlotCount = m_instanceSlots,
        .compiledFunctionCount = static_cast<int32_t>(m_functions.size()),
        .variableNames = m_variableNames.data(),
        .functionNames = m_functionNames.data(),
        .functions = m_functions.data(),
        .stackTraceHead = &g_StackTraceHead,
    };
}
