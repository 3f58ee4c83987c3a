#pragma once
// The scopes a variable operand names (its immediate, or an int taken off the stack): the special
// targets below 0, an instance or object id from 0 on.

#include <cstdint>

constexpr int32_t VM_SCOPE_SELF = -1, VM_SCOPE_OTHER = -2, VM_SCOPE_ALL = -3, VM_SCOPE_NOONE = -4,
                  VM_SCOPE_GLOBAL = -5, VM_SCOPE_BUILTIN = -6, VM_SCOPE_LOCAL = -7, VM_SCOPE_LOCAL_OR_SELF = -8,
                  VM_SCOPE_STACK_INSTANCE = -9, VM_SCOPE_OBJECT_KEY = -10, VM_SCOPE_ENCLOSING_ARGUMENT = -13,
                  VM_SCOPE_UNSET = -14, VM_SCOPE_ARGUMENT = -15, VM_SCOPE_STATIC = -16;
