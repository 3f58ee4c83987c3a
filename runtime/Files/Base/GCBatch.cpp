/*
 * Appending fills the tail chunk, then takes another from a spare list that all batches share, or
 * from the heap when that list is empty. Clearing splices the batch's whole chain back onto the
 * list, so its chunks serve whichever batch appends next.
 */
#include "Files/Base/GCBatch.h"

#include "Files/Base/MemoryManager.h"

namespace {
// Chunks of emptied batches, linked through their first field.
void* s_spareChunks = nullptr;
int s_spareCount = 0;
}  // namespace

GCBatch::Chunk* GCBatch::NewChunk() { return static_cast<Chunk*>(MEM_ALLOC(sizeof(Chunk))); }

void GCBatch::Reserve(int objects)
{
    // One chunk more for each of the two batches, whose last chunks may be partly filled.
    int needed = (objects + CHUNK_OBJECTS - 1) / CHUNK_OBJECTS + 2;
    for (; s_spareCount < needed; ++s_spareCount) {
        Chunk* chunk = NewChunk();
        chunk->next = static_cast<Chunk*>(s_spareChunks);
        s_spareChunks = chunk;
    }
}

GCBatch::Chunk* GCBatch::TakeChunk()
{
    auto* chunk = static_cast<Chunk*>(s_spareChunks);
    if (chunk != nullptr) {
        s_spareChunks = chunk->next;
        --s_spareCount;
    } else {
        chunk = NewChunk();
    }
    // A spare chunk still carries the link and count of its last use.
    chunk->next = nullptr;
    chunk->count = 0;
    return chunk;
}

void GCBatch::Append(WZObjectBase* object)
{
    if (m_tail == nullptr || m_tail->count == CHUNK_OBJECTS) {
        Chunk* chunk = TakeChunk();
        if (m_tail != nullptr)
            m_tail->next = chunk;
        else
            m_head = chunk;
        m_tail = chunk;
    }
    m_tail->objects[m_tail->count++] = object;
    ++m_count;
}

void GCBatch::Clear()
{
    if (m_head == nullptr)
        return;
    m_tail->next = static_cast<Chunk*>(s_spareChunks);
    s_spareChunks = m_head;
    // Append fills each chunk before taking another, so the count rounded up is the chain's
    // length: 4097 objects give 2 chunks.
    s_spareCount += (m_count + CHUNK_OBJECTS - 1) / CHUNK_OBJECTS;
    m_head = m_tail = nullptr;
    m_count = 0;
}
