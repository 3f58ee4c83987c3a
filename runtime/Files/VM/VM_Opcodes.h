#pragma once
// The interpreter's instruction set: one list each for the data types and the dispatch slots, from
// which every parallel table (operand sizes, slot sizes, suffixes, opcode bytes, mnemonics, handlers)
// is made, so the tables cannot drift apart.
//
// Instruction word (little-endian, 4-byte aligned):
//   bits 24-28  dispatch slot (32 slots); bit 30 of the opcode byte: an inline operand follows, its
//               size given by the first type
//   bits 16-19  first type (top operand or inline operand; "pop": the form)
//   bits 20-23  second type (operand below the top, conversion target, stored type)
//   bits  8-11  evaluation mode of operators, comparison kind of "set", conversion mode of "conv"
//   bits  0-15  signed immediate (push.i, scope, argument count, break sub-operation, dup counts)
//   bits  0-22  branches and with blocks: signed offset in words from the instruction itself

#include <cstdint>

// X(code, suffix, inline operand size, stack slot size)
#define VM_TYPE_LIST(X)                                                                                                \
    X(0, ".d", 8, 8)                                                                                                   \
    X(1, ".f", 4, 4)                                                                                                   \
    X(2, ".i", 4, 4)                                                                                                   \
    X(3, ".l", 8, 8)                                                                                                   \
    X(4, ".b", 4, 4)                                                                                                   \
    X(5, ".v", 4, 16)                                                                                                  \
    X(6, ".s", 4, 8)                                                                                                   \
    X(7, ".ds", 4, 0)                                                                                                  \
    X(8, ".~", 0, 0)                                                                                                   \
    X(9, ".u", 0, 0)                                                                                                   \
    X(10, "", 0, 0)                                                                                                    \
    X(11, "", 0, 0)                                                                                                    \
    X(12, "", 0, 0)                                                                                                    \
    X(13, "", 0, 0)                                                                                                    \
    X(14, "", 0, 0)                                                                                                    \
    X(15, ".e", 0, 0)

enum VMType : uint32_t {
    VM_DOUBLE = 0,
    VM_FLOAT = 1,
    VM_INT = 2,
    VM_LONG = 3,
    VM_BOOL = 4,
    VM_VAR = 5,
    VM_STRING = 6,
    VM_DEBUG_STRING = 7,
    VM_DELETE = 8,
    VM_UNSET = 9,
    VM_EMPTY = 15,
};

// X(slot, opcode byte, mnemonic, name, handler): the canonical opcode byte of each slot ("call" also has
// 0x99, the call of a function value; "break" runs through DoPopNull, which passes it to DoBreak).
#define VM_OPCODE_LIST(X)                                                                                              \
    X(0, 0xC0, "push", PUSH, DoPush)                                                                                   \
    X(1, 0xC1, "push.l", PUSH_LOCAL, DoPushLocal)                                                                      \
    X(2, 0xC2, "push.g", PUSH_GLOBAL, DoPushGlobal)                                                                    \
    X(3, 0xC3, "push.b", PUSH_BUILTIN, DoPushBuiltin)                                                                  \
    X(4, 0x84, "push.i", PUSH_I, DoPushI)                                                                              \
    X(5, 0x45, "pop", POP, DoPop)                                                                                      \
    X(6, 0x86, "dup", DUP, DoDup)                                                                                      \
    X(7, 0x07, "conv", CONV, DoConv)                                                                                   \
    X(8, 0x08, "mul", MUL, DoMul)                                                                                      \
    X(9, 0x09, "div", DIV, DoDiv)                                                                                      \
    X(10, 0x0A, "rem", REM, DoRem)                                                                                     \
    X(11, 0x0B, "mod", MOD, DoMod)                                                                                     \
    X(12, 0x0C, "add", ADD, DoAdd)                                                                                     \
    X(13, 0x0D, "sub", SUB, DoSub)                                                                                     \
    X(14, 0x0E, "and", AND, DoAnd)                                                                                     \
    X(15, 0x0F, "or", OR, DoOr)                                                                                        \
    X(16, 0x10, "xor", XOR, DoXor)                                                                                     \
    X(17, 0x11, "neg", NEG, DoNeg)                                                                                     \
    X(18, 0x12, "not", NOT, DoNot)                                                                                     \
    X(19, 0x13, "shl", SHL, DoShl)                                                                                     \
    X(20, 0x14, "shr", SHR, DoShr)                                                                                     \
    X(21, 0x15, "set", SET, DoSet)                                                                                     \
    X(22, 0xB6, "b", B, DoB)                                                                                           \
    X(23, 0xB7, "bt", BT, DoBt)                                                                                        \
    X(24, 0xB8, "bf", BF, DoBf)                                                                                        \
    X(25, 0xD9, "call", CALL, DoCall)                                                                                  \
    X(26, 0xBA, "pushenv", PUSHENV, DoPushEnv)                                                                         \
    X(27, 0xBB, "popenv", POPENV, DoPopEnv)                                                                            \
    X(28, 0x9C, "ret", RET, DoRet)                                                                                     \
    X(29, 0x9D, "exit", EXIT, DoExit)                                                                                  \
    X(30, 0x9E, "popz", POPZ, DoPopNull)                                                                               \
    X(31, 0xFF, "break", BREAK, DoPopNull)

