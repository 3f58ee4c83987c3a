#pragma once
// The sprite table: every sprite of the running game by its slot index, with its name. Slots come
// from the game data's "SPRT" chunk (an offset of 0 leaves an empty slot) and from run-time
// creation, which always appends: a slot emptied by Sprite_Delete is never handed out again, so an
// index a script kept never names a different sprite later. Run-time sprites are named
// "__newsprite<index>". Names are found by their whole text. Main thread only.

#include <cstdint>

#include "Files/Sprite/Sprite_Class.h"

struct GameDataChunk;
struct HTTP_REQ_CONTEXT;

// Empties the table.
void Sprite_Init();
// Fills the table from the chunk body; false (with the fault recorded in the view) for a damaged chunk.
bool Sprite_Load(const GameDataView& file, uint32_t body, uint32_t length);
void Sprite_Free();
// Filled slots.
int Sprite_Count();
// All slots, empty ones included.
int Sprite_TableSize();
CSprite* Sprite_Get(int index);
bool Sprite_Exists(int index);
int Sprite_Find(const char* name);
// "<undefined>" for an empty slot or an index outside the table.
const char* Sprite_GetName(int index);
// A new slot holding the image file (save area first, then bundle) cut into frames, or -1 with
// nothing added. An "http://" or "https://" name starts a download and answers the new, still empty,
// sprite at once; the image-loaded event (60) reports how it went.
int Sprite_Add(const char* path, int frames, bool precise, bool removeback, bool smooth, int xorigin, int yorigin);
// Puts the image file into an existing slot (an emptied one too) and refreshes the instances drawing
// it; false leaves the slot as it was: an index outside the table, or a file missing or undecodable.
// An "http://" or "https://" name answers false at once and fills the slot when the download ends.
bool Sprite_Replace(
    int index, const char* path, int frames, bool precise, bool removeback, bool smooth, int xorigin, int yorigin);
// A new empty sprite.
int Sprite_CreateEmpty();
bool Sprite_Delete(int index);
// A new slot holding a copy of the sprite, or -1. A copy of a game-data sprite gets its frames read back
// from the pages, and entries of its own drawn at the full frame size when a page holds them smaller.
int Sprite_Duplicate(int index);
// The sprite records its slot index and name again (after a download filled it).
void Sprite_RecordSlot(int index);
bool Sprite_RegisterChunkLoader();

// ---- Downloads (Sprite_Async.cpp) ----

// The request's user data: where the image goes and how it is cut.
struct SpriteAsyncContext {
    int32_t index;
    int32_t frames;
    int32_t xorigin;
    int32_t yorigin;
    int32_t flags;  // bit 0 precise, bit 1 remove background, bit 2 smooth
};
static_assert(sizeof(SpriteAsyncContext) == 20);

// Starts the download into the slot; the context is freed by Sprite_AsyncFreeContext.
void Sprite_StartDownload(const char* url, const SpriteAsyncContext& context);
// The completion: builds the event map {"filename", "id", "http_status", "status"}, fills the sprite
// from the data when the response is a 200 with an image, and answers event 60.
int Sprite_AsyncLoadComplete(HTTP_REQ_CONTEXT* request, void* context, int* outMap);
void Sprite_AsyncFreeContext(HTTP_REQ_CONTEXT* request, void* context);
