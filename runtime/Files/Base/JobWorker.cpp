/*
 * Queues function-and-data jobs across several workers and runs them in the background. Submit
 * picks a lightly loaded worker, whose Enqueue appends a record to its ring and bumps its wake
 * count; WorkerLoop on that worker's thread takes the record, runs it and deletes it. InitWorkers
 * has to come before Submit, or the job is refused with -1. Jobs in one ring start in the order
 * they were queued, but jobs in different rings have no order between them. Stopping lets a
 * running job finish, while jobs still queued are deleted unrun with their workers.
 */
#include "Files/Base/JobWorker.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "Files/Base/MemoryManager.h"
#include "Host/Thread.h"
#include "Host/Timing.h"

JobWorkerPool g_JobWorkerPool;

namespace {
constexpr int INITIAL_RING_CAPACITY = 8;
constexpr int MAX_PROBED_WORKERS = 8;

std::atomic<int64_t> s_nextJobId{0};

int WorkerLoop(Thread* thread)
{
    auto* worker = static_cast<JobWorker*>(thread->argument);
    for (;;) {
        // The snapshot also precedes the stop check: StopThreads sets the flag before it bumps the
        // count, so a stop that comes after the check makes the wait return at once.
        const uint32_t seenWakes = worker->wakeCount.load();
        {
            ScopedLock<Mutex> hold(thread->termMutex);
            if (thread->stopRequested.load())
                break;
        }
        JobRecord* job = worker->TakeJob();
        if (job == nullptr) {
            worker->state.store(JOB_WORKER_IDLE);
            worker->wakeCount.wait(seenWakes);
            continue;
        }
        worker->state.store(JOB_WORKER_WORKING);
        worker->currentJobId.store(job->id);
        job->function(job->data);
        worker->currentJobId.store(-1);
        // Only the record is freed; whatever data points to stays the business of the job function
        // or its submitter.
        delete job;
    }
    return 0;
}
}  // namespace

// ---- Worker ----

JobWorker::JobWorker(int workerIndex) : index(workerIndex)
{
    capacity = INITIAL_RING_CAPACITY;
    ring = static_cast<JobRecord**>(MEM_ALLOC_CLEAR(sizeof(JobRecord*) * capacity));
}

JobWorker::~JobWorker()
{
    while (JobRecord* job = TakeJob())
        delete job;
    MEM_FREE(ring);
}

int64_t JobWorker::Enqueue(JobFunction function, int64_t tag, void* data)
{
    int64_t id = 0;
    {
        ScopedLock<Mutex> hold(lock);
        auto* job = new JobRecord{};
        // Drawn under the ring's lock, so ids rise from head to tail within a ring. The first id
        // is 1, which keeps -1 free to mean no job.
        id = ++s_nextJobId;
        job->id = id;
        job->function = function;
        job->tag = tag;
        job->data = data;

        // One slot stays empty, so head equals tail only in an empty ring. With capacity 8, head 5
        // and 7 queued, tail is 4: the ring grows to 16, slots 0-3 are copied to 8-11, tail
        // becomes 12 and the new job goes there.
        if (queuedCount.load() >= capacity - 1) {
            int oldCapacity = capacity;
            capacity = capacity == 0 ? 2 : capacity * 2;
            ring = static_cast<JobRecord**>(MEM_REALLOC(ring, sizeof(JobRecord*) * capacity));
            // A wrapped ring continues past the old end so the order from the head is kept.
            if (tail < head) {
                std::memcpy(ring + oldCapacity, ring, sizeof(JobRecord*) * tail);
                tail += oldCapacity;
            }
        }
        ring[tail] = job;
        tail = (tail + 1) % capacity;
        int queued = queuedCount.fetch_add(1) + 1;
        peakQueued = std::max(peakQueued, queued);
    }
    // Outside the lock, so the woken worker does not wait for it to take the job.
    Wake();
    return id;
}

void JobWorker::Wake()
{
    wakeCount.fetch_add(1);
    wakeCount.notify_one();
}

JobRecord* JobWorker::TakeJob()
{
    // This look without the lock relies on a single taker per ring: submitters can only raise the
    // count, so a job seen here is still there once the lock is held.
    if (queuedCount.load() == 0)
        return nullptr;
    ScopedLock<Mutex> hold(lock);
    JobRecord* job = ring[head];
    ring[head] = nullptr;
    head = (head + 1) % capacity;
    queuedCount.fetch_sub(1);
    return job;
}

// ---- Pool ----

JobWorkerPool::~JobWorkerPool()
{
    // The threads use the workers' rings and locks, so they must be joined before the workers are
    // deleted.
    StopThreads();
    for (int i = 0; i < workerCount; ++i)
        delete workers[i];
    MEM_FREE(workers);
}

int JobWorkerPool::WorkerCountFor(int processorCount) { return std::max(processorCount - 2, 1); }

// Counted from the processors the process may use: workers beyond them would only take turns with
// the main thread on the same cores and lengthen its frames.
void JobWorkerPool::Init() { InitWorkers(WorkerCountFor(Thread_ProcessorCount())); }

void JobWorkerPool::InitWorkers(int count)
{
    workers = static_cast<JobWorker**>(MEM_ALLOC_CLEAR(sizeof(JobWorker*) * count));
    for (int i = 0; i < count; ++i)
        workers[i] = new JobWorker(i);
    workerCount = count;
}

void JobWorkerPool::StartThreadsAtFirstJob() { m_threadsWanted.store(true); }

void JobWorkerPool::StartThreads()
{
    for (int i = 0; i < workerCount; ++i)
        workers[i]->thread.Start(WorkerLoop, workers[i], "Job Worker Thread", ThreadPriority_Normal);
}

void JobWorkerPool::StopThreads()
{
    m_threadsWanted.store(false);
    for (int i = 0; i < workerCount; ++i) {
        {
            ScopedLock<Mutex> hold(workers[i]->thread.termMutex);
            workers[i]->thread.stopRequested.store(true);
        }
        workers[i]->Wake();
    }
    // Joined in a second pass, so all workers wind down side by side instead of one after another.
    for (int i = 0; i < workerCount; ++i)
        workers[i]->thread.Join();
}

int64_t JobWorkerPool::Submit(JobFunction function, int64_t tag, void* data)
{
    if (workerCount == 0 || function == nullptr)
        return -1;
    if (m_threadsWanted.load())
        std::call_once(m_threadsStarted, [this] { StartThreads(); });
    static std::minstd_rand random;
    // Up to 8 workers are looked at in index order; a larger pool gets 8 random draws, which may
    // repeat, so the cost of a submit stays bounded.
    int probes = std::min(workerCount, MAX_PROBED_WORKERS);
    JobWorker* chosen = nullptr;
    for (int probe = 0; probe < probes; ++probe) {
        JobWorker* worker = workerCount > MAX_PROBED_WORKERS ? workers[random() % workerCount] : workers[probe];
        if (worker->QueuedCount() == 0) {
            chosen = worker;
            break;
        }
        // The strict comparison keeps the first of equals: queued counts of 2, 1, 1 choose worker
        // 1.
        if (chosen == nullptr || worker->QueuedCount() < chosen->QueuedCount())
            chosen = worker;
    }
    return chosen->Enqueue(function, tag, data);
}

int64_t JobWorkerPool::AdjustWait(int64_t remainingMicroseconds)
{
    if (workerCount > 0 && workers[0]->QueuedCount() > 0) {
        int64_t first = Timing_Time();
        remainingMicroseconds -= Timing_Time() - first;
    }
    return std::max<int64_t>(remainingMicroseconds, 0);
}
