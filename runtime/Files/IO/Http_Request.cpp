#include "Files/IO/Http_Request.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "Files/Debug/Console.h"

bool g_HttpBuiltinsUsed = false;

namespace {

// Worker threads that outlive their requests: a thread started for each request cost more than a
// small transfer takes. A thread runs one request at a time and then waits for the next one handed
// over; there are never more threads than requests may run at once. The pool is never destroyed, so
// threads still waiting when the program ends touch nothing that has gone.
class WorkerPool {
public:
    using Worker = void (*)(HTTP_REQ_CONTEXT_FULL*);

    bool Run(Worker worker, HTTP_REQ_CONTEXT_FULL* context, std::string* error)
    {
        std::unique_lock hold(m_lock);
        m_jobs.push_back({worker, context});
        if (m_idle > static_cast<int>(m_jobs.size()) - 1) {
            m_wake.notify_one();
            return true;
        }
        // A busy thread takes the job once its request ends: every request that may run is either
        // running or queued, so with all threads started none is left waiting for long.
        if (m_threads == HTTP_MAX_THREADS)
            return true;
        try {
            std::thread([this] { Serve(); }).detach();
            ++m_threads;
            return true;
        } catch (const std::system_error& failure) {
            m_jobs.pop_back();
            *error = failure.what();
            return false;
        }
    }

private:
    struct Job {
        Worker worker;
        HTTP_REQ_CONTEXT_FULL* context;
    };

    [[noreturn]] void Serve()
    {
        std::unique_lock hold(m_lock);
        for (;;) {
            ++m_idle;
            m_wake.wait(hold, [this] { return !m_jobs.empty(); });
            --m_idle;
            const Job job = m_jobs.front();
            m_jobs.pop_front();
            hold.unlock();
            // The worker's last act marks its context finished; nothing of it is touched after.
            job.worker(job.context);
            hold.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    int m_threads = 0;
    int m_idle = 0;
};

bool RealStartThread(void (*worker)(HTTP_REQ_CONTEXT_FULL*), HTTP_REQ_CONTEXT_FULL* context, std::string* error)
{
    static WorkerPool* const pool = new WorkerPool();
    return pool->Run(worker, context, error);
}

constexpr HttpLaunch REAL_LAUNCH{Http_OpenCurlSession, RealStartThread};

// Main thread only.
struct HttpThreads {
    HttpLaunch launch = REAL_LAUNCH;
    bool sessionOpen = false;
    HTTP_REQ_CONTEXT_FULL* running[HTTP_MAX_THREADS] = {};
    int count = 0;
    std::deque<HTTP_REQ_CONTEXT_FULL*> waiting;  // oldest first
};

HttpThreads s_threads;

int WaitingState(HttpKind kind)
{
    switch (kind) {
    case HttpKind::Post:
        return ASYNC_STATE_WAITING_POST;
    case HttpKind::Get:
        return ASYNC_STATE_WAITING_GET;
    case HttpKind::Request:
        break;
    }
    return ASYNC_STATE_WAITING_REQUEST;
}

// A request that cannot run still completes at the next pass, with nothing received.
void Fail(HTTP_REQ_CONTEXT_FULL* context, const char* step, const std::string& message)
{
    context->errorText = std::string(step) + ": " + message + "\n";
    DebugConsole->Output("%s", context->errorText.c_str());
    context->state = ASYNC_STATE_DONE;
}

// Runs the context's worker on a thread of its own, or leaves it waiting when all are busy.
void Start(HTTP_REQ_CONTEXT_FULL* context)
{
    if (s_threads.count == HTTP_MAX_THREADS) {
        context->state = WaitingState(context->kind);
        s_threads.waiting.push_back(context);
        return;
    }
    context->state = ASYNC_STATE_CONSTRUCTED;
    std::string error;
    if (!s_threads.launch.startThread(Http_Worker, context, &error)) {
        Fail(context, "Create Http Thread", error);
        return;
    }
    s_threads.running[s_threads.count++] = context;
}

HTTP_REQ_CONTEXT_FULL* Launch(HTTP_REQ_CONTEXT_FULL* context)
{
    std::string error;
    if (!s_threads.sessionOpen && !(s_threads.sessionOpen = s_threads.launch.openSession(&error))) {
        Fail(context, "Http session", error);
        return context;
    }
    Start(context);
    return context;
}

}  // namespace

HTTP_REQ_CONTEXT_FULL::HTTP_REQ_CONTEXT_FULL(HttpKind kind, const char* url, const char* method,
    std::vector<std::string> headerLines, const void* body, int bodyLength, bool noCookies, AsyncCompletion completion,
    AsyncCleanup cleanup, void* user)
    : HTTP_REQ_CONTEXT(url, HTTP_DATA_BLOCK, completion, cleanup, user, false), kind(kind), method(method),
      headerLines(std::move(headerLines)),
      body(static_cast<const uint8_t*>(body), static_cast<const uint8_t*>(body) + (body ? bodyLength : 0)),
      noCookies(noCookies)
{
    // The block always holds a zero after the bytes received: the text completion reads it in place,
    // also for a request that fails before any transfer.
    if (capacity > 0)
        data[0] = 0;
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpGet(const char* url, AsyncCompletion completion, AsyncCleanup cleanup, void* user)
{
    return Launch(
        new HTTP_REQ_CONTEXT_FULL(HttpKind::Get, url, "GET", {}, nullptr, 0, false, completion, cleanup, user));
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpPost(
    const char* url, const char* body, AsyncCompletion completion, AsyncCleanup cleanup, void* user)
{
    return Launch(
        new HTTP_REQ_CONTEXT_FULL(HttpKind::Post, url, "POST", {"Content-Type: application/x-www-form-urlencoded"},
            body, static_cast<int>(std::strlen(body)), false, completion, cleanup, user));
}

HTTP_REQ_CONTEXT_FULL* LoadSave_HttpRequest(const char* url, const char* method, std::vector<std::string> headerLines,
    const void* body, int bodyLength, bool noCookies, AsyncCompletion completion, AsyncCleanup cleanup, void* user)
{
    if (body && bodyLength < 0)
        bodyLength = static_cast<int>(std::strlen(static_cast<const char*>(body)));
    return Launch(new HTTP_REQ_CONTEXT_FULL(HttpKind::Request, url, method, std::move(headerLines), body, bodyLength,
        noCookies, completion, cleanup, user));
}

void Http_ReapThreads()
{
    for (int i = 0; i < s_threads.count;) {
        HTTP_REQ_CONTEXT_FULL* context = s_threads.running[i];
        if (!context->finished.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        if (!context->errorText.empty() && g_HttpBuiltinsUsed)
            DebugConsole->Output("HttpError:%s\n", context->errorText.c_str());
        context->state = ASYNC_STATE_DONE;
        s_threads.running[i] = s_threads.running[--s_threads.count];
    }
    while (s_threads.count < HTTP_MAX_THREADS && !s_threads.waiting.empty()) {
        HTTP_REQ_CONTEXT_FULL* context = s_threads.waiting.front();
        s_threads.waiting.pop_front();
        Start(context);
    }
}

int Http_RunningCount() { return s_threads.count; }

HttpLaunch Http_SetLaunch(HttpLaunch launch)
{
    const HttpLaunch previous = s_threads.launch;
    s_threads.launch.openSession = launch.openSession ? launch.openSession : REAL_LAUNCH.openSession;
    s_threads.launch.startThread = launch.startThread ? launch.startThread : REAL_LAUNCH.startThread;
    s_threads.sessionOpen = false;
    return previous;
}
