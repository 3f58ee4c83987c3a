#pragma once
// The Ogg player: streamed and compressed sounds decoded while they play, on four decoder threads that
// share out the voice sources, and the sync groups. The main thread reaches it through the setters
// (command bytes and loop points under a thread's lock) and once a frame through Update, which prints
// the threads' reports, ends the voices whose streams have ended, deletes destroyed streams once no
// channel plays them and destroys the groups that failed.

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Base/PointerArray.h"
#include "Files/Sound/Audio_OggSyncGroup.h"
#include "Files/Sound/Audio_OggThread.h"

class cAudio_Sound;
class CNoise;

class COggAudio {
public:
    // Spreads the sources over the threads; the threads start on first use.
    void Init(int threadCount, int32_t sourceCount);
    // A voice (group -1): the slot within its thread, -1 when it cannot play. A group: the member slot.
    int PlaySound(cAudio_Sound* sound, CNoise* voice, int group);
    void Stop(int32_t sourceIndex);
    void Pause(int32_t sourceIndex);
    void Resume(int32_t sourceIndex, uint32_t listenerMask);
    void SetPosition(int32_t sourceIndex, float seconds);
    void SetLoopStart(int32_t sourceIndex, double seconds);
    void SetLoopEnd(int32_t sourceIndex, double seconds);
    void SetLooping(int32_t sourceIndex, bool loop);
    // Seconds into the voice's stream, 0 without a channel or before the rate is known.
    double TrackPosition(int32_t sourceIndex);
    // The thread that owns the source (started when needed) and the slot within it; none when it cannot run.
    OggThread* ThreadOf(int32_t sourceIndex, int* slot);
    SOggChannel* FindChannel(int32_t index, int group);
    void Update(const cOwningArrayDelete<CNoise*>& voices);
    void Shutdown();
    bool Polling() const { return m_polling; }
    // Tests drive the decoders from the main thread's update instead of threads of their own.
    void SetThreadsAllowed(bool allowed) { m_threadsAllowed = allowed; }
    // Whether an active channel (or group member) still uses the sound.
    bool Uses(const cAudio_Sound* sound);

    // ---- Sync groups ----
    int CreateSyncGroup(bool loop);
    void DestroySyncGroup(int index);
    void PlaySyncGroup(int index);
    void StopSyncGroup(int index);
    void PauseSyncGroup(int index);
    void ResumeSyncGroup(int index);
    double GetSyncGroupPosition(int index);
    bool IsSyncGroupPlaying(int index);
    bool IsSyncGroupPaused(int index);
    void SetDebugGroup(int index) { m_debugGroup = index; }
    int DebugGroup() const { return m_debugGroup; }
    OggSyncGroup* SyncGroup(int index);
    int SyncGroupHighWater() const { return static_cast<int>(m_groups.size()); }

private:
    // A loop point kept as asked and applied to the source's channel, under its thread's lock.
    void SetLoopPoint(int32_t sourceIndex, double seconds, double SOggChannel::*requested,
        void (SOggChannel::*apply)(double));
    void PostGroupCommand(int index, int command);

    std::vector<std::unique_ptr<OggThread>> m_threads;
    std::vector<std::unique_ptr<OggSyncGroup>> m_groups;
    int32_t m_streamedChannels = 0;
    int64_t m_lastPollTime = 0;  // polling mode: the decoders run when 16 ms have passed since
    int m_debugGroup = 0;
    bool m_polling = false;
    bool m_threadsAllowed = true;
};

COggAudio& Ogg_Player();
