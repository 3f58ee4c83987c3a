#pragma once
// The "GC Thread" and its hand-off with the main thread.
//
// A single-producer, single-consumer handshake on two counters, without a lock: the main thread
// fills the batch, and reads back the deferred list, only while completed == requested, then
// increments requested; the thread works only while completed < requested and increments completed
// last. Strings and arrays that released objects held go back to the main thread on the deferred
// list, because their counts are shared with live values.

#include <cstdint>

class WZObjectBase;

void GC_StartThread();
// Sets the thread's stop flag and joins it.
void GC_StopThread();
bool GC_ThreadBusy();
// Waits until the thread has finished every batch, then runs the deferred processing.
void GC_WaitForThread();

// The batch being filled belongs to the main thread until it is handed over.
void GC_AppendToBatch(WZObjectBase* object);
bool GC_BatchPending();
// Thread idle only: hands a non-empty batch to the thread after processing the deferred list; an
// empty one sets the collection time to 0. Without a running thread the batch is released at once
// on the calling thread.
void GC_HandOverBatch();
// Main thread, thread idle: returns pooled objects, strings, arrays and value slots.
void GC_ProcessDeferred();
// Deletes the released arrays queued for deletion, once the deferred values that point into them have
// been processed (the thread before its next batch; the main thread at the end of a sweep of its own).
void GC_DeleteQueuedArrays();

// The game speed in frames per second, read by the thread to pace itself.
void GC_SetGameSpeed(int framesPerSecond);
// Microseconds the thread spent on its last pass.
int64_t GC_GetCollectionTime();
void GC_SetMultithreaded(bool multithreaded);
