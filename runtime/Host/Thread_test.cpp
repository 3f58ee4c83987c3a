/*
 * Starts real threads through the wrapper and checks what they see from inside: their record, the
 * main-thread marker and their nice value. Observe writes these into a struct on the caller's
 * stack, which RunObserved reads only after joining, while WaitForStop keeps a thread alive until
 * its stop flag is set. The affinity test narrows the calling thread's own mask and then puts it
 * back.
 */
#include "Host/Thread.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sched.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Observed {
    Thread* record = nullptr;
    // Starts as true so that the check for false passes only if the thread wrote it.
    bool sawMainThread = true;
    int niceValue = 0;
};

int Observe(Thread* thread)
{
    auto* observed = static_cast<Observed*>(thread->argument);
    observed->record = thread;
    observed->sawMainThread = Thread_IsMainThread();
    observed->niceValue = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    return 0;
}

int WaitForStop(Thread* thread)
{
    while (!thread->stopRequested)
        Thread_Sleep(1);
    return 0;
}

int OwnNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

Observed RunObserved(int priority)
{
    Observed observed;
    Thread thread;
    EXPECT_TRUE(thread.Start(Observe, &observed, "Test Thread", priority));
    thread.Join();
    EXPECT_FALSE(thread.running);
    EXPECT_EQ(observed.record, &thread);
    return observed;
}

}  // namespace

TEST(Thread, StartedThreadIsNotMainThread)
{
    Thread_MarkMainThread();
    EXPECT_TRUE(Thread_IsMainThread());
    EXPECT_FALSE(RunObserved(ThreadPriority_Normal).sawMainThread);
    EXPECT_TRUE(Thread_IsMainThread());
}

TEST(Thread, UnknownPriorityKeepsInheritedOneAndBelowNormalLowersIt)
{
    const int inherited = OwnNice();
    EXPECT_EQ(RunObserved(3).niceValue, inherited);
    EXPECT_EQ(RunObserved(-1).niceValue, inherited);
    EXPECT_EQ(RunObserved(ThreadPriority_Normal).niceValue, inherited);
    // Nice values end at 19: from 14 the step of 5 just fits, while from 15 it would be clamped to
    // 19.
    if (inherited <= 14) {
        EXPECT_EQ(RunObserved(ThreadPriority_BelowNormal).niceValue, inherited + 5);
    }
}

TEST(Thread, RecordIsReusableOnlyAfterJoin)
{
    Thread thread;
    thread.Join();  // never started: nothing to wait for
    ASSERT_TRUE(thread.Start(WaitForStop, nullptr, "Worker", ThreadPriority_Normal));
    // Start sets running before it creates the thread, so this holds even if the worker has not
    // been scheduled yet.
    EXPECT_TRUE(thread.running);
    EXPECT_FALSE(thread.Start(WaitForStop, nullptr, "Worker", ThreadPriority_Normal));
    EXPECT_EQ(thread.lastError, EBUSY);

    thread.stopRequested = true;
    thread.Join();
    EXPECT_FALSE(thread.running);
    // Start leaves this flag alone; still true, it would end the second worker at once.
    thread.stopRequested = false;
    EXPECT_TRUE(thread.Start(WaitForStop, nullptr, "Worker", ThreadPriority_Normal));
    thread.stopRequested = true;
    // the destructor joins the second thread
}

// A process pinned to fewer cores than the machine has counts only those: a pool sized from the
// machine's count would put more workers than cores beside the main thread.
TEST(Thread, ProcessorCountFollowsTheAffinityMask)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(Thread_ProcessorCount(), CPU_COUNT(&allowed));
    int first = 0;
    // CPU 0 may be outside the mask, so the lowest allowed one is searched for.
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int pinned = Thread_ProcessorCount();
    sched_setaffinity(0, sizeof(allowed), &allowed);
    EXPECT_EQ(pinned, 1);
}
