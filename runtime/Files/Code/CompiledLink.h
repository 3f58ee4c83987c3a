#pragma once
// The link record: what the compiled program offers the game-data loader.
//
// The program fills it on request (CompiledLink_Init, defined by the program). The loader resolves
// the name records to ids once at start; compiled code then reads those ids at every use, so no name
// is looked up while the game runs.
//
// Compiled function table: one entry per compiled function. Internal names beginning with
// "krl_Script" or "krl_GlobalScript" mark the script signature; every other entry (object events,
// room code) has the event signature.

#include <cstdint>

#include "Files/Code/CompiledCode.h"

struct StackTraceFrame;

struct NameRecord {
    const char* name;
    int32_t id;        // variable id or function index, filled at load; -1 unknown
    int32_t reserved;  // 0
};

// A compiled function of either signature, stored untyped; CompiledFunction_AsScript/AsEvent read it.
using CompiledFunctionPointer = void (*)();

struct CompiledFunctionEntry {
    const char* name;
    CompiledFunctionPointer function;
    NameRecord* nameRecord;
};

struct CompiledLink {
    const uint8_t* embeddedGameData;  // null: the game data is read from its file
    uint32_t embeddedGameDataSize;
    int32_t globalVariableSlotCount;
    int32_t instanceVariableSlotCount;  // also the slot count of new structs and method objects
    int32_t compiledFunctionCount;
    NameRecord** variableNames;  // null-terminated
    NameRecord** functionNames;  // null-terminated
    CompiledFunctionEntry* functions;
    StackTraceFrame** stackTraceHead;
};

// Defined by the compiled program. The runtime's archive holds no definition of its own: a weak one
// beside the program's in archives optimised at link time could be the one the linker keeps. Programs
// of this build that are not optimised at link time also get an empty weak one from a library of
// machine code alone (CompiledLink_StandIn.cpp), so test programs that compile no scripts still link.
void CompiledLink_Init(CompiledLink* link);

// The record in use, set by the loader (and by tests); null before.
extern CompiledLink* g_CompiledLink;

inline int32_t CompiledLink_InstanceSlotCount()
{
    return g_CompiledLink != nullptr ? g_CompiledLink->instanceVariableSlotCount : 0;
}

// Entry `index` of the compiled function table, or null when the index lies outside the table:
// code indices come from the game data and are never trusted to fit.
CompiledFunctionEntry* CompiledLink_FunctionAt(int32_t index);

// Whether an internal name marks the script signature.
bool CompiledLink_IsScriptName(const char* name);

// Fills the ids of the function name records (Function_Find, -1 when unknown); a compiled function's
// own record keeps its preset id unless Function_Find of the function's internal name gives a
// positive index.
void CompiledLink_ResolveFunctions(CompiledLink* link);

inline ScriptFunction CompiledFunction_AsScript(const CompiledFunctionEntry* entry)
{
    return reinterpret_cast<ScriptFunction>(entry->function);
}

inline EventFunction CompiledFunction_AsEvent(const CompiledFunctionEntry* entry)
{
    return reinterpret_cast<EventFunction>(entry->function);
}
