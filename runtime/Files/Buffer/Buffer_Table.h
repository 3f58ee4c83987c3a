#pragma once
// The buffer table: scripts hold buffer ids, which are slot indices into one runtime-wide table.
//
//   slot        null (free), the reservation mark (taken, object not stored yet) or the buffer,
//               with the serial it was stored with
//   capacity    32 on first use, doubled whenever no slot is free; new slots are free; never shrunk
//   serial      given to each buffer as it is stored, counting from 1, never given twice in a run
//   generation  the number of buffers freed or resized so far
//
// A creation takes the lowest free slot, so a deleted id is reused by the next creation and a
// script that keeps a deleted id reaches whatever buffer takes the slot next. Native code that keeps
// a buffer pointer (and the buffer's data pointer and size) tells whether they are still right by the
// generation: while it is unchanged no buffer was freed or resized; once it moves, the id and the
// serial kept with the pointer find out whether the buffer is still there (the pointer alone cannot:
// a new buffer in the slot may have the freed one's address).
//
// Locks: "Buffer_Alloc" is held only while a slot is searched, reserved or the table grown; every
// lookup and deletion runs unlocked on the main thread. "g_pBufferMutex" is the runtime's buffer
// lock: the frame holds it from the audio tick to the debugger poll, and native extension callbacks
// that touch buffers take it, so extension threads reach buffers only between frames.

#include <cstdint>

#include "Files/Buffer/IBuffer.h"

class Mutex;

// Created by Buffer_InitFunctions; null before.
extern Mutex* g_pBufferMutex;
// The buffers' generation: raised by every free of a buffer and every IBuffer::Resize, never lowered.
extern uint64_t g_bufferGeneration;

constexpr int BUFFER_TABLE_INITIAL_CAPACITY = 32;

// The first free slot, marked taken; grows the table when none is free.
int Buffer_AllocSlot();
// Stores a buffer in a new slot; the table owns it from then on. The result is its id.
int Buffer_Add(IBuffer* buffer);
// A new fast buffer for kind 3, else a standard one; any other kind raises the unknown-type error,
// frees the slot and gives -1.
int Buffer_Create(int size, int kind, int alignment);
// Kind 3 copies the bytes into a new fast buffer (and frees the block when owned); other kinds wrap
// the block as it is. The used size is the size in both cases.
int Buffer_CreateFromMemory(void* memory, int size, bool owns, int kind, int alignment);
// Null for an id outside the table or a slot without a buffer.
IBuffer* Buffer_Get(int id);
// The serial of the buffer in the slot; 0 for an id outside the table or a slot without a buffer.
uint64_t Buffer_Serial(int id);
// Write's code; a bad id raises "Illegal Buffer Index %d" and gives -1.
int Buffer_Write(int id, int type, const RValue& value);
// WriteRaw's code with type u8; a bad id raises "Illegal Buffer Index %d" and gives -1.
int Buffer_AppendBytes(int id, const void* bytes, int count);
// The table's length: ids from 0 to it - 1 may name buffers.
int Buffer_TableCapacity();
// The number of buffers; lastId is the highest occupied slot or -1, capacity the table's length.
int Buffer_Count(int* lastId, int* capacity);
// Deletes the buffer in the slot, if any, frees the slot and raises the generation; callers check
// the id and use count.
void Buffer_Free(int id);
// Deletes every buffer and frees every slot (game end), raising the generation as Buffer_Free does.
void Buffer_FreeAll();
