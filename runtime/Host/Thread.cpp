#include "Host/Thread.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

thread_local bool t_IsMainThread = false;

// Niceness steps relative to the inherited value: Linux has no per-thread priority classes for
// ordinary threads, so the scheduler's nice value stands in for them.
bool NiceOffset(int priority, int* offset)
{
    switch (priority) {
    case ThreadPriority_BelowNormal:
        *offset = 5;
        return true;
    case ThreadPriority_Normal:
        *offset = 0;
        return true;
    case ThreadPriority_TimeCritical:
        *offset = -20;
        return true;
    default:
        return false;
    }
}

void ApplyPriority(int priority)
{
    int offset;
    if (!NiceOffset(priority, &offset) || offset == 0)
        return;
    const id_t self = static_cast<id_t>(gettid());
    errno = 0;
    const int inherited = getpriority(PRIO_PROCESS, self);
    if (errno != 0)
        return;
    setpriority(PRIO_PROCESS, self, inherited + offset);  // refused raises keep the inherited value
}

void RunThread(Thread* thread, int priority)
{
    t_IsMainThread = false;
    ApplyPriority(priority);
    thread->entry(thread);
    thread->running = false;
}

}  // namespace

Thread::~Thread() { Join(); }

bool Thread::Start(ThreadEntry entryFunction, void* entryArgument, const char*, int priority)
{
    if (handle.joinable()) {  // the previous thread must be joined before the record is reused
        lastError = EBUSY;
        return false;
    }
    argument = entryArgument;
    entry = entryFunction;
    running = true;
    try {
        handle = std::thread(RunThread, this, priority);
    } catch (const std::system_error& error) {
        lastError = error.code().value();
        running = false;
        return false;
    }
    return true;
}

void Thread::Join()
{
    if (handle.joinable())
        handle.join();
}

void Thread_MarkMainThread() { t_IsMainThread = true; }

bool Thread_IsMainThread() { return t_IsMainThread; }

void Thread_Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int Thread_ProcessorCount()
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return CPU_COUNT(&allowed);
    return static_cast<int>(std::thread::hardware_concurrency());
}
