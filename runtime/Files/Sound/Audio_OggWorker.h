#pragma once
// The thread behind an Ogg decoder thread or a sync group: it takes its owner's pass about every
// period until a pass answers that it is to end. Without a thread (polling) the owner takes the passes
// on the main thread itself; Join then takes the last one, which sees the stop the owner raised.

#include <functional>

#include "Host/Thread.h"

class OggWorker {
public:
    OggWorker(std::function<bool()> pass, int periodMilliseconds);
    OggWorker(const OggWorker&) = delete;
    OggWorker& operator=(const OggWorker&) = delete;

    // False, with the error in LastError(), when the thread cannot start.
    bool Start(const char* name, int priority);
    // Waits for the thread's last pass, or takes it here when no thread runs.
    void Join();
    int LastError() const { return m_runner.lastError; }

private:
    static int Main(Thread* thread);

    std::function<bool()> m_pass;
    int m_period;
    bool m_running = false;
    Thread m_runner;
};
