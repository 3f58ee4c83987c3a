/*
 * Maps integer ids to buffer objects through one growable array of slots. A creation reserves the
 * lowest free slot under the allocation lock, then stores the object there with a new serial.
 * Lookups by id go through Buffer_Get, which gives null for free and reserved slots alike, so the
 * other functions need not know the reservation mark.
 */
#include "Files/Buffer/Buffer_Table.h"

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Value/Error.h"
#include "Host/Mutex.h"

Mutex* g_pBufferMutex = nullptr;
uint64_t g_bufferGeneration = 0;

namespace {

struct BufferSlot {
    IBuffer* buffer;
    uint64_t serial;
};

struct BufferTable {
    BufferSlot* slots = nullptr;
    int32_t capacity = 0;
    uint64_t lastSerial = 0;
};

BufferTable s_table;

// Held while a slot is searched, reserved or the table grown. A static object rather than one made
// at registration, so tools and tests that create buffers before start-up are covered too.
Mutex s_allocLock("Buffer_Alloc");

// A taken slot whose buffer is not stored yet: never a valid object address.
IBuffer* const RESERVED = reinterpret_cast<IBuffer*>(uintptr_t{1});

// With no table yet the capacity is 0, so every id fails here and the null slots pointer is not
// followed.
bool ValidSlot(int id) { return id >= 0 && id < s_table.capacity; }

void Grow()
{
    const int capacity = s_table.capacity == 0 ? BUFFER_TABLE_INITIAL_CAPACITY : s_table.capacity * 2;
    auto* slots
        = static_cast<BufferSlot*>(MEM_REALLOC(s_table.slots, sizeof(BufferSlot) * static_cast<size_t>(capacity)));
    // Only the added part is cleared; all-zero slots are free ones. On first use that is the whole
    // block.
    std::memset(slots + s_table.capacity, 0, sizeof(BufferSlot) * static_cast<size_t>(capacity - s_table.capacity));
    s_table.slots = slots;
    s_table.capacity = capacity;
}

int Store(int id, IBuffer* buffer)
{
    // Counting up before storing makes the first serial 1 and leaves 0 to mean no buffer.
    s_table.slots[id] = {buffer, ++s_table.lastSerial};
    return id;
}

}  // namespace

int Buffer_AllocSlot()
{
    ScopedLock<Mutex> hold(s_allocLock);
    int id = 0;
    while (id < s_table.capacity && s_table.slots[id].buffer != nullptr)
        ++id;
    // When no slot is free, id equals the old capacity, which is the first new slot after growing:
    // 32 full slots give id 32 in a table of 64.
    if (id == s_table.capacity)
        Grow();
    // Marked before the lock is released, so another creation cannot pick the same slot while this
    // buffer is still being built.
    s_table.slots[id] = {RESERVED, 0};
    return id;
}

int Buffer_Add(IBuffer* buffer) { return Store(Buffer_AllocSlot(), buffer); }

int Buffer_Create(int size, int kind, int alignment)
{
    const int id = Buffer_AllocSlot();
    switch (kind) {
    case buffer_fixed:
    case buffer_grow:
    case buffer_wrap:
    case buffer_vbuffer:
        return Store(id, new Buffer_Standard(size, kind, alignment));
    case buffer_fast:
        return Store(id, new Buffer_Fast(size, kind, alignment));
    default:
        // The slot is freed before the report, which does not return once errors are thrown.
        s_table.slots[id] = {};
        Error_Raise("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                    "buffer_vbuffer");
        return -1;
    }
}

int Buffer_CreateFromMemory(void* memory, int size, bool owns, int kind, int alignment)
{
    if (kind == buffer_fast) {
        auto* buffer = new Buffer_Fast(size, kind, alignment);
        // The write advances the position as well, so a fast buffer made here starts at its end,
        // while a wrapped block starts at 0.
        buffer->WriteRaw(buffer_u8, memory, size);
        if (owns)
            MEM_FREE(memory);
        return Buffer_Add(buffer);
    }
    auto* buffer = new Buffer_Standard(memory, size, kind, alignment, owns);
    // Nothing was written through the buffer, so the used size has to be set by hand.
    buffer->usedSize = size;
    return Buffer_Add(buffer);
}

IBuffer* Buffer_Get(int id)
{
    if (!ValidSlot(id) || s_table.slots[id].buffer == RESERVED)
        return nullptr;
    return s_table.slots[id].buffer;
}

uint64_t Buffer_Serial(int id) { return ValidSlot(id) ? s_table.slots[id].serial : 0; }

int Buffer_Write(int id, int type, const RValue& value)
{
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) {
        Error_Raise("Illegal Buffer Index %d", id);
        return -1;
    }
    return buffer->Write(type, value);
}

int Buffer_AppendBytes(int id, const void* bytes, int count)
{
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer) {
        Error_Raise("Illegal Buffer Index %d", id);
        return -1;
    }
    return buffer->WriteRaw(buffer_u8, bytes, count);
}

int Buffer_TableCapacity() { return s_table.capacity; }

int Buffer_Count(int* lastId, int* capacity)
{
    int count = 0;
    *lastId = -1;
    for (int id = 0; id < s_table.capacity; ++id) {
        if (Buffer_Get(id)) {
            ++count;
            *lastId = id;
        }
    }
    *capacity = Buffer_TableCapacity();
    return count;
}

void Buffer_Free(int id)
{
    IBuffer* buffer = Buffer_Get(id);
    if (!buffer)
        return;
    // The slot is emptied and the generation raised before the delete, so the id no longer leads
    // to the object while it is being destroyed.
    s_table.slots[id] = {};
    ++g_bufferGeneration;
    delete buffer;
}

// Capacity and last serial stay as they are: ids start from 0 again, but serials go on counting.
void Buffer_FreeAll()
{
    for (int id = 0; id < s_table.capacity; ++id)
        Buffer_Free(id);
}
