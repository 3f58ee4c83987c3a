#pragma once
// Handles of texture-page entries given to scripts. A script that asks for an image's page entry
// (sprite_get_texture and the like) gets a handle, never the entry's address, and every handle a
// script hands back is looked up here: a number that is no live handle finds no entry, so a stale or
// made-up value cannot reach memory. Handles start far above any texture number, so one script value
// tells a texture number from a page entry; an entry keeps its handle until it is forgotten, and a
// forgotten handle is never given out again.
//
// Main thread only.

#include <cstdint>

#include "Files/Value/Value.h"

struct TPAGEntry;

constexpr int64_t PAGE_ENTRY_HANDLE_FIRST = int64_t{1} << 32;

// The entry's handle, registering it on first use; 0 for no entry.
int64_t GR_TPAGEntry_Handle(TPAGEntry* entry);
// The script value of the entry: a pointer value holding its handle.
RValue GR_TPAGEntry_Value(TPAGEntry* entry);
// The entry of a live handle, else null.
TPAGEntry* GR_TPAGEntry_From_Handle(int64_t handle);
// An entry about to be freed (an image added at run time, deleted): its handle finds nothing from now on.
void GR_TPAGEntry_Forget(const TPAGEntry* entry);
// The game data goes: every handle finds nothing.
void GR_TPAGEntry_Forget_All();
