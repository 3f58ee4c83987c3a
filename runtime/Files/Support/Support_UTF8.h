#pragma once
// UTF-8 walking over NUL-terminated texts.

#include <cstdint>

// Decodes one sequence (1 to 4 bytes by the lead-byte pattern; continuation bytes are not checked)
// and advances the cursor past it. A sequence cut short by the terminator stops at the terminator.
uint32_t UTF8_GetChar(const char** cursor);

// The last code point of the text equal to either, or null.
const char* UTF8_FindLastOf(const char* text, uint32_t first, uint32_t second);