#define VM_SLOT_ENUM(slot, byte, mnemonic, name, handler) VM_##name = slot,
enum VMSlot : uint32_t { VM_OPCODE_LIST(VM_SLOT_ENUM) };
#undef VM_SLOT_ENUM

constexpr uint32_t VM_OPERAND_BIT = 0x40000000u;

// ---- Tables made from the lists ----
#define VM_TYPE_INLINE(code, suffix, inlineSize, slotSize) inlineSize,
#define VM_TYPE_SLOT(code, suffix, inlineSize, slotSize) slotSize,
#define VM_TYPE_SUFFIX(code, suffix, inlineSize, slotSize) suffix,
inline constexpr uint8_t VM_TypeOperandSize[16] = {VM_TYPE_LIST(VM_TYPE_INLINE)};
inline constexpr uint8_t VM_TypeSlotSize[16] = {VM_TYPE_LIST(VM_TYPE_SLOT)};
inline constexpr const char* VM_TypeSuffix[16] = {VM_TYPE_LIST(VM_TYPE_SUFFIX)};
#undef VM_TYPE_INLINE
#undef VM_TYPE_SLOT
#undef VM_TYPE_SUFFIX

#define VM_SLOT_BYTE(slot, byte, mnemonic, name, handler) byte,
#define VM_SLOT_MNEMONIC(slot, byte, mnemonic, name, handler) mnemonic,
inline constexpr uint8_t VM_SlotOpcode[32] = {VM_OPCODE_LIST(VM_SLOT_BYTE)};
inline constexpr const char* VM_SlotMnemonic[32] = {VM_OPCODE_LIST(VM_SLOT_MNEMONIC)};
#undef VM_SLOT_BYTE
#undef VM_SLOT_MNEMONIC

// ---- Fields of a word ----
inline constexpr uint32_t VM_Slot(uint32_t word) { return (word >> 24) & 0x1F; }
inline constexpr uint32_t VM_FirstType(uint32_t word) { return (word >> 16) & 0xF; }
inline constexpr uint32_t VM_SecondType(uint32_t word) { return (word >> 20) & 0xF; }
inline constexpr uint32_t VM_Mode(uint32_t word) { return (word >> 8) & 0xF; }
inline constexpr int32_t VM_Immediate(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
// Signed 23-bit word offset, in bytes.
inline constexpr int32_t VM_BranchOffset(uint32_t word) { return (static_cast<int32_t>(word << 9) >> 9) * 4; }
// The bytes of the inline operand that follows the word.
inline constexpr uint32_t VM_OperandSize(uint32_t word)
{
    return (word & VM_OPERAND_BIT) != 0 ? VM_TypeOperandSize[VM_FirstType(word)] : 0;
}
