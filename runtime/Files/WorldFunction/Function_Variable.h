#pragma once
// The variable built-ins: variables of the global object, of instances and of structs reached by
// name, and the static struct of scripts and structs.
//
// A name's id: the built-in variable table first, then the name table (found for reads, registered
// for writes). Ids below the instance built-in count are the built-in variables of instances.
// Target of the instance and struct built-ins: an object value is its own object; any other value is
// an instance target (an id, an object index, self, other, all, global) whose first instance the
// instance iterator yields with the caller as self and other. No instance means no target, which is
// not an error: the built-ins answer undefined, false, -1 or do nothing.
// Names beginning "@@" belong to the runtime: writing one raises an error and writes nothing.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define VARIABLE_BUILTINS(X)                                                                                           \
    X("variable_global_exists", 1, F_Variable_GlobalExists)                                                            \
    X("variable_global_get", 1, F_Variable_GlobalGet)                                                                  \
    X("variable_global_set", 2, F_Variable_GlobalSet)                                                                  \
    X("variable_instance_exists", 2, F_Variable_InstanceExists)                                                        \
    X("variable_instance_get", 2, F_Variable_InstanceGet)                                                              \
    X("variable_instance_set", 3, F_Variable_InstanceSet)                                                              \
    X("variable_instance_get_names", 1, F_Variable_InstanceGetNames)                                                   \
    X("variable_instance_names_count", 1, F_Variable_InstanceNamesCount)                                               \
    X("variable_struct_exists", 2, F_Variable_InstanceExists)                                                          \
    X("variable_struct_get", 2, F_Variable_InstanceGet)                                                                \
    X("variable_struct_set", 3, F_Variable_InstanceSet)                                                                \
    X("variable_struct_set_pre", 3, F_Variable_StructSetPre)                                                           \
    X("variable_struct_set_post", 3, F_Variable_StructSetPost)                                                         \
    X("variable_struct_get_names", 1, F_Variable_InstanceGetNames)                                                     \
    X("variable_struct_names_count", 1, F_Variable_InstanceNamesCount)                                                 \
    X("variable_struct_remove", 2, F_Variable_StructRemove)                                                            \
    X("static_get", 1, F_Static_Get)                                                                                   \
    X("static_set", 2, F_Static_Set)

VARIABLE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the list above in its order; the miscellaneous family calls it in its place.
void Variable_RegisterFunctions();

// Whether the object has the named variable: the name must be known (built-in table or name table);
// an instance has it when reading it succeeds with a value that is not unset, any other object when
// it or an object up its prototype chain holds the slot (an object with dense slots holds them all).
bool Object_HasVariable(WZObjectBase* object, const char* name);
