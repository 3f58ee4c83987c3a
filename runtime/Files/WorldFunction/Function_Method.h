#pragma once
// The method and weak-reference built-ins, the cache of unbound methods made from function indexes,
// and Method_GetIndex (also used by time-line moments and the rollback serialiser).
//
// Method cache: function index -> the unbound method object made for it; every cached method is a
// collector root, so it lives as long as the program and `method(undefined, n)` answers the same
// object each time. Methods of built-ins are not cached.
//
// Each list gives the registered name, the registered argument count, the function and the
// registration flag, in registration order; the maths family registers them.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define METHOD_BUILTINS(X)                                                                                             \
    X("method", 2, F_Method, 0)                                                                                        \
    X("method_get_self", 1, F_Method_GetSelf, 0)                                                                       \
    X("method_get_index", 1, F_Method_GetIndex, 0)                                                                     \
    X("method_call", -1, F_Method_Call, 0)

#define WEAK_REF_BUILTINS(X)                                                                                           \
    X("weak_ref_create", 1, F_WeakRef_Create, 0)                                                                       \
    X("weak_ref_alive", 1, F_WeakRef_Alive, 0)                                                                         \
    X("weak_ref_any_alive", -1, F_WeakRef_AnyAlive, 0)

METHOD_BUILTINS(FUNCTION_DECLARE_BUILTIN)
WEAK_REF_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// A method that runs a script: that script's index + 100000 (searched from the last entry down), else
// -1. Any other method: the registry index of its native function (from the last entry down), else -1.
int Method_GetIndex(CScriptRef* method);
// Enters the unbound method made for a function index.
void MethodCache_Insert(int index, CScriptRef* method);
// Empties the cache (its methods stay roots) for when the script table it names is freed.
void MethodCache_Forget();
