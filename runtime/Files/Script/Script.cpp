/*
 * Loads the script table from the game data, binds scripts to their code, and serves look-ups and
 * calls by id, name, function or code index. Script_Load fills the entries, then Script_Prepare
 * binds them and runs the global initialisation codes; a look-up by function finds nothing before
 * that. The entries, their names and the name map are built and dropped together, because the
 * other two point into the names. Ids may come with or without SCRIPT_ID_BASE, which is taken off
 * before the table is indexed.
 */
#include "Files/Script/Script.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/Code/Arguments.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/NetworkServices.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/Value/Error.h"
#include "Files/Value/String.h"

ScriptEntries g_ScriptEntries;

namespace {

constexpr const char* SCRIPT_PREFIX = "krl_Script_";
// Must equal the length of SCRIPT_PREFIX, since Script_ShownName both compares and skips this many
// characters.
constexpr size_t SCRIPT_PREFIX_LENGTH = 11;
constexpr int SCRIPT_NAME_TEXT_SIZE = 1024;

struct ScriptTable {
    // Owned copies, one per script position. The keys of byName and the name of each CScript point
    // into them, so they may only be freed along with the entries.
    char** names = nullptr;
    // The last script of each name: names are looked up for every name the program links.
    std::unordered_map<std::string_view, int> byName;
    CCode** globalInitCodes = nullptr;
    int globalInitCount = 0;
};

ScriptTable s_scripts;

// Brings both forms to a table position: SCRIPT_ID_BASE + 5 and plain 5 both give 5.
int ReduceId(int id) { return id >= SCRIPT_ID_BASE ? id - SCRIPT_ID_BASE : id; }

void DeleteEntries()
{
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        delete g_ScriptEntries.entries[i];
        Mem_Free(s_scripts.names[i]);
    }
    MEM_FREE(g_ScriptEntries.entries);
    MEM_FREE(s_scripts.names);
    g_ScriptEntries.entries = nullptr;
    s_scripts.names = nullptr;
    s_scripts.byName.clear();
    g_ScriptEntries.count = 0;
    CompiledCode_ForgetScriptCaches();
}

void DeleteGlobalInitCodes()
{
    for (int i = 0; i < s_scripts.globalInitCount; ++i)
        delete s_scripts.globalInitCodes[i];
    MEM_FREE(s_scripts.globalInitCodes);
    s_scripts.globalInitCodes = nullptr;
    s_scripts.globalInitCount = 0;
}

// ---- Reading the chunk: every offset is checked before it is read ----

bool ReadU32(const uint8_t* file, uint32_t fileSize, uint64_t offset, uint32_t* out)
{
    // The offset is 64 bits wide, so adding 4 to a value near the 32-bit limit cannot wrap round
    // to a small number and pass the check.
    if (offset + 4 > fileSize)
        return false;
    *out = static_cast<uint32_t>(file[offset]) | static_cast<uint32_t>(file[offset + 1]) << 8
        | static_cast<uint32_t>(file[offset + 2]) << 16 | static_cast<uint32_t>(file[offset + 3]) << 24;
    return true;
}

// The NUL-terminated text at offset, or null when it does not end inside the file.
const char* ReadText(const uint8_t* file, uint32_t fileSize, uint32_t offset)
{
    if (offset >= fileSize || memchr(file + offset, 0, fileSize - offset) == nullptr)
        return nullptr;
    return reinterpret_cast<const char*>(file + offset);
}

// Drops whatever part of the table was already loaded and answers false, so the loader can return
// its result directly.
bool ReportBadChunk(const char* what, uint32_t value)
{
    Error_Raise("Bad script chunk: %s (%u)", what, value);
    DeleteEntries();
    return false;
}

void RunGlobalInitCodes()
{
    CInstance* global = Object_AsInstance(GC_GetGlobalObject());
    for (int i = 0; i < s_scripts.globalInitCount; ++i) {
        // Asked before each code, so one that ends the game keeps the remaining ones from running.
        if (g_CodeServices.gameEndRequested())
            return;
        RValue result;
        Code_ExecuteChecked(global, global, s_scripts.globalInitCodes[i], &result, 0);
    }
}

// Sets the current argument array for a call and puts the previous one back on every exit.
class CurrentArgumentsScope {
public:
    // The old values are saved in the initialisers, before the body overwrites them. Nested calls
    // therefore unwind in reverse order, each putting back its caller's arguments.
    CurrentArgumentsScope(RValue* args, int count) : m_args(g_CurrentArgs), m_count(g_CurrentArgCount)
    {
        g_CurrentArgs = args;
        g_CurrentArgCount = count;
    }
    ~CurrentArgumentsScope()
    {
        g_CurrentArgs = m_args;
        g_CurrentArgCount = m_count;
    }
    CurrentArgumentsScope(const CurrentArgumentsScope&) = delete;
    CurrentArgumentsScope& operator=(const CurrentArgumentsScope&) = delete;

private:
    RValue* m_args;
    int m_count;
};

}  // namespace

