#pragma once
// The superinstructions the decoder puts over the commonest short instruction sequences.

#include <cstdint>

#include "Files/VM/VM_Handlers.h"

// The instructions a fused push pair and operator cover when they leave the value on the stack; such a
// step runs a script call that follows at once. With a store or a branch, one more (a store with a "b"
// after it, two).
constexpr int32_t VM_FUSED_PUSH_SPAN = 3;

// The fused step of the sequence that starts at offset in a verified block, or null when none;
// *covered receives the number of instructions it runs when it takes the whole sequence.
VMStepper VM_FusedStep(const uint8_t* block, int32_t size, int32_t offset, int32_t* covered);

// Whether the fused step reads or stores an element by a local index: it covers as many instructions
// as a fused push but never runs a script call that follows.
bool VM_IsIndexedStep(VMStepper step);
