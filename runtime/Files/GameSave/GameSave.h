#pragma once
// Saving the whole running game into a buffer (or a file of the save area) and loading it back at the
// start of the next frame's step. A save is a sequence of typed buffer values: a header of game-wide
// values, the globals, the cameras, every live room slot with its room state, and the virtual keys.
//
// A load reads and checks the whole save before anything changes: the header and the rooms go into
// staging records, the globals are checked against the running game, and the camera table read is
// undone when a later section fails. Only a save that read completely replaces the running game; any
// other leaves it exactly as it was and writes one line to the debug console.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

class IBuffer;

constexpr int32_t GAME_SAVE_TAG = 852;

// The whole layout at the buffer's position; true when a room written has a physics world, whose
// bodies the save cannot hold.
bool Game_WriteState(IBuffer* buffer);
// game_save: nothing is written when the buffer cannot be made or the file not written. A room with a
// physics world raises "ERROR: game_save unavailable for rooms using physics" once the whole save is
// written (and its buffer freed).
void Game_Save(const char* name);
// game_save_buffer: false when the index names no buffer; the physics error as for game_save, after
// the writing.
bool Game_SaveToBuffer(int32_t index);
// game_load: the file (save area first, then the program's folder) becomes the queued load.
void Game_Load(const char* name);
// game_load_buffer: the buffer of that index is read when the load is applied; the caller keeps it.
bool Game_LoadFromBuffer(int32_t index);
// Before the step: applies the queued load, if any; true when a save replaced the running game.
bool Game_ApplyQueuedLoad();
// Game end: the queued load is dropped.
void Game_ClearQueuedLoad();

#define GAME_SAVE_BUILTINS(X)                                                                                          \
    X("game_save", 1, F_Game_Save)                                                                                     \
    X("game_load", 1, F_Game_Load)                                                                                     \
    X("game_save_buffer", 1, F_Game_Save_Buffer)                                                                       \
    X("game_load_buffer", 1, F_Game_Load_Buffer)

GAME_SAVE_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Function_GameSave_Init();