// ---- Script entries ----

CScript::CScript(const char* scriptName, int32_t scriptCodeIndex) : codeIndex(scriptCodeIndex), name(scriptName) { }

CScript::~CScript()
{
    // The entry owns its bytecode unit; deleting the unit also takes it off the global code list.
    delete code;
    if (functionObject == nullptr)
        return;
    // The object may outlive the table; its class text must not point at the freed name.
    functionObject->classText = "[[Method]]";
    GC_RemoveRoot(functionObject);
}

bool CScript::Prepare()
{
    const auto index = static_cast<int32_t>(static_cast<uint32_t>(codeIndex) & ~CODE_INDEX_FLAG);
    compiledEntry = CompiledLink_FunctionAt(index);
    // Bytecode is used only where no compiled function exists, and the test on code keeps a second
    // Prepare from making another unit.
    if (compiledEntry == nullptr && code == nullptr && VM_CodeRecord(index) != nullptr) {
        // The unit belongs to this entry and carries the script's flag bit; it is listed all the same,
        // so the debugger's description and the profiler's report name it.
        code = new CCode(static_cast<int32_t>(static_cast<uint32_t>(index) | CODE_INDEX_FLAG), 0);
        // Borrowed from the entry, which is safe to hold because DeleteEntries deletes the entry,
        // and this unit with it, before freeing the name.
        code->name = name;
        Code_AddToList(code);
    }
    return true;
}

WZObjectBase* CScript::GetFunctionObject()
{
    if (functionObject == nullptr) {
        functionObject = Method_CreatePrototype();
        functionObject->classText = name;
    }
    return functionObject;
}

// ---- Table lifecycle ----

void Script_Init()
{
    Runner_DebugOutput("Script_Init called with Script_Main_number %d\n", g_ScriptEntries.count);
    DeleteEntries();
}

bool Script_Load(const uint8_t* file, uint32_t fileSize, uint32_t bodyOffset, uint32_t bodyLength)
{
    DeleteEntries();
    if (uint64_t{bodyOffset} + bodyLength > fileSize)
        return ReportBadChunk("body outside the game data", bodyOffset);
    uint32_t count = 0;
    // The body is a 4-byte count followed by 4 bytes per script, so a length of 20 allows at most
    // (20 - 4) / 4 = 4 scripts. Testing for less than 4 first keeps the subtraction from wrapping,
    // and dividing avoids an overflow of count * 4.
    if (!ReadU32(file, fileSize, bodyOffset, &count) || bodyLength < 4 || (bodyLength - 4) / 4 < count)
        return ReportBadChunk("count larger than the chunk", count);

    g_ScriptEntries.entries = static_cast<CScript**>(MEM_ALLOC_CLEAR(sizeof(CScript*) * (count + 1)));
    s_scripts.names = static_cast<char**>(MEM_ALLOC_CLEAR(sizeof(char*) * (count + 1)));
    // Set before the loop, because DeleteEntries goes by this count when a bad entry stops the
    // load halfway.
    g_ScriptEntries.count = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entryOffset = 0;
        uint32_t nameOffset = 0;
        uint32_t codeIndex = 0;
        ReadU32(file, fileSize, uint64_t{bodyOffset} + 4 + uint64_t{i} * 4, &entryOffset);
        // An offset of 0 leaves a null slot. Later scripts keep their positions, and every walk
        // over the entries has to allow for null.
        if (entryOffset == 0)
            continue;
        if (!ReadU32(file, fileSize, entryOffset, &nameOffset)
            || !ReadU32(file, fileSize, uint64_t{entryOffset} + 4, &codeIndex))
            return ReportBadChunk("entry outside the game data", entryOffset);
        const char* name = nameOffset == 0 ? "" : ReadText(file, fileSize, nameOffset);
        if (name == nullptr)
            return ReportBadChunk("name outside the game data", nameOffset);
        s_scripts.names[i] = String_Duplicate(name);
        // For a repeated name the later position replaces the earlier one, while the key still
        // points into the first copy; both copies live until the table is dropped.
        s_scripts.byName.insert_or_assign(s_scripts.names[i], static_cast<int>(i));
        g_ScriptEntries.entries[i] = new CScript(s_scripts.names[i], static_cast<int32_t>(codeIndex));
    }
    return true;
}

