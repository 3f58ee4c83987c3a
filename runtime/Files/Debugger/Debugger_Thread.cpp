// The link's thread while a modal dialog blocks the main thread: it serves the server every
// THREAD_PERIOD_MS and does nothing else (breakpoints stay as they are, no frame samples), so the
// two threads never serve it at once.

#include <memory>

#include "Files/Debugger/Debugger_Link.h"
#include "Files/Profiler/Profiler.h"
#include "Host/Thread.h"

namespace {

constexpr int THREAD_PERIOD_MS = 16;

std::unique_ptr<Thread> s_thread;

int Debug_ThreadMain(Thread* thread)
{
    while (true) {
        Debug_ServeOnce();
        bool stop = false;
        {
            ScopedLock<Mutex> hold(thread->termMutex);
            stop = thread->stopRequested;
        }
        if (stop)
            return 0;
        Thread_Sleep(THREAD_PERIOD_MS);
    }
}

}  // namespace

void Debug_StartThread()
{
    Profiler_SetSuspended(true);
    if (s_thread != nullptr)
        return;
    s_thread = std::make_unique<Thread>();
    if (!s_thread->Start(Debug_ThreadMain, nullptr, "Debugger Thread", ThreadPriority_Normal))
        s_thread.reset();
}

void Debug_StopThread()
{
    Profiler_SetSuspended(false);
    if (s_thread == nullptr)
        return;
    {
        ScopedLock<Mutex> hold(s_thread->termMutex);
        s_thread->stopRequested = true;
    }
    s_thread->Join();
    s_thread.reset();
}
