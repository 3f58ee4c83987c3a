#pragma once
// What the library scripts share: the list container of each library kind and of each slot list,
// the slot entries as ints, the buffers of existing assets, and arguments left out.

#include <span>
#include <vector>

#include "AppLayer/Krl.h"

namespace qor {

// An argument left out or undefined as -1; any other as its whole number.
int IntArgument(const krl::Value& argument);

// The current module's number.
int CurrentModule();

// The list id the kind's library variable holds (kinds 7 to 17), -1 for any other kind.
int LibraryList(int kind);
void SetLibraryList(int kind, int list);
// True when the id names a list container.
bool IsList(int list);

// LibraryGetSize(kind) for a kind given: the count, also left in `assetlistsize` when the kind has a
// list.
int LibrarySize(int kind);
// The number of assets of kind 7 or 8; 0 without a list. Leaves `assetlistsize` alone.
int AssetCount(int kind);
// The buffer of asset `index` of kind 7 or 8, or -1 when there is no such asset or buffer.
int AssetBuffer(int kind, int index);

// All of a buffer's bytes, empty for a buffer of none.
std::span<uint8_t> AllBytes(krl::BufferBytes& bytes);
std::span<const uint8_t> AllBytes(const krl::BufferBytes& bytes);

// The slot list of kind 7, 8 or 12 and its entries (slots_*_size of them, -1 for an entry that holds
// no number); -1 and none for other kinds.
int SlotList(int kind);
std::vector<int> SlotEntries(int kind);
void SetSlotEntries(int kind, const std::vector<int>& entries);

}  // namespace qor
