#pragma once
// Small helpers shared across the runtime. Texts returned as "owned" are memory-manager blocks that
// the caller frees with MemoryManager_Free.

#include <cstdint>

// The variable's value as an owned text, or null when it is not set.
char* GetEnvironmentVariableUTF8(const char* name);

// The part of path before its last '\' or '/', with the separator when keep is set, as an owned
// text; an empty owned text when there is no separator or nothing before it.
char* Filename_GetDirectory(const char* path, bool keep);

// The smallest power of two not below n; 0 gives 0.
unsigned NextPowerOfTwo(unsigned n);

// An owned text holding the low byte of each UTF-16 unit; null for a null text.
char* Text_NarrowCopy(const char16_t* wide);

// Release mode (on by default) drops the bounds checks of data-structure grids and vertex writers.
// Those families register here to have their built-ins rebound when the mode changes.
void Runner_SetReleaseMode(bool on);
bool Runner_IsReleaseMode();
void Runner_AddReleaseModeListener(void (*listener)(bool release));
