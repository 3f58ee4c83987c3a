#pragma once
// Code units: every runnable piece of the game data (object event, room creation code, global
// initialisation, script) is a CCode. A unit is bound to an entry of the compiled function table
// when one exists for its index; otherwise, when the game data's code chunk has a record for the
// index, it carries that record's bytecode (a VMBuffer over the loaded block), which the
// interpreter runs.
//
// Kind: the kind byte given at construction + 1. Kinds 1 and 2 run code, kind 3 returns its stored
// constant. Listed units (code index top bit clear) sit in one global list with a count.
//
// Code indices come from the game data: an index at or past the end of the compiled function table
// binds no code, it never reads past the table.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"

constexpr uint32_t CODE_INDEX_FLAG = 0x80000000u;
constexpr int CODE_KIND_CONSTANT = 3;

class VMBuffer;

struct CCode {
    CCode(int32_t codeIndex, int kindByte);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    // The code's "[[Method]]" object, made on first use and kept as a collector root.
    WZObjectBase* GetPrototype();

    CCode* next = nullptr;
    int32_t kind;
    RValue constant;             // kind 3 only
    const char* name = nullptr;  // the compiled function's internal name, or a bytecode unit's game-data name
    int32_t index;               // without the top bit
    CompiledFunctionEntry* compiledEntry = nullptr;
    bool notListed;
    int32_t scriptFlag = 0;  // 1: the script signature
    uint32_t flags;          // bit 31: the code index's top bit
    WZObjectBase* prototype = nullptr;
    VMBuffer* vmBuffer = nullptr;  // owned; null for compiled code
};

// ---- The global list ----
extern CCode* g_pFirstCode;
extern int g_TotalCodeBlocks;
// Links a unit made unlisted (its flags keep the index's top bit) at the head of the list.
void Code_AddToList(CCode* code);

// ---- The code table ----
// The number of code records in the game data (sizes the table's first growth).
void Code_SetGameDataCount(int count);
// Appends a new code unit (null for index -1); answers its position.
int Code_Add(int32_t codeIndex, int kindByte);
// The unit at a position, null past the end.
CCode* Code_Get(int position);
// Deletes every unit of the table and empties it.
void Code_FreeTable();

// ---- Execution ----
// Off after shutdown: code execution then returns at once as a success.
extern bool g_CodeEnabled;
bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
// The entries of the global initialisation code and of scripts.
bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
bool Code_ExecuteForScript(CInstance* self, CInstance* other, CCode* code, RValue* result, int argc);
