#pragma once
// A small pool of background threads running fire-and-forget jobs (a function and a data pointer).
// Each worker owns a ring of job records: the ring, head and tail change only under the worker's
// "JobWorker" lock; the queued count is atomic so that submitters and the wait can read it freely.
// A job runs on its worker without any lock held.
//
// An idle worker blocks (a futex wait on its wake count) until a job or a stop request arrives, so
// an idle pool costs no processor time. The worker reads the wake count before it looks at its
// queue and waits only while the count is unchanged, so a job enqueued after that look wakes it.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "Host/Mutex.h"
#include "Host/Thread.h"

using JobFunction = void (*)(void* data);

struct JobRecord {
    int64_t id;
    JobFunction function;
    int64_t tag;  // callers pass 0; nothing reads it
    void* data;
};

constexpr int JOB_WORKER_WORKING = 1;
constexpr int JOB_WORKER_IDLE = 2;

class JobWorker {
public:
    explicit JobWorker(int workerIndex);
    ~JobWorker();
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    int64_t Enqueue(JobFunction function, int64_t tag, void* data);
    // Wakes the worker if it waits: a job or a stop request is there to see.
    void Wake();
    // The job at the head, or null when the ring is empty; the caller owns (and deletes) it.
    JobRecord* TakeJob();
    int QueuedCount() const { return queuedCount.load(); }

    Thread thread;
    JobRecord** ring = nullptr;
    int head = 0;
    int tail = 0;
    std::atomic<int> queuedCount{0};
    int capacity = 0;
    int peakQueued = 0;
    int index;
    std::atomic<int> state{JOB_WORKER_IDLE};
    std::atomic<int64_t> currentJobId{-1};
    std::atomic<uint32_t> wakeCount{0};
    Mutex lock{"JobWorker"};
};

class JobWorkerPool {
public:
    ~JobWorkerPool();

    // max(processors - 2, 1) workers.
    static int WorkerCountFor(int processorCount);
    void Init();
    void InitWorkers(int workerCount);
    // The threads start when the first job is submitted, not here: most runs never submit one, and
    // starting dozens of threads would lengthen every start (and every exit).
    void StartThreadsAtFirstJob();
    // Sets every worker's stop flag and joins the threads.
    void StopThreads();
    // The job's id, or -1 when there are no workers or no function.
    int64_t Submit(JobFunction function, int64_t tag, void* data);
    int64_t AdjustWait(int64_t remainingMicroseconds);

    JobWorker** workers = nullptr;
    int workerCount = 0;

private:
    void StartThreads();

    std::atomic<bool> m_threadsWanted{false};
    std::once_flag m_threadsStarted;
};

extern JobWorkerPool g_JobWorkerPool;
