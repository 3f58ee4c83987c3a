#include "Files/VM/VM_Disassemble.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Opcodes.h"

namespace {

void Append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& text, const char* format, ...)
{
    char line[160];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    text += line;
}

bool HasSecondType(uint32_t slot)
{
    return slot == VM_POP || slot == VM_CONV || (slot >= VM_MUL && slot <= VM_SET && slot != VM_NEG && slot != VM_NOT);
}

}  // namespace

std::string VM_Disassemble(const uint8_t* block, int32_t size)
{
    std::string text;
    int32_t offset = 0;
    while (size - offset >= 4) {
        uint32_t word;
        std::memcpy(&word, block + offset, 4);
        const uint32_t slot = VM_Slot(word);
        // The slots whose mnemonic names their form, and the branches, show no operand type.
        const bool typed = (slot < VM_PUSH_LOCAL || slot > VM_PUSH_I) && !VM_WordBranches(word) && slot != VM_B;
        Append(text, "%06x: %s%s", static_cast<unsigned>(offset), VM_SlotMnemonic[slot],
            typed ? VM_TypeSuffix[VM_FirstType(word)] : "");
        if (HasSecondType(slot))
            Append(text, "%s", VM_TypeSuffix[VM_SecondType(word)]);
        const uint32_t operandSize = VM_OperandSize(word);
        if (VM_WordBranches(word))
            Append(text, " -> %06x", static_cast<unsigned>(offset + VM_BranchOffset(word)));
        else if (slot == VM_SET)
            Append(text, " kind %u", VM_Mode(word));
        else if (operandSize == 0)
            Append(text, " %d", VM_Immediate(word));
        if (operandSize > 0 && offset + 4 + static_cast<int64_t>(operandSize) > size) {
            text += " <operand past the end>\n";
            break;
        }
        if (operandSize == 4) {
            uint32_t operand;
            std::memcpy(&operand, block + offset + 4, 4);
            Append(text, " %d [0x%08x]", VM_Immediate(word), operand);
        } else if (operandSize == 8) {
            uint64_t operand;
            std::memcpy(&operand, block + offset + 4, 8);
            Append(text, " 0x%016" PRIx64, operand);
        }
        text += '\n';
        offset += 4 + static_cast<int32_t>(operandSize);
    }
    if (offset < size && size - offset < 4)
        Append(text, "%06x: <%d stray bytes>\n", static_cast<unsigned>(offset), size - offset);
    return text;
}
