#pragma once
// The fast forms the decoder puts in place of general handlers for the commonest instruction words.

#include <cstdint>

#include "Files/VM/VM_Handlers.h"

// The fast form of the word (its operand word when it has one), or null when the general handler runs.
VMHandler VM_FastHandler(uint32_t word, uint32_t operandWord);