bool Script_Prepare(std::span<const int32_t> globalInitCodeIndices)
{
    Method_GetPrototype();
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        if (g_ScriptEntries.entries[i] != nullptr)
            g_ScriptEntries.entries[i]->Prepare();
    }
    g_NetworkServices.waitForDebugger();

    DeleteGlobalInitCodes();
    const int count = static_cast<int>(globalInitCodeIndices.size());
    s_scripts.globalInitCodes = static_cast<CCode**>(MEM_ALLOC_CLEAR(sizeof(CCode*) * static_cast<size_t>(count + 1)));
    for (int i = 0; i < count; ++i)
        s_scripts.globalInitCodes[i] = new CCode(globalInitCodeIndices[static_cast<size_t>(i)], 0);
    s_scripts.globalInitCount = count;
    // Runs only after every script has been prepared, so initialisation code can call scripts from
    // anywhere in the table.
    RunGlobalInitCodes();
    return true;
}

void Script_Free()
{
    Runner_DebugOutput("Script_Free called with %d and global %d\n", g_ScriptEntries.count, s_scripts.globalInitCount);
    DeleteEntries();
    DeleteGlobalInitCodes();
}

// ---- Look-ups ----

int Script_Count() { return g_ScriptEntries.count; }

bool Script_Exists(int id) { return Script_Get(ReduceId(id)) != nullptr; }

int Script_FindByName(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto found = s_scripts.byName.find(name);
    return found != s_scripts.byName.end() ? found->second : -1;
}

int Script_FindIndex(const char* name)
{
    if (name == nullptr)
        return -1;
    char prefixed[SCRIPT_NAME_TEXT_SIZE];
    // The buffer leaves room for 1012 characters of the name after the 11 of the prefix and the
    // terminator; snprintf cuts off anything beyond that.
    snprintf(prefixed, sizeof prefixed, "krl_Script_%s", name);
    // The later script of the two names.
    const int script = std::max(Script_FindByName(prefixed), Script_FindByName(name));
    return script >= 0 ? script + SCRIPT_ID_BASE : -1;
}

const char* Script_GetName(int id)
{
    const CScript* script = Script_Get(ReduceId(id));
    return script != nullptr ? Script_ShownName(script) : "<undefined>";
}

const char* Script_ShownName(const CScript* script)
{
    // Answers a pointer into the stored name, not a copy, so it lasts no longer than the entry's
    // name: "krl_Script_move" is shown as "move".
    if (strncmp(script->name, SCRIPT_PREFIX, SCRIPT_PREFIX_LENGTH) == 0)
        return script->name + SCRIPT_PREFIX_LENGTH;
    return script->name;
}

CScript* Script_FindByFunction(ScriptFunction function)
{
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        CScript* script = g_ScriptEntries.entries[i];
        if (script != nullptr && script->compiledEntry != nullptr
            && CompiledFunction_AsScript(script->compiledEntry) == function)
            return script;
    }
    return nullptr;
}

CScript* Script_FindByCodeIndex(int32_t codeIndex)
{
    // The top bit is masked off on both sides, so an index matches with or without it. The first
    // entry that matches wins.
    const uint32_t wanted = static_cast<uint32_t>(codeIndex) & ~CODE_INDEX_FLAG;
    for (int i = 0; i < g_ScriptEntries.count; ++i) {
        CScript* script = g_ScriptEntries.entries[i];
        if (script != nullptr && (static_cast<uint32_t>(script->codeIndex) & ~CODE_INDEX_FLAG) == wanted)
            return script;
    }
    return nullptr;
}

// ---- Calls ----

bool Script_Call(int idOrIndex, CInstance* self, CInstance* other, int argc, RValue* result, ArgArray* holder)
{
    const CScript* script = Script_Get(ReduceId(idOrIndex));
    if (script == nullptr)
        return false;
    // The holder's count is the upper limit: asking for 5 arguments with 3 held passes 3, a
    // negative count passes 0, and without a holder there are none.
    const int count = holder != nullptr ? holder->count : 0;
    if (argc > count)
        argc = count;
    if (argc < 0)
        argc = 0;
    // The current arguments cover everything in the holder, even when argc is smaller: with argc 1
    // and 3 values held, the function is passed 1 while g_CurrentArgCount is 3.
    CurrentArgumentsScope current(holder != nullptr ? ArgArray_Values(holder) : nullptr, count);
    if (script->compiledEntry != nullptr)
        CompiledFunction_AsScript(script->compiledEntry)(
            self, other, *result, argc, holder != nullptr ? ArgArray_Pointers(holder) : nullptr);
    return true;
}
