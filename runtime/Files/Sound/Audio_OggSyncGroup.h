#pragma once
// A sync group: Ogg sounds played in lock-step on one source of the group's own. Every member decodes
// in its own channel and the members' 16-bit samples are added, each with a gain ramp, into one half of
// the group's mix block; because every member advances by the same bytes per round they stay aligned
// sample for sample. The group's thread ("Ogg Sync Thread") takes the command that the main thread
// posts; in polling mode the main thread runs its passes.

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Sound/Audio_OggChannel.h"
#include "Files/Sound/Audio_OggWorker.h"

class cAudio_Sound;

enum OggSyncCommand { OGG_SYNC_NONE, OGG_SYNC_STOP, OGG_SYNC_PLAY, OGG_SYNC_PAUSE, OGG_SYNC_RESUME };

class OggSyncGroup {
public:
    OggSyncGroup(int index, bool loop);
    ~OggSyncGroup();
    OggSyncGroup(const OggSyncGroup&) = delete;
    OggSyncGroup& operator=(const OggSyncGroup&) = delete;

    // Members, source, buffers and the thread; false (reported) when the thread cannot start, which
    // leaves the group without members.
    bool Start(int capacity, bool polling);
    // The member slot, -1 when the group is full or has no members at all.
    int AddMember(cAudio_Sound* sound);
    // Replaces a pending command; play only once a member was added.
    void Post(int command);
    // One pass of the group thread; true when it is to end.
    bool Pass();
    // 0 stopped, 1 playing, 2 paused.
    int State();
    double Position();
    // Copies the members' sound gains for the decoding side (main thread).
    void TakeGains();
    // Ends the thread (or, polling, the members) and prints a pending report.
    void StopAndJoin();
    bool Finished();

    OggOwner owner;
    std::vector<std::unique_ptr<SOggChannel>> members;
    int membersAdded = 0;
    int index;
    bool loop;
    uint32_t source = 0;
    uint32_t buffers[2] = {};
    int32_t underruns = 0;
    int32_t format = 0;
    int32_t rate = 0;

    // Owner lock.
    int command = OGG_SYNC_NONE;
    bool stopRequest = false;
    bool finished = false;
    int64_t position = 0;

private:
    bool StartMembers();
    void MixRound();
    int32_t FillMember(SOggChannel& member);
    void UpdatePosition();
    void ClearSource();
    uint8_t* Half(int which) { return m_mix.get() + static_cast<size_t>(which) * OGG_HALF_BYTES; }

    std::unique_ptr<uint8_t[]> m_mix;
    int m_half = 0;
    int m_startedMembers = 0;
    bool m_ready = false;
    OggWorker m_worker;
};
