#pragma once
// The disassembler's text of a block: one line per instruction, "offset: mnemonic.types operand".
// Reads only inside the block, whatever it holds (a truncated operand is shown as such).

#include <cstdint>
#include <string>

std::string VM_Disassemble(const uint8_t* block, int32_t size);
