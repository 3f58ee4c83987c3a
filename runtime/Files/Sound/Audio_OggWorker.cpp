/*
 * Repeats a pass function at a steady pace until it returns true, on a thread of its own or, for
 * the final pass, on the caller of Join.
 */
#include "Files/Sound/Audio_OggWorker.h"

#include <chrono>
#include <utility>

namespace {

int64_t MonotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

OggWorker::OggWorker(std::function<bool()> pass, int periodMilliseconds)
    : m_pass(std::move(pass)), m_period(periodMilliseconds)
{
}

bool OggWorker::Start(const char* name, int priority)
{
    m_running = m_runner.Start(&OggWorker::Main, this, name, priority);
    return m_running;
}

int OggWorker::Main(Thread* thread)
{
    OggWorker& self = *static_cast<OggWorker*>(thread->argument);
    for (;;) {
        const int64_t start = MonotonicMilliseconds();
        if (self.m_pass())
            return 0;
        // Only the rest of the period is slept: a 5 ms pass in a 16 ms period leaves 11 ms.
        Thread_Sleep(self.m_period - static_cast<int>(MonotonicMilliseconds() - start));
    }
}

void OggWorker::Join()
{
    if (m_running) {
        m_runner.Join();
        m_running = false;
    } else {
        m_pass();
    }
}
