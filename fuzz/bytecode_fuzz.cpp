// Bytecode from outside (the game data's code chunk, a file given to the disassembler): the
// verifier, the decoder's tables and the disassembler. A block the verifier accepts must decode to
// tables whose every instruction start and branch target has an ordinal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Disassemble.h"
#include "Files/VM/VM_Opcodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    VMLimits limits;
    limits.stringCount = data[0];
    const uint8_t* block = data + 1;
    const auto length = static_cast<int32_t>(size - 1);
    VM_Disassemble(block, length);
    if (VM_Verify(block, length, limits) != nullptr)
        return 0;
    VMBuffer buffer(block, length, 0, 0, false);
    if (!buffer.Decode(limits))
        std::abort();
    int32_t ordinal = 0;
    for (int32_t offset = 0; offset < length; ++ordinal) {
        uint32_t word;
        std::memcpy(&word, block + offset, 4);
        if (buffer.index[offset / 4] != ordinal)
            std::abort();
        if (VM_WordBranches(word)) {
            const int32_t target = offset + VM_BranchOffset(word);
            if (target < 0 || target > length || buffer.index[target / 4] < 0)
                std::abort();
        }
        offset += 4 + static_cast<int32_t>(VM_OperandSize(word));
    }
    if (ordinal != buffer.instructionCount)
        std::abort();
    return 0;
}
