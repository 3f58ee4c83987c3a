#pragma once
// Asynchronous buffer saves and loads: requests made by the buffer_save_async, buffer_load_async and
// group built-ins, queued here and finished by the frame's asynchronous event pass.
//
// A request owns a list of file entries, all saves or all loads. A save entry carries its own copy of
// the bytes, taken when the built-in ran; a load entry keeps its buffer's use count raised from the
// built-in until the request completes (or is refused), so buffer_delete cannot free the buffer
// under it. Saves go to the save-area folder named after the group ("default" outside a group);
// loads read "<group>/<file>" from the save area, else the bundle, else the file name alone.
//
// A request is a context of the shared request list: the step's asynchronous pass polls it, which
// does its file work on the main thread, then completes it in the same pass with the event map
// {"id", "status", "error"} under the asynchronous save/load subtype.

#include <cstdint>

#include "Files/IO/Async_Request.h"

constexpr int BUFFER_ASYNC_EVENT_SUBTYPE = 72;

struct BufferAsyncEntry {
    BufferAsyncEntry* next;
    int32_t bufferId;
    char* fileName;  // owned copy
    uint8_t* data;   // owned copy of the bytes to save; null for loads
    int32_t count;   // bytes to save, or for a load the bytes to take from the file (-1 all)
    int32_t offset;  // save: where the bytes were taken from; load: where they go in the buffer
};

// A new entry; the name and bytes are copied.
BufferAsyncEntry* BufferAsync_NewEntry(int bufferId, const char* fileName, const uint8_t* bytes, int count, int offset);
// Frees the entries with their names and data.
void BufferAsync_FreeEntries(BufferAsyncEntry* entries);

struct ASYNC_SAVE_LOAD_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    // Linked at the tail, so requests complete in the order they were made.
    ASYNC_SAVE_LOAD_REQ_CONTEXT(BufferAsyncEntry* entries, const char* groupName, bool save, bool group);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

    BufferAsyncEntry* entries;  // owned
    char* groupName;            // owned copy
    bool save;
    int32_t status = 1;  // 1 while every file succeeded
    int32_t error = 0;
    bool group;  // made by buffer_async_group_end
};

// Queues a request over the entries, which it takes over, and returns its id. A load group of more
// than one file that finds one of them in the bundle is refused: its entries are released with their
// buffers' use counts, "Do not mix buffer loads from bundle and savedata in one group." is raised and
// the result is -1.
int BufferAsync_Submit(bool save, BufferAsyncEntry* entries, const char* groupName, bool group);
