#pragma once
// Virtual keys: screen rectangles (GUI coordinates) that act as a keyboard key, or as a mouse button
// of device 0, while a touch pointer is inside one. The table has 128 entries, made by IO_Init and
// freed by IO_Shutdown; entry i keeps slot i for its whole life and a script's handle is slot + 1.
// The hit test keeps a 32-bit mask of touched slots, so only slots 0..31 ever respond; keys
// beyond them are still drawn. Main thread only.

#include <cstdint>

class IBuffer;

constexpr int VIRTUAL_KEY_COUNT = 128;
// The tag that opens the table's section of a saved game state.
constexpr int32_t VIRTUAL_KEY_SECTION_TAG = 852;

constexpr int16_t VIRTUAL_KEY_IN_USE = 1;
constexpr int16_t VIRTUAL_KEY_SHOWN = 2;

struct VirtualKey {
    int16_t flags = 0;  // 0: free
    int16_t slot = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t right = 0;  // x + width
    int32_t bottom = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t reserved[2] = {};  // only saved and loaded
    int32_t key = 0;           // 0: drives `button` of device 0 instead
    int32_t button = 0;
};
static_assert(sizeof(VirtualKey) == 44, "the entry as the saved section holds it");

void IO_CreateVirtualKeys();
void IO_DestroyVirtualKeys();
// Entry `slot`, or null outside the table or without one.
VirtualKey* IO_GetVirtualKey(int slot);
// The first free entry, or null when all are in use.
VirtualKey* IO_FindFreeVirtualKey();
// A new key, in use and hidden: its handle (slot + 1), or -1 when the table is full.
int IO_AddVirtualKey(int x, int y, int width, int height, int key);
void IO_FreeVirtualKey(int slot);
// Room end: every entry free.
void IO_ClearVirtualKeys();
// The hit test of the touch pointers, after the window-side input was copied. Keys outside 0..255
// and buttons outside 1..5 drive nothing.
void IO_UpdateVirtualKeys();
// The shown keys in window pixels, white, over everything drawn this frame.
void IO_DrawVirtualKeys();
// The section of a saved game state. A load changes nothing and answers false unless the tag, a
// table size of 0..128 and every entry read.
void IO_SaveVirtualKeys(IBuffer* buffer);
bool IO_LoadVirtualKeys(IBuffer* buffer);
