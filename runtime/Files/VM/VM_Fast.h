#pragma once
// The fast forms the decoder puts in place of general handlers for the commonest instruction words,
// and what they and the superinstructions share.

#include <cstdint>

#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Handlers.h"

constexpr int32_t VM_SCOPE_LOCAL = -7;
constexpr int32_t VM_SCOPE_ARGUMENT = -15;

// A variable reference operand without an index, its scope in the word, no flag bits.
inline bool VM_IsPlainReference(uint32_t operand) { return (operand & 0xF0000000u) == 0xA0000000u; }

// The argument slot a plain "argument0" to "argument15" read names; null when the operand names
// another variable or an argument past the run's count (the general read decides those).
inline RValue* VM_PlainArgument(const VMExec* run, uint32_t operand)
{
    const int32_t number = static_cast<int32_t>(operand & 0x07FFFFFFu) - run->argument0;
    return number >= 0 && number < 16 && number < run->argCount ? &run->args[number] : nullptr;
}

// The real a value holds; false for a null value or one of another kind.
inline bool VM_RealOf(const RValue* value, double* out)
{
    if (value == nullptr || (value->kind & KIND_MASK) != VALUE_REAL)
        return false;
    *out = value->val;
    return true;
}

// The fast form of the word (its operand word when it has one), or null when the general handler runs.
VMHandler VM_FastHandler(uint32_t word, uint32_t operandWord);
