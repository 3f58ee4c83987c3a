#pragma once
// The script table: the callable functions of the game, loaded from the game data's script chunk,
// bound to their compiled functions at game preparation, looked up by name, index or function and
// called by index. A script's id is its index + 100000.
//
// Slots may be empty (no entry, no name). The name array holds the table's own copies of the names.

#include <cstdint>
#include <span>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Script/Code.h"
#include "Files/Value/ArgArray.h"

constexpr int SCRIPT_ID_BASE = 100000;

struct CScript {
    CScript(const char* scriptName, int32_t scriptCodeIndex);
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Binds the compiled function of the code index (none when the index lies outside the table).
    bool Prepare();
    // The script's "[[Method]]" object named after the script, made on first use: its statics and the
    // prototype of the structs it constructs.
    WZObjectBase* GetFunctionObject();

    CompiledFunctionEntry* compiledEntry = nullptr;
    CCode* code = nullptr;  // owned; the bytecode unit when no compiled function is bound
    WZObjectBase* functionObject = nullptr;
    int32_t codeIndex;  // top bit: a flag that method values inherit as object flag 4
    const char* name;
};

// ---- Table lifecycle ----
void Script_Init();
// Reads the script chunk: u32 count, then count u32 file offsets (0: an empty slot) of
// {u32 name text offset, u32 code index}. Every offset is checked against the file; false after
// reporting a bad chunk.
bool Script_Load(const uint8_t* file, uint32_t fileSize, uint32_t bodyOffset, uint32_t bodyLength);
// Binds every script, then runs the global initialisation code units, in order, with the global
// object as self and other.
bool Script_Prepare(std::span<const int32_t> globalInitCodeIndices);
void Script_Free();

// ---- Look-ups ----
// The table the inline look-up reads: every script call from bytecode looks its callee up.
struct ScriptEntries {
    CScript** entries = nullptr;
    int count = 0;
};
extern ScriptEntries g_ScriptEntries;
inline CScript* Script_Get(int index)
{
    if (index < 0 || index >= g_ScriptEntries.count)
        return nullptr;
    return g_ScriptEntries.entries[index];
}
int Script_Count();
// True for an existing entry; ids from 100000 are reduced first.
bool Script_Exists(int id);
// Exact name, from the last entry down; -1 when none.
int Script_FindByName(const char* name);
// "krl_Script_" + name or the plain name, from the last entry down; the script id or -1.
int Script_FindIndex(const char* name);
// The name without its "krl_Script_" prefix; "<undefined>" for an invalid id.
const char* Script_GetName(int id);
// The script's name without its "krl_Script_" prefix.
const char* Script_ShownName(const CScript* script);
CScript* Script_FindByFunction(ScriptFunction function);
CScript* Script_FindByCodeIndex(int32_t codeIndex);

// ---- Calls ----
// Calls script `idOrIndex` with the holder's arguments; false for an invalid index or empty slot.
bool Script_Call(int idOrIndex, CInstance* self, CInstance* other, int argc, RValue* result, ArgArray* holder);
