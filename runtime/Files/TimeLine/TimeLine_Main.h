#pragma once
// The time-line table: every time line by its index, with its name, read from the "TMLN" chunk.
// Scripts add time lines ("__newtimeline<index>", always at the end) and delete them: a deletion
// moves every later time line down one index and leaves the last slot empty.
// Main thread only.

#include <cstdint>

#include "Files/TimeLine/TimeLine_Class.h"

class CInstance;

// Empties the table before the game data's chunks are read.
void TimeLine_Init();
// The loaded game's time lines go with it (Free) and with the runtime's end (Shutdown): the table is
// left empty, its storage released.
void TimeLine_Free();
void TimeLine_Shutdown();
CTimeLine* TimeLine_Get(int32_t index);
bool TimeLine_Exists(int32_t index);
// "<undefined>" for an index without a time line.
const char* TimeLine_GetName(int32_t index);
// The first time line of that exact name; -1 when none.
int32_t TimeLine_FindByName(const char* name);
// The table's length, empty slots included.
int32_t TimeLine_Count();
// The slots that hold a time line (the resource report's count).
int32_t TimeLine_CountExisting();
int32_t TimeLine_Add();
bool TimeLine_Delete(int32_t index);
// Registers the reader of the "TMLN" chunk with the game-data loader.
bool TimeLine_RegisterChunkLoader();
// Start-up step TimeLine_Prepare: every time line's moments; false stops the start.
bool TimeLine_PrepareAll();
// Runs one moment (nothing while a room change is pending), with event type 100000, the time line
// as event object and the step as event number for the call; the three are restored afterwards.
void TimeLine_PerformMoment(CInstance* self, CInstance* other, int32_t index, int moment);
