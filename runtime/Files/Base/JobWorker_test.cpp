#include "Files/Base/JobWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <sched.h>

namespace {

// Polls until the condition holds or a minute has passed (a loaded machine runs the workers late);
// whether it held.
template <class Condition>
bool Eventually(Condition condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void NoJob(void*) { }

void CountJob(void* data) { static_cast<std::atomic<int>*>(data)->fetch_add(1); }

TEST(JobWorkerPool, KeepsOneWorkerOnSmallMachines)
{
    EXPECT_EQ(JobWorkerPool::WorkerCountFor(1), 1);
    EXPECT_EQ(JobWorkerPool::WorkerCountFor(2), 1);
    EXPECT_EQ(JobWorkerPool::WorkerCountFor(3), 1);
    EXPECT_EQ(JobWorkerPool::WorkerCountFor(8), 6);
}

// Pinned to four cores on a bigger machine, the pool counts the four.
TEST(JobWorkerPool, SizesItselfFromTheProcessorsItMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    cpu_set_t four;
    CPU_ZERO(&four);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 4; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &four);
            ++taken;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(four), &four), 0);
    JobWorkerPool pool;
    pool.Init();
    sched_setaffinity(0, sizeof(allowed), &allowed);
    EXPECT_EQ(pool.workerCount, JobWorkerPool::WorkerCountFor(CPU_COUNT(&four)));
}

TEST(JobWorkerPool, RefusesWithoutWorkersOrFunction)
{
    JobWorkerPool empty;
    EXPECT_EQ(empty.Submit(NoJob, 0, nullptr), -1);
    JobWorkerPool pool;
    pool.InitWorkers(1);
    EXPECT_EQ(pool.Submit(nullptr, 0, nullptr), -1);
}

// Threads are not started, so every submitted job stays queued where it was put.
TEST(JobWorkerPool, GivesJobsToEmptyWorkersThenTheLeastLoaded)
{
    JobWorkerPool pool;
    pool.InitWorkers(3);
    for (int i = 0; i < 3; ++i)
        pool.Submit(NoJob, 0, nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pool.workers[i]->QueuedCount(), 1);
    pool.workers[0]->Enqueue(NoJob, 0, nullptr);
    pool.Submit(NoJob, 0, nullptr);  // workers 1 and 2 tie: the first found wins
    EXPECT_EQ(pool.workers[1]->QueuedCount(), 2);
    EXPECT_EQ(pool.workers[2]->QueuedCount(), 1);
}

TEST(JobWorker, WrappedRingKeepsOrderWhenItDoubles)
{
    JobWorker worker(0);
    int64_t expected[8];
    for (int i = 0; i < 6; ++i)
        expected[0] = worker.Enqueue(NoJob, 0, nullptr);
    for (int i = 0; i < 5; ++i)
        delete worker.TakeJob();
    // Head at 5: these wrap the tail past the end of the 8-entry ring; the last one doubles it.
    for (int i = 1; i < 8; ++i)
        expected[i] = worker.Enqueue(NoJob, 0, nullptr);
    EXPECT_EQ(worker.capacity, 16);
    for (int64_t id : expected) {
        JobRecord* job = worker.TakeJob();
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->id, id);
        delete job;
    }
    EXPECT_EQ(worker.TakeJob(), nullptr);
}

TEST(JobWorkerPool, ThreadsStartWithTheFirstJobAndRunEverySubmittedJob)
{
    std::atomic<int> done{0};
    JobWorkerPool pool;
    pool.InitWorkers(2);
    pool.StartThreadsAtFirstJob();
    for (int i = 0; i < pool.workerCount; ++i)
        EXPECT_FALSE(pool.workers[i]->thread.running.load());
    for (int i = 0; i < 100; ++i)
        ASSERT_GE(pool.Submit(CountJob, 0, &done), 0);
    Eventually([&] { return done.load() >= 100; });
    pool.StopThreads();
    EXPECT_EQ(done.load(), 100);
}

// Idle workers block until woken: a job submitted to a pool that has gone idle still runs, and the
// stop request wakes the blocked threads (a missed wake hangs this test).
TEST(JobWorkerPool, IdleWorkersWakeForNewJobsAndForTheStop)
{
    std::atomic<int> done{0};
    JobWorkerPool pool;
    pool.InitWorkers(3);
    pool.StartThreadsAtFirstJob();
    auto allIdle = [&pool] {
        for (int i = 0; i < pool.workerCount; ++i) {
            if (pool.workers[i]->state.load() != JOB_WORKER_IDLE || pool.workers[i]->QueuedCount() != 0)
                return false;
        }
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        Eventually(allIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let them reach the wait
        for (int i = 0; i < 3; ++i)
            ASSERT_GE(pool.Submit(CountJob, 0, &done), 0);
        Eventually([&] { return done.load() >= 3 * (round + 1); });
        EXPECT_EQ(done.load(), 3 * (round + 1));
    }
    pool.StopThreads();
    for (int i = 0; i < pool.workerCount; ++i)
        EXPECT_FALSE(pool.workers[i]->thread.running.load());
}

}  // namespace
