#pragma once
// One of the Ogg player's decoder threads: the channels of every fourth voice source (channel i of
// thread t serves source t + 4 i), serviced about every 16 ms, taking the main thread's commands
// through the channels' command bytes. In polling mode the main thread runs the ticks itself.

#include <memory>
#include <vector>

#include "Files/Sound/Audio_OggChannel.h"
#include "Files/Sound/Audio_OggWorker.h"

class OggThread {
public:
    OggThread(int index, int channelCount);
    ~OggThread();
    OggThread(const OggThread&) = delete;
    OggThread& operator=(const OggThread&) = delete;

    // Builds the channels over the voice sources and starts the runner (unless polling); false when the
    // sources do not reach the last channel. A runner that cannot start turns polling on.
    bool Start(const uint32_t* sourceNames, int32_t sourceCount, bool* polling);
    // One pass over the channels; true when the thread is to end.
    bool Tick();
    // Asks the runner to end and waits for it; in polling mode the channels are stopped here.
    void StopAndJoin();

    void Lock() { owner.lock.Lock(); }
    void Unlock() { owner.lock.Unlock(); }

    OggOwner owner;
    std::vector<std::unique_ptr<SOggChannel>> channels;
    int index;
    int channelCount;
    bool started = false;
    bool stopRequest = false;  // owner lock

private:
    std::vector<uint8_t> m_snapshot;
    OggWorker m_worker;
};
