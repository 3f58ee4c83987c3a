#pragma once
// A check of what every instruction of a block finds on the stack, for code from outside that must
// never make the interpreter take bytes it pushed as a value, a string or an object (the debugger
// link's watches and conditions). The block must have passed VM_Verify.
//
// The check follows every path through the block with the types of the stack's slots, as the
// instructions' type fields name them, and holds a block sound only when each instruction finds the
// types it reads, paths that meet agree, and every way out leaves a value or nothing on top. It knows
// a plain subset of the instruction set, the one expressions compile to: pushes of constants and of
// variables whose scope is a constant, conversions, operators with a value operand, comparisons,
// branches, built-in and script calls by index, ret, exit and popz. Anything else is refused.

#include <cstdint>

// Null when the block is sound, else the reason (static text).
const char* VM_CheckStack(const uint8_t* block, int32_t size);
