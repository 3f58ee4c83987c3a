#pragma once
// The definitions list of a compiled program: every script and every piece of event code, each
// under its internal name, and the name records of the built-ins and variables the program uses.
// From this one list come both the link record the game-data loader reads (CompiledLink_Init) and
// the code list the packer puts into game.dat, so the two cannot drift apart.
//
// Code index = position in the compiled function table = position in the code list. Both are kept
// in the order of the internal names, so the order never depends on the order in which the linker
// happened to run the definitions' registrations.
//
// The program's own definitions (KRL_SCRIPT, KRL_EVENT, ... in AppLayer/Define.h) register into
// Program::Default(); tests build lists of their own.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "AppLayer/detail/ProgramRuntime.h"

namespace krl {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The list the program's definitions register into; CompiledLink_Init fills the link record from it.
    static Program& Default();

    // The instance variable slot count (also that of new structs and method objects).
    Program& InstanceSlots(int32_t count);
    // Registered as "krl_Script_" + the script name, and listed among the game's scripts.
    Program& Script(std::string_view scriptName, ScriptFunction function);
    // An object event, room creation code or other code, under its internal name as given.
    Program& Event(std::string_view internalName, EventFunction function);
    // Name records the loader fills with ids; the caller owns them.
    Program& FunctionName(NameRecord& record);
    Program& VariableName(NameRecord& record);
    // A global variable's record. The loader takes the first `global slot count` variable records
    // for the global names, so the global records are listed ahead of all others and their number is
    // the link record's global slot count.
    Program& GlobalName(NameRecord& record);

    // The position of a registered function in the compiled function table (its code index), or -1.
    int32_t CodeIndexOf(std::string_view internalName) const;

    // The record points into this list, which must outlive it and take no more definitions meanwhile.
    void Fill(CompiledLink* link);

    // {"code": [internal names in code-index order], "scripts": [{"name", "code"}, in the same order]}:
    // the input of the packer's --code-list option.
    std::string CodeListJson() const;

private:
    // Scripts are also listed among the game's scripts, under their names without "krl_Script_".
    enum class Kind { Script, Event };
    struct Definition {
        std::string name;
        Kind kind;
        CompiledFunctionPointer function;
    };

    Program& Add(std::string internalName, Kind kind, CompiledFunctionPointer function);

    int32_t m_instanceSlots = 0;
    int32_t m_globalNameCount = 0;          // the first entries of m_variableNames
    std::vector<Definition> m_definitions;  // ordered by internal name
    // Rebuilt by Fill from m_definitions.
    std::deque<NameRecord> m_ownRecords;
    std::vector<CompiledFunctionEntry> m_functions;
    // Null-terminated at all times.
    std::vector<NameRecord*> m_functionNames{nullptr};
    std::vector<NameRecord*> m_variableNames{nullptr};
};

}  // namespace krl
