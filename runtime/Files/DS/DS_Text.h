#pragma once
// The container texts: a record of little-endian fields spelled as hex digit pairs.
//
// Record: int32 version code, then per kind
//   stack  101-103  count; the values bottom to top
//   queue  201-203  tail; head; capacity; every allocated slot as it stands
//   list   301-303  count; the values in index order
//   map    401-403  entry count; key then value, in iteration order
//   prio   501-503  count; the priorities; then the values
//   grid   601-603  width; height; the cells column by column (x outer, y inner)
// Value: int32 kind (low 24 bits, no nested marks) and its payload; the last digit of the version
// picks the value layout (DsValueLayout). Writers write the newest version (x03); readers accept all
// three of their kind, and the legacy flag selects the layout of an older runtime. Maps also read an
// older plain form ("1:41:3FF0000000000000").
//
// Readers check every count against the bytes left before they allocate; a record whose counts
// cannot be sound fails and leaves the container as it was.

#include <cstdint>

#include "Files/Value/Value.h"

class CDS_List;
class CDS_Map;
class CDS_Grid;
class CDS_Stack;
class CDS_Queue;
class CDS_Priority;
class DsTextWriter;
class DsTextReader;

enum class DsValueLayout { Version1, Version2, Version3, Legacy };

// The fewest bytes one value takes in a layout: the bound a reader checks counts against.
int64_t DS_MinimumValueBytes(DsValueLayout layout);

void DS_WriteValue(DsTextWriter* stream, const RValue* value);
// Releases what the value held and reads one value; false when a count in it cannot be sound.
bool DS_ReadValue(RValue* value, DsTextReader* stream, DsValueLayout layout);

// Writers: a new memory-manager text the caller frees, never empty.
char* DS_WriteList(const CDS_List* list);
char* DS_WriteMap(const CDS_Map* map);
char* DS_WriteGrid(const CDS_Grid* grid);
char* DS_WriteStack(const CDS_Stack* stack);
char* DS_WriteQueue(const CDS_Queue* queue);
char* DS_WritePriority(const CDS_Priority* priority);

// Readers: false (and no change) for a version code of another kind or a record that cannot be sound.
bool DS_ReadList(CDS_List* list, const char* text, bool legacy);
bool DS_ReadGrid(CDS_Grid* grid, const char* text, bool legacy);
bool DS_ReadStack(CDS_Stack* stack, const char* text, bool legacy);
bool DS_ReadQueue(CDS_Queue* queue, const char* text, bool legacy);
bool DS_ReadPriority(CDS_Priority* priority, const char* text, bool legacy);
// The map is emptied first, whatever the text.
bool DS_ReadMap(CDS_Map* map, const char* text);
// The older plain map text, entries "F:key:value" joined by ','; F's bit 0 marks a string key and bit
// 1 a string value; strings are hex byte pairs, reals up to 16 hex digits of the double's bits, most
// significant first. Entries go in without a duplicate check.
bool DS_ReadOldMapText(CDS_Map* map, const char* text);
