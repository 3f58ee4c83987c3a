/*
 * Builds runnable code units and executes them. The constructor binds a unit to a compiled
 * function or, failing that, gives it a bytecode buffer, and Code_Execute later picks its route
 * from that binding. A unit can sit in two structures at once: the linked list through next, which
 * owns nothing, and the growing table, which owns what Code_Add makes. Freeing the table deletes
 * its units, and the destructor of a listed one takes it off the list.
 */
#include "Files/Profiler/Profiler.h"
#include "Files/Script/Code.h"

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Exec.h"
#include "Files/Value/ArgArray.h"
#include "Files/Value/Error.h"

CCode* g_pFirstCode = nullptr;
int g_TotalCodeBlocks = 0;
bool g_CodeEnabled = true;

namespace {

struct CodeTable {
    CCode** units = nullptr;
    int count = 0;
    int capacity = 0;
};

CodeTable s_table;
int s_gameDataCodeCount = 0;

void Unlink(CCode* code)
{
    // Walks the links and not the units, so removing the head needs no special case. The count
    // drops only when the unit is really found.
    for (CCode** link = &g_pFirstCode; *link != nullptr; link = &(*link)->next) {
        if (*link == code) {
            *link = code->next;
            --g_TotalCodeBlocks;
            return;
        }
    }
}

// (capacity * 3 + 1) / 2, first the game data's code count; never stuck at 0 when that count is 0.
int GrownCapacity(int capacity)
{
    // With a code count of 100 the table grows 0, 100, 150; with a count of 0 it grows 0, 1, 2, 3,
    // 5.
    int grown = capacity == 0 ? s_gameDataCodeCount : (capacity * 3 + 1) / 2;
    return grown > capacity ? grown : capacity + 1;
}

}  // namespace

// ---- Code units ----

CCode::CCode(int32_t codeIndex, int kindByte)
    : kind(kindByte + 1), index(static_cast<int32_t>(static_cast<uint32_t>(codeIndex) & ~CODE_INDEX_FLAG)),
      notListed((static_cast<uint32_t>(codeIndex) & CODE_INDEX_FLAG) != 0),
      flags(static_cast<uint32_t>(codeIndex) & CODE_INDEX_FLAG)
{
    // A compiled function wins over a bytecode record. With neither, the unit stays valid but
    // Code_Execute runs nothing for it and still answers true.
    compiledEntry = CompiledLink_FunctionAt(index);
    if (compiledEntry != nullptr) {
        name = compiledEntry->name;
        scriptFlag = CompiledLink_IsScriptName(name) ? 1 : 0;
    } else if (const VMCodeRecord* record = VM_CodeRecord(index); record != nullptr) {
        vmBuffer = new VMBuffer(record->block, record->size, record->localsCount, record->argumentWord, false);
        if (record->name != nullptr)
            name = record->name;
    }
    if (!notListed)
        Code_AddToList(this);
}

CCode::~CCode()
{
    if (!notListed)
        Unlink(this);
    delete vmBuffer;
}

void Code_AddToList(CCode* code)
{
    // The destructor goes by this field, so a unit made unlisted has to be marked here or it would
    // stay in the list after its deletion.
    code->notListed = false;
    code->next = g_pFirstCode;
    g_pFirstCode = code;
    ++g_TotalCodeBlocks;
}

WZObjectBase* CCode::GetPrototype()
{
    if (prototype == nullptr)
        prototype = Method_CreatePrototype();
    return prototype;
}

// ---- The code table ----

void Code_SetGameDataCount(int count) { s_gameDataCodeCount = count > 0 ? count : 0; }

int Code_Add(int32_t codeIndex, int kindByte)
{
    if (s_table.count >= s_table.capacity) {
        const int capacity = GrownCapacity(s_table.capacity);
        s_table.units
            = static_cast<CCode**>(MEM_REALLOC(s_table.units, sizeof(CCode*) * static_cast<size_t>(capacity)));
        s_table.capacity = capacity;
    }
    // Index -1 still takes up a position, which keeps later positions in step with the order of
    // the calls; Code_Get then answers null for it.
    s_table.units[s_table.count] = codeIndex == -1 ? nullptr : new CCode(codeIndex, kindByte);
    return s_table.count++;
}

CCode* Code_Get(int position)
{
    if (position < 0 || position >= s_table.count)
        return nullptr;
    return s_table.units[position];
}

void Code_FreeTable()
{
    for (int i = 0; i < s_table.count; ++i)
        delete s_table.units[i];
    MEM_FREE(s_table.units);
    s_table = CodeTable{};
}

// ---- Execution ----

bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc)
{
    if (!g_CodeEnabled || code == nullptr)
        return true;
    g_ErrorHappened = false;
    if (code->kind == CODE_KIND_CONSTANT) {
        *result = code->constant;
        return true;
    }
    if (code->kind != 1 && code->kind != 2)
        return true;
    ProfilerScope profiled(PROFILE_CODE, code->index);
    if (code->compiledEntry != nullptr) {
        if (code->scriptFlag == 1)
            CompiledFunction_AsScript(code->compiledEntry)(self, other, *result, 0, nullptr);
        else
            CompiledFunction_AsEvent(code->compiledEntry)(self, other);
    } else if (code->vmBuffer != nullptr && code->vmBuffer->size > 0) {
        // The current arguments with their own count: the caller's count may promise more values than
        // the array holds (an event fired from compiled code has none).
        VM_Exec(code, self, other, result, nullptr, g_CurrentArgCount, g_CurrentArgs);
    }
    return true;
}

bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc)
{
    return Code_Execute(self, other, code, result, argc);
}

bool Code_ExecuteForScript(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc)
{
    return Code_Execute(self, other, code, result, argc);
}
