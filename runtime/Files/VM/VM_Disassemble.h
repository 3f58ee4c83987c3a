#pragma once
// The disassembler's text of bytecode: one line per instruction,
//
//     [<address, low 32 bits>] <offset> : <the instruction's bytes>   <mnemonic><type suffixes>  <operand>
//
// with the bytes padded to 25 columns and the mnemonic with its suffixes (each counted as two columns)
// to 10. Operands: push.i's immediate; an inline operand by its type (a real, an integer or the
// built-in it calls, true or false, "$name$" of a variable, a string constant in quotes); a branch's
// target offset. Reads only inside the block, whatever it holds: an instruction cut off by the end
// shows its bytes and no operand.

#include <cstdint>
#include <string>

// Appends one instruction's line; answers the next instruction's offset.
int32_t VM_DisassembleInstruction(const uint8_t* block, int32_t size, int32_t offset, std::string& out);
std::string VM_Disassemble(const uint8_t* block, int32_t size);
