#pragma once
// The path table: every path by its index, with its name, read from the "PATH" chunk. Scripts add and
// duplicate paths (always at the end) and delete them; a deleted slot stays empty, so an index is never
// given to another path. Main thread only.

#include <cstdint>

#include "Files/Path/Path_Class.h"

// Null for an index outside the table or an empty slot.
CPath* Path_Get(int32_t index);
bool Path_Exists(int32_t index);
// "<undefined>" for an index without a path.
const char* Path_GetName(int32_t index);
// The first path of that exact name; -1 when none.
int32_t Path_Find(const char* name);
// The number of slots that hold a path.
int32_t Path_Count();
// A new empty path named "__newpath<index>"; answers the index.
int32_t Path_Add();
// A new path copied from the index; -1 when the index has no path.
int32_t Path_Duplicate(int32_t index);
// Makes dest (inside the table; an empty slot gets a path) a copy of src. False when src has no path
// or dest lies outside; assigning a path to itself raises an error and is false too.
bool Path_Assign(int32_t dest, int32_t src);
bool Path_Delete(int32_t index);
// Destroys every path: game end and restart.
void Path_FreeAll();
// Registers the reader of the "PATH" chunk with the game-data loader.
bool Path_RegisterChunkLoader();
