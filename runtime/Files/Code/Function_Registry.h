#pragma once
// The built-in function registry: every built-in scripts may call, registered once at start-up.
//
// An entry's position is its function index (0 .. count - 1). The function index space is shared:
// 100000 + n names script n, 500000 + n extension function n, -1 nothing. The block grows by 500
// entries at a time and entries are never removed one by one. Each entry owns a copy of its name,
// so a name of any length is kept whole and stays at the same address when the block moves.
//
// Filled during start-up, read-only afterwards except for Function_Replace. Main thread only.

#include <cstdint>

#include "Files/Base/ScriptRef.h"
#include "Files/Code/Arguments.h"

constexpr int FUNCTION_REGISTRY_GROWTH = 500;
constexpr int FUNCTION_INDEX_SCRIPT_BASE = 100000;
constexpr int FUNCTION_INDEX_EXTENSION_BASE = 500000;

// Built-in signature: (result, self, other, argc, contiguous arguments); the result arrives undefined.
using BuiltinFunction = ScriptRefNative;

struct RFunction {
    char* name;  // owned copy, NUL-terminated, compared byte for byte
    BuiltinFunction function;
    int32_t argumentCount;  // -1 for any number
    int32_t reserved;       // always -1
};

// Declares the function of one row of a family's built-in list: (name, argument count, function), with or
// without a trailing flag column.
#define FUNCTION_DECLARE_BUILTIN(name, argumentCount, function, ...)                                                   \
    void function(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// Appends an entry. The flag is accepted for the registration routines' sake and not stored.
void Function_Add(const char* name, BuiltinFunction function, int argumentCount, int flag);
// Scripts first (from the last down), then extension functions, then the registry from entry 0.
// A null or empty name fails; *index is -1 whenever the result is false.
bool Function_Find(const char* name, int* index);
// Built-in registry only, from entry 0: the index of the first entry of that name, or -1.
int Function_FindBuiltin(const char* name);
// Fills the outs (any may be null) for 0 <= index < count; false and untouched otherwise.
bool Function_GetInfo(int index, const char** name, BuiltinFunction* function, int* argumentCount);
// The first entry of that name gets the new function; an unknown name changes nothing.
void Function_Replace(const char* name, BuiltinFunction function);
void Function_FreeAll();

int Function_Count();
int Function_Capacity();

// ---- Calls through an entry resolved once ----
// A call site that calls one built-in many times looks its entry up once and keeps the function and
// the name. Function_Replace and Function_FreeAll change the generation, after which every site looks
// its entry up again; appending an entry leaves the kept ones valid (a name keeps its address when
// the block moves).
struct BuiltinSite {
    int index = -1;
    uint32_t generation = 0;  // never the registry's: it starts at 1
    BuiltinFunction function = nullptr;
    const char* name = nullptr;
};

extern uint32_t g_FunctionRegistryGeneration;

inline bool Function_SiteIsCurrent(const BuiltinSite& site, int index)
{
    return site.index == index && site.generation == g_FunctionRegistryGeneration;
}
// Keeps the entry at index in the site; false, and the site left out of date, when no entry with a
// function is there.
bool Function_ResolveSite(BuiltinSite* site, int index);

// Makes the built-in's name the current built-in name (argument errors name it) for the scope's
// life, and brings the caller's back on every exit, an unwinding script exception included.
class BuiltinNameScope {
public:
    explicit BuiltinNameScope(const char* name) : m_previous(g_CurrentBuiltinName) { g_CurrentBuiltinName = name; }
    ~BuiltinNameScope() { g_CurrentBuiltinName = m_previous; }
    BuiltinNameScope(const BuiltinNameScope&) = delete;
    BuiltinNameScope& operator=(const BuiltinNameScope&) = delete;

private:
    const char* m_previous;
};

// Calls the resolved entry under its name. The result must arrive undefined; the arguments are the
// caller's own (bit copies: the built-in may write to them).
inline void Function_CallSite(
    const BuiltinSite& site, RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    BuiltinNameScope current(site.name);
    site.function(result, self, other, argc, args);
}
