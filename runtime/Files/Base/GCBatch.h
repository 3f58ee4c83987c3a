#pragma once
// A batch of objects for the collector thread to free. Objects sit in fixed-size chunks, so that
// appending never moves what is already there (a batch of a million objects grows without a copy)
// and emptied chunks wait on a spare list for the next batch instead of going back to the heap.
//
// Appending and clearing happen on the main thread only; the collector thread only reads a batch
// that has been handed over to it.

class WZObjectBase;

class GCBatch {
public:
    // Makes sure that appending this many objects takes no memory from the heap, so that a sweep
    // step seldom waits on the memory manager's lock while the thread frees.
    static void Reserve(int objects);
    void Append(WZObjectBase* object);
    // Empties the batch; its chunks are kept for later batches.
    void Clear();
    int Count() const { return m_count; }

    // Visits the objects run by run: visit(objects, count) for each chunk, in order.
    template <typename Visit>
    void ForEachRun(Visit visit) const
    {
        for (const Chunk* chunk = m_head; chunk != nullptr; chunk = chunk->next)
            visit(chunk->objects, chunk->count);
    }

private:
    static constexpr int CHUNK_OBJECTS = 4096;
    struct Chunk {
        Chunk* next;
        int count;
        WZObjectBase* objects[CHUNK_OBJECTS];
    };
    static Chunk* TakeChunk();
    static Chunk* NewChunk();

    Chunk* m_head = nullptr;
    Chunk* m_tail = nullptr;
    int m_count = 0;
};
