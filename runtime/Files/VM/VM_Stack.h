#pragma once
// The stack memory of runs (VM_Stack.cpp).

#include <cstdint>

// A block of `size` bytes: a pool chunk for the standard size, else a memory-manager block.
uint8_t* VM_TakeStack(int32_t size);
// Back into the pool when it is a pool chunk, else freed.
void VM_ReturnStack(uint8_t* memory);
