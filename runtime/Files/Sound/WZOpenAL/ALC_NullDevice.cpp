// The null device: paced by the runtime clock, it mixes a block whenever one is due and discards it, so
// sources advance as they would on hardware. A late thread catches up with several blocks in a row.

#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Host/Thread.h"
#include "Host/Timing.h"

ALCdevice_null::ALCdevice_null() : m_thread(std::make_unique<Thread>()) { }

ALCdevice_null::~ALCdevice_null() { m_thread->Join(); }

void ALCdevice_null::StartMixThread()
{
    const size_t bytes = static_cast<size_t>(BytesPerSample()) * static_cast<size_t>(Channels()) * blockFrames;
    m_mixBuffer = std::make_unique<uint8_t[]>(bytes);
    m_start = Timing_Time();
    m_thread->stopRequested = false;
    m_thread->Start(&ThreadMain, this, "ALCdevice_null thread", ThreadPriority_Normal);
}

void ALCdevice_null::StopMixThread()
{
    ScopedLock<Mutex> hold(m_thread->termMutex);
    m_thread->stopRequested = true;
}

int ALCdevice_null::RunDue(int64_t now)
{
    if (m_mixBuffer == nullptr) {
        m_mixBuffer = std::make_unique<uint8_t[]>(
            static_cast<size_t>(BytesPerSample()) * static_cast<size_t>(Channels()) * blockFrames);
        m_start = now;
    }
    int64_t due = (now - m_start) * sampleRate / 1000000;
    int mixed = 0;
    while (due >= blockFrames) {
        PullBlock(m_mixBuffer.get(), blockFrames);
        m_start += static_cast<int64_t>(blockFrames) * 1000000 / sampleRate;
        due -= blockFrames;
        ++mixed;
    }
    return mixed;
}

int ALCdevice_null::ThreadMain(Thread* thread)
{
    auto* device = static_cast<ALCdevice_null*>(thread->argument);
    while (!thread->stopRequested) {
        if (device->RunDue(Timing_Time()) == 0)
            Thread_Sleep(1);
    }
    return 0;
}
