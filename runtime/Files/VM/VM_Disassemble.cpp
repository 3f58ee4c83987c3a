/*
 * Turns bytecode into text by walking a block one instruction at a time. VM_Disassemble starts at
 * offset 0 and passes each offset that VM_DisassembleInstruction returns back in until the block's
 * size is reached. For one instruction the bytes come first, then the name from Mnemonic with its
 * type suffixes, then an operand chosen by bits of the opcode. Names of built-ins, variables and
 * strings are looked up in the running program's tables, so those must be filled for the names to
 * appear.
 */
#include "Files/VM/VM_Disassemble.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Code/Function_Registry.h"
#include "Files/VM/VM_Internal.h"
#include "Files/VM/VM_Opcodes.h"
#include "Files/VariableNames/VariableNames.h"

namespace {

constexpr int32_t BYTES_WIDTH = 25;
constexpr int32_t MNEMONIC_WIDTH = 10;
constexpr uint32_t OPCODE_PUSH_I = 0x84;
constexpr uint32_t OPCODE_CALL = 0xD9;
constexpr uint32_t OPCODE_BREAK = 0xFF;
constexpr uint32_t VARIABLE_NAMED_BIT = 1u << 29;
constexpr uint32_t VARIABLE_ID_BITS = 0x07FFFFFFu;
constexpr int32_t FIRST_SCRIPT_FUNCTION = 100000;

// Opcodes the interpreter's slots do not name.
struct ExtraMnemonic {
    uint32_t opcode;
    const char* name;
};
constexpr ExtraMnemonic EXTRA_MNEMONICS[] = {{0x05, "popv"}, {0x80, "pushv"}, {0x99, "call"}};
// "break" sub-codes -9 to -1.
constexpr const char* BREAK_NAMES[] = {
    "restorearef", "savearef", "setstatic", "isstaticok", "setowner", "pushac", "popaf", "pushaf", "chkindex"};

void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// One call adds at most 4095 characters; longer text, such as a long string constant, is cut
// there.
void Append(std::string& text, const char* format, ...)
{
    char piece[4096];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(piece, sizeof piece, format, arguments);
    va_end(arguments);
    text += piece;
}

const char* Mnemonic(uint32_t word)
{
    const uint32_t opcode = word >> 24;
    if (opcode == OPCODE_BREAK) {
        const int32_t sub = VM_Immediate(word);
        // Sub-code -9 maps to entry 0 and -1 to entry 8; other values, such as 0, print as a plain
        // "break".
        return sub >= -9 && sub <= -1 ? BREAK_NAMES[sub + 9] : "break";
    }
    // A word always yields some slot, so the slot's own opcode is compared before its name is
    // used. Without this an opcode such as 0x01 would borrow another's name.
    if (VM_SlotOpcode[VM_Slot(word)] == opcode)
        return VM_SlotMnemonic[VM_Slot(word)];
    for (const ExtraMnemonic& extra : EXTRA_MNEMONICS) {
        if (extra.opcode == opcode)
            return extra.name;
    }
    return "unknown";
}

template <typename T>
T OperandAt(const uint8_t* at)
{
    // Copied rather than read through a cast pointer: operands start on 4-byte boundaries, which
    // an 8-byte double or integer may not be aligned for.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Reads the operand without a bounds check, so the caller must have made sure that it lies wholly
// inside the block.
void AppendOperand(std::string& out, uint32_t word, const uint8_t* operand)
{
    const uint32_t opcode = word >> 24;
    const uint32_t type = VM_FirstType(word);
    switch (type) {
    case VM_DOUBLE:
        return Append(out, "%f", OperandAt<double>(operand));
    case VM_FLOAT:
        return Append(out, "%f", static_cast<double>(OperandAt<float>(operand)));
    case VM_INT: {
        const auto value = OperandAt<int32_t>(operand);
        const char* name = nullptr;
        // Only indexes below 100000 are looked up as built-ins. A script call, or a built-in
        // without a name, falls through to the number.
        if (opcode == OPCODE_CALL && value < FIRST_SCRIPT_FUNCTION && Function_GetInfo(value, &name, nullptr, nullptr)
            && name != nullptr)
            return Append(out, "%s", name);
        return Append(out, "%d", value);
    }
    case VM_LONG:
        return Append(out, "%" PRId64, OperandAt<int64_t>(operand));
    case VM_BOOL:
        return Append(out, "%s", OperandAt<int32_t>(operand) == 1 ? "true" : "false");
    case VM_VAR: {
        const auto value = OperandAt<uint32_t>(operand);
        if ((value & VARIABLE_NAMED_BIT) == 0)
            return Append(out, "$unknown$");
        return Append(out, "$%s$", Variable_GetName(static_cast<int>(value & VARIABLE_ID_BITS)));
    }
    case VM_STRING:
    case VM_DEBUG_STRING: {
        const auto index = OperandAt<int32_t>(operand);
        const char* text = type == VM_STRING ? VM_String(index) : VM_DebugString(index);
        return Append(out, "\"%s\"", text != nullptr ? text : "");
    }
    default:
        return;
    }
}

}  // namespace

int32_t VM_DisassembleInstruction(const uint8_t* block, int32_t size, int32_t offset, std::string& out)
{
    // Too short for an instruction word. Returning the size ends the walk.
    if (size - offset < 4) {
        Append(out, "[%08x] %08x : <%d stray bytes>\n", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block + offset)),
            static_cast<unsigned>(offset), size - offset);
        return size;
    }
    const uint32_t word = OperandAt<uint32_t>(block + offset);
    const uint32_t opcode = word >> 24;
    const int32_t end = offset + 4 + static_cast<int32_t>(VM_OperandSize(word));
    const bool whole = end <= size;
    const int32_t shown = whole ? end : size;
    Append(out, "[%08x] %08x : ", static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block + offset)),
        static_cast<unsigned>(offset));
    for (int32_t at = offset; at < shown; ++at)
        Append(out, "%02x", block[at]);
    // Clamped at zero because a negative count would turn into a huge size_t. Four bytes take 8
    // columns and get 17 spaces; twelve take 24 and get one.
    out.append(static_cast<size_t>(std::max(0, BYTES_WIDTH - 2 * (shown - offset))), ' ');
    const char* mnemonic = Mnemonic(word);
    out += mnemonic;
    int32_t suffixes = 0;
    // The bits 0x80 and 0x20 give the number of types: neither set means two suffixes, 0x80 alone
    // means one, and a branch such as 0xB6, with both, has none.
    if ((opcode & 0xA0) == 0x80 || (opcode & 0xA0) == 0) {
        out += VM_TypeSuffix[VM_FirstType(word)];
        ++suffixes;
    }
    if ((opcode & 0xA0) == 0) {
        out += VM_TypeSuffix[VM_SecondType(word)];
        ++suffixes;
    }
    out.append(static_cast<size_t>(std::max(0, MNEMONIC_WIDTH - static_cast<int32_t>(std::strlen(mnemonic)) - 2 * suffixes)),
        ' ');
    // The immediate push lacks the 0x40 bit that marks an operand, so without its own case nothing
    // would be printed for it.
    if (opcode == OPCODE_PUSH_I)
        Append(out, "%d", VM_Immediate(word));
    else if ((opcode & 0x40) != 0 && VM_FirstType(word) == VM_EMPTY)
        Append(out, "%d", VM_Immediate(word));
    else if ((opcode & 0x40) != 0 && whole && VM_OperandSize(word) > 0)
        AppendOperand(out, word, block + offset + 4);
    else if ((opcode & 0x40) == 0 && (opcode & 0x20) != 0)
        Append(out, "0x%08x", static_cast<unsigned>(offset + VM_BranchOffset(word)));
    out += '\n';
    // At least four bytes past the offset, so the walk always advances; for a cut-off instruction
    // it is the block's size.
    return shown;
}

std::string VM_Disassemble(const uint8_t* block, int32_t size)
{
    std::string text;
    for (int32_t offset = 0; offset < size;)
        offset = VM_DisassembleInstruction(block, size, offset, text);
    return text;
}
