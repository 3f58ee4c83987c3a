#pragma once
// Builds the link record of a compiled program: each compiled function registered under its internal
// name, the name records the program reads ids from, and the slot counts.
//
//     void CompiledLink_Init(CompiledLink* link)
//     {
//         static LinkBuilder builder;
//         builder.SlotCounts(1857, 1857)
//             .Script("SaveQor", SaveQor)
//             .Event("krl_Object_g_Create_0", GCreate)
//             .FunctionName(g_fn_string_upper);
//         builder.Fill(link);
//     }
//
// The builder owns the texts, entries and lists the record points at: it must outlive the record.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"

class LinkBuilder {
public:
    LinkBuilder() = default;
    LinkBuilder(const LinkBuilder&) = delete;
    LinkBuilder& operator=(const LinkBuilder&) = delete;

    LinkBuilder& SlotCounts(int32_t globalSlots, int32_t instanceSlots);
    // Registered as "krl_Script_" + the script name.
    LinkBuilder& Script(std::string_view scriptName, ScriptFunction function);
    // The global code of a script asset, registered as "krl_GlobalScript_" + the asset name.
    LinkBuilder& GlobalScript(std::string_view assetName, ScriptFunction function);
    // An object event, room creation code or other code, under its internal name as given.
    LinkBuilder& Event(std::string_view name, EventFunction function);
    // Name records the program reads ids from; the program owns them.
    LinkBuilder& FunctionName(NameRecord& record);
    LinkBuilder& VariableName(NameRecord& record);

    // The position of a registered function in the compiled function table (its code index), or -1.
    int32_t CodeIndexOf(std::string_view internalName) const;

    void Fill(CompiledLink* link);

private:
    LinkBuilder& Add(std::string internalName, CompiledFunctionPointer function);

    int32_t m_globalSlots = 0;
    int32_t m_instanceSlots = 0;
    std::deque<std::string> m_names;
    std::deque<NameRecord> m_ownRecords;
    std::vector<CompiledFunctionEntry> m_functions;
    // Null-terminated at all times.
    std::vector<NameRecord*> m_functionNames{nullptr};
    std::vector<NameRecord*> m_variableNames{nullptr};
};
