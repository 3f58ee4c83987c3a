/*
 * Drives a set of decoder channels through opening, playing, seeking and stopping. Start builds
 * the channels, and Tick then copies the commands and requests under the owner lock and acts on
 * the copies with the lock free, retaking it briefly to write shared fields. StopAndJoin raises
 * the stop flag, which the last tick answers by finishing the channels.
 */
#include "Files/Sound/Audio_OggThread.h"

#include "Files/Debug/Console.h"
#include "Files/Sound/Audio_Sound.h"

namespace {

constexpr int OGG_THREAD_COUNT = 4;
constexpr int TICK_MILLISECONDS = 16;

}  // namespace

OggThread::OggThread(int threadIndex, int count)
    : index(threadIndex), channelCount(count), m_worker([this] { return Tick(); }, TICK_MILLISECONDS)
{
}

OggThread::~OggThread() { StopAndJoin(); }

bool OggThread::Start(const uint32_t* sourceNames, int32_t sourceCount, bool* polling)
{
    // The last channel's source must exist: thread 1 with 3 channels reaches source 1 + 4 * 2 = 9
    // and so needs at least 10 sources.
    if (channelCount < 1 || index + OGG_THREAD_COUNT * (channelCount - 1) >= sourceCount)
        return false;
    for (int channel = 0; channel < channelCount; ++channel) {
        const int32_t slot = index + OGG_THREAD_COUNT * channel;
        channels.push_back(std::make_unique<SOggChannel>(owner, sourceNames[slot], slot));
    }
    m_snapshot.assign(static_cast<size_t>(channelCount), 0);
    // A runner that fails to start is no failure of Start: the channels stay usable and the caller
    // learns through the flag that it has to tick.
    if (!*polling) {
        if (!m_worker.Start("OggThread", ThreadPriority_TimeCritical)) {
            DebugConsole->Output(
                "Error %d creating ogg thread, swapping to main thread polling\n", m_worker.LastError());
            *polling = true;
        }
    }
    started = true;
    return true;
}

bool OggThread::Tick()
{
    bool stopping = false;
    {
        ScopedLock<Mutex> hold(owner.lock);
        for (size_t slot = 0; slot < channels.size(); ++slot) {
            SOggChannel& channel = *channels[slot];
            m_snapshot[slot] = channel.command;
            // Cleared together with the copy, so a command posted later in this tick waits for the
            // next one.
            channel.command = 0;
            channel.currentSound = channel.requestedSound;
            channel.startMilliseconds = static_cast<int32_t>(channel.requestedStartSeconds * 1000.0f);
            // Looping can be switched while a stream plays; the state follows the flag here.
            if (channel.state == SOggChannel::Playing || channel.state == SOggChannel::PlayingLooped)
                channel.state = channel.loop ? SOggChannel::PlayingLooped : SOggChannel::Playing;
        }
        stopping = stopRequest;
    }
    if (stopping) {
        for (const std::unique_ptr<SOggChannel>& channel : channels)
            channel->Finish();
        return true;
    }
    for (size_t slot = 0; slot < channels.size(); ++slot) {
        SOggChannel& channel = *channels[slot];
        const uint8_t command = m_snapshot[slot];
        if (channel.state == SOggChannel::Opened) {
            channel.Start();
        } else if (channel.state != SOggChannel::Opening && (command != 0 || channel.state != SOggChannel::Idle)) {
            // Play stops the old stream first. Stop counts only when it is the sole bit set.
            if ((command & OGG_COMMAND_PLAY) != 0 || command == OGG_COMMAND_STOP) {
                channel.Stop();
                if (command == OGG_COMMAND_STOP) {
                    ScopedLock<Mutex> hold(owner.lock);
                    channel.active = false;
                }
            }
            if ((command & OGG_COMMAND_PLAY) != 0) {
                {
                    ScopedLock<Mutex> hold(owner.lock);
                    channel.loop = (command & OGG_COMMAND_LOOP) != 0;
                }
                // Without the position bit, the start time copied above may belong to an earlier
                // request.
                if ((command & OGG_COMMAND_POSITION) == 0)
                    channel.startMilliseconds = 0;
                if (channel.currentSound != nullptr && channel.Open())
                    channel.Start();
                else
                    channel.Finish();
            } else if ((command & OGG_COMMAND_POSITION) != 0 && channel.state != SOggChannel::Idle) {
                channel.Seek();
            }
        }
        // The state is tested afresh, so a channel started in this tick is serviced at once.
        if (channel.state != SOggChannel::Idle)
            channel.Service(channel.state == SOggChannel::PlayingLooped);
    }
    return false;
}

void OggThread::StopAndJoin()
{
    if (!started)
        return;
    {
        ScopedLock<Mutex> hold(owner.lock);
        stopRequest = true;
    }
    m_worker.Join();
    started = false;
}
