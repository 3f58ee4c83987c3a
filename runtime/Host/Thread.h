#pragma once
// Thread wrapper of the runtime. A started thread is marked as "not the main thread" in a
// thread-local marker; start-up marks the main thread. Owners stop their threads by setting the
// record's stop flag (under its "TermMutex" lock where they need more than the flag) and joining.

#include <atomic>
#include <thread>

#include "Host/Mutex.h"

struct Thread;

// Runs on the new thread with its record; the argument is in the record.
using ThreadEntry = int (*)(Thread* thread);

enum ThreadPriority : int {
    ThreadPriority_BelowNormal = 0,
    ThreadPriority_Normal = 1,
    ThreadPriority_TimeCritical = 2,
    // Any other value leaves the priority the new thread inherits.
};

struct Thread {
    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    // Joins a thread still running, so a record never outlives its thread.
    ~Thread();

    // Starts entry(this) on a new thread. The name is for the reader of the call site. Priorities
    // are best effort (a raised priority needs the right to raise it). On failure, or while the
    // record's previous thread is not joined, returns false with the error in lastError.
    bool Start(ThreadEntry entry, void* argument, const char* name, int priority);
    // Waits without time-out; nothing when no thread was started.
    void Join();

    std::thread handle;
    int lastError = 0;
    void* argument = nullptr;
    ThreadEntry entry = nullptr;
    std::atomic<bool> running{false};
    std::atomic<bool> stopRequested{false};
    Mutex termMutex{"TermMutex"};
};

void Thread_MarkMainThread();
bool Thread_IsMainThread();

void Thread_Sleep(int milliseconds);

// The processors this process may run on: those of its affinity mask (a process pinned to four
// cores has four, whatever the machine has), or all of the machine's when the mask cannot be read.
int Thread_ProcessorCount();
