#pragma once
// The instruction handlers: (word, stack pointer, address after the word, run) -> new stack pointer.
// The program counter has already passed the operand; a handler that branches sets the run's program
// counter and ordinal.

#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Opcodes.h"

#define VM_DECLARE_HANDLER(slot, byte, mnemonic, name, handler)                                                        \
    uint8_t* handler(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
VM_OPCODE_LIST(VM_DECLARE_HANDLER)
#undef VM_DECLARE_HANDLER

// The pre-decoded fast forms (VMBuffer::Decode chooses them).
uint8_t* DoPopLocalFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
uint8_t* DoConvIntToVar(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
uint8_t* DoCallBuiltinFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
uint8_t* DoCallScriptFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);
// The step of a built-in call by index: DoCallBuiltinFast's work without the handler's indirection.
VMStep VM_CallBuiltinStep(uint8_t* sp, const VMEntry* entry, VMExec* run);
// The sub-operations of "break" (words from 0xFF000000 on reach it through DoPopNull).
uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* run);

// The 32 dispatch slots, in slot order.
extern const VMHandler VM_SlotHandlers[32];
