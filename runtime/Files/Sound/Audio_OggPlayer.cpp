/*
 * Spreads Ogg voices over four decoder threads and hands them work by writing commands and
 * requests into channel records under the thread's owner lock; pause and resume act on the AL
 * source directly. Init creates the thread records, and ThreadOf starts a thread when it is first
 * needed. Update prints reports, resets voices whose channel has gone inactive, disposes of
 * streams no longer used and ends finished sync groups. Where threads are not allowed, Update also
 * runs the decoding, at most once per poll interval.
 */
#include "Files/Sound/Audio_OggPlayer.h"

#include "Files/Debug/Console.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"
#include "Host/Timing.h"

namespace {

// Source indexes are divided by this count, so Init has to create at least this many threads, or
// none.
constexpr int OGG_THREAD_COUNT = 4;
constexpr int64_t POLL_MICROSECONDS = 16000;
constexpr size_t SYNC_GROUP_GROWTH = 8;

// Prints and clears what an owner's decoding side reported.
void PrintReports(OggOwner& owner, int index)
{
    // Text, length and flag are reset together under the lock, so the next Report starts again at
    // the front of the buffer.
    ScopedLock<Mutex> hold(owner.lock);
    if (!owner.errorPending)
        return;
    DebugConsole->Output("Error (thread index %d): %s", index, owner.errorText);
    owner.errorText[0] = '\0';
    owner.errorLength = 0;
    owner.errorPending = false;
}

// Call with the owner lock held. Both pointers count, because the decoder may still be reading the
// current sound while another one is already requested.
bool ChannelUses(const SOggChannel& channel, const cAudio_Sound* sound)
{
    return channel.active && (channel.requestedSound == sound || channel.currentSound == sound);
}

}  // namespace

COggAudio& Ogg_Player()
{
    static COggAudio player;
    return player;
}

void COggAudio::Init(int threadCount, int32_t sourceCount)
{
    // A repeated Init joins the old threads before their records are replaced.
    Shutdown();
    // Rounded down so that the threads get equal shares: 30 sources give 28 streamed channels, 7
    // per thread.
    m_streamedChannels = sourceCount - sourceCount % OGG_THREAD_COUNT;
    m_polling = !m_threadsAllowed;
    m_lastPollTime = -POLL_MICROSECONDS;  // the first update polls
    for (int thread = 0; thread < threadCount; ++thread)
        m_threads.push_back(std::make_unique<OggThread>(thread, m_streamedChannels / OGG_THREAD_COUNT));
}

// Source 13 maps to thread 1, slot 3. With 7 channels per thread, source 29 would be slot 7 and
// gets null. The thread is started here on first use, so callers must expect null when that fails
// or no sources exist yet.
OggThread* COggAudio::ThreadOf(int32_t sourceIndex, int* slot)
{
    if (sourceIndex < 0 || m_threads.empty())
        return nullptr;
    OggThread& thread = *m_threads[static_cast<size_t>(sourceIndex % OGG_THREAD_COUNT)];
    *slot = sourceIndex / OGG_THREAD_COUNT;
    if (*slot >= thread.channelCount)
        return nullptr;
    const AudioState& state = Audio_State();
    if (!thread.started && (state.sourceNames == nullptr || !thread.Start(state.sourceNames, state.sourceCount, &m_polling)))
        return nullptr;
    return &thread;
}

// Looks up without starting a thread, unlike ThreadOf. With a group of 0 or more, index is a
// member number; a negative group makes it a source index.
SOggChannel* COggAudio::FindChannel(int32_t index, int group)
{
    if (group >= 0) {
        OggSyncGroup* found = SyncGroup(group);
        return found != nullptr && index >= 0 && index < found->membersAdded
            ? found->members[static_cast<size_t>(index)].get()
            : nullptr;
    }
    if (index < 0 || m_threads.empty())
        return nullptr;
    OggThread& thread = *m_threads[static_cast<size_t>(index % OGG_THREAD_COUNT)];
    const size_t slot = static_cast<size_t>(index / OGG_THREAD_COUNT);
    return thread.started && slot < thread.channels.size() ? thread.channels[slot].get() : nullptr;
}

// Only posts the request; opening and decoding happen later on the decoding side. For a voice it
// returns the slot within its thread or -1, for a group what AddMember returns, or 0 when the
// group does not exist.
int COggAudio::PlaySound(cAudio_Sound* sound, CNoise* voice, int group)
{
    if (group >= 0) {
        OggSyncGroup* found = SyncGroup(group);
        return found != nullptr ? found->AddMember(sound) : 0;
    }
    // The path is resolved here, before the request is posted, because the decoding side opens
    // resolvedPath.
    if (sound->streamed != 0 && !sound->ResolvePath()) {
        DebugConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
            sound->fileName != nullptr ? sound->fileName : "");
        return -1;
    }
    int slot = 0;
    OggThread* thread = ThreadOf(voice->sourceSlot, &slot);
    if (thread == nullptr)
        return -1;
    SOggChannel& channel = *thread->channels[static_cast<size_t>(slot)];
    const float offset = voice->GetStartOffset();
    {
        ScopedLock<Mutex> hold(thread->owner.lock);
        // Assigned, not merged, so a stop still waiting is replaced by the play. A looping voice
        // with a start offset gets 0x01 | 0x02 | 0x10 = 0x13.
        channel.command = static_cast<uint8_t>(OGG_COMMAND_PLAY | (voice->loop ? OGG_COMMAND_LOOP : 0)
            | (offset > 0.0f ? OGG_COMMAND_POSITION : 0));
        channel.requestedStartSeconds = offset > 0.0f ? offset : 0.0f;
        channel.listenerMask = voice->listenerMask;
        channel.requestedSound = sound;
        channel.requestedLoopStart = voice->loopStart;
        channel.requestedLoopEnd = voice->loopEnd;
        // Set here and not left to the decoder: Update resets an Ogg voice whose channel is
        // inactive, and Uses would not count the sound as needed.
        channel.active = true;
    }
    for (uint32_t buffer : channel.buffers)
        alBufferSetName(buffer, sound->fileName);
    return slot;
}

void COggAudio::Stop(int32_t sourceIndex)
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        ScopedLock<Mutex> hold(thread->owner.lock);
        // Replaces a waiting play or position command. The active flag stays set until the channel
        // finishes.
        thread->channels[static_cast<size_t>(slot)]->command = OGG_COMMAND_STOP;
    }
}

void COggAudio::Pause(int32_t sourceIndex)
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        const uint32_t source = thread->channels[static_cast<size_t>(slot)]->source;
        int32_t state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Resume restarts only a paused source, so one that is not playing is left as it is.
        if (state == AL_PLAYING)
            alSourcePause(source);
    }
}

void COggAudio::Resume(int32_t sourceIndex, uint32_t listenerMask)
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        const uint32_t source = thread->channels[static_cast<size_t>(slot)]->source;
        // The state check, the mask and the play stay under one context lock, so no play from
        // another thread comes between them.
        ScopedLock<Mutex> hold(alcGetCurrentContext()->lock);
        int32_t state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) {
            alSetNextPlayMask(listenerMask);
            alSourcePlay(source);
        }
    }
}

void COggAudio::SetPosition(int32_t sourceIndex, float seconds)
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        ScopedLock<Mutex> hold(thread->owner.lock);
        SOggChannel& channel = *thread->channels[static_cast<size_t>(slot)];
        // A waiting stop stays a plain stop. A waiting play gains the bit, 0x01 | 0x10 = 0x11, and
        // then starts at the new offset.
        if (channel.command != OGG_COMMAND_STOP)
            channel.command |= OGG_COMMAND_POSITION;
        channel.requestedStartSeconds = seconds;
    }
}

// Stores the request and applies it at once. Before the stream's rate is known the apply step does
// nothing, and SOggChannel::Start picks up the stored value; during play the next Fill uses the
// new point.
void COggAudio::SetLoopPoint(int32_t sourceIndex, double seconds, double SOggChannel::*requested,
    void (SOggChannel::*apply)(double))
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        ScopedLock<Mutex> hold(thread->owner.lock);
        SOggChannel& channel = *thread->channels[static_cast<size_t>(slot)];
        channel.*requested = seconds;
        (channel.*apply)(seconds);
    }
}

void COggAudio::SetLoopStart(int32_t sourceIndex, double seconds)
{
    SetLoopPoint(sourceIndex, seconds, &SOggChannel::requestedLoopStart, &SOggChannel::SetLoopStart);
}

void COggAudio::SetLoopEnd(int32_t sourceIndex, double seconds)
{
    SetLoopPoint(sourceIndex, seconds, &SOggChannel::requestedLoopEnd, &SOggChannel::SetLoopEnd);
}

void COggAudio::SetLooping(int32_t sourceIndex, bool loop)
{
    int slot = 0;
    if (OggThread* thread = ThreadOf(sourceIndex, &slot)) {
        ScopedLock<Mutex> hold(thread->owner.lock);
        thread->channels[static_cast<size_t>(slot)]->loop = loop;
    }
}

double COggAudio::TrackPosition(int32_t sourceIndex)
{
    SOggChannel* channel = FindChannel(sourceIndex, -1);
    if (channel == nullptr)
        return 0.0;
    ScopedLock<Mutex> hold(channel->owner.lock);
    return channel->PlayPosition();
}

// Takes the owner locks one at a time, so call it with none of them held.
bool COggAudio::Uses(const cAudio_Sound* sound)
{
    for (const std::unique_ptr<OggThread>& thread : m_threads) {
        if (!thread->started)
            continue;
        ScopedLock<Mutex> hold(thread->owner.lock);
        for (const std::unique_ptr<SOggChannel>& channel : thread->channels) {
            if (ChannelUses(*channel, sound))
                return true;
        }
    }
    for (const std::unique_ptr<OggSyncGroup>& group : m_groups) {
        if (group == nullptr)
            continue;
        ScopedLock<Mutex> hold(group->owner.lock);
        for (const std::unique_ptr<SOggChannel>& member : group->members) {
            if (ChannelUses(*member, sound))
                return true;
        }
    }
    return false;
}

void COggAudio::Update(const cOwningArrayDelete<CNoise*>& voices)
{
    const int64_t now = Timing_Time();
    const bool pollNow = m_polling && now - m_lastPollTime >= POLL_MICROSECONDS;
    if (pollNow)
        m_lastPollTime = now;
    for (const std::unique_ptr<OggThread>& thread : m_threads) {
        if (!thread->started)
            continue;
        PrintReports(thread->owner, thread->index);
        // Ticking before the active flags are read lets a voice that ends in this pass be reset in
        // the same pass.
        if (pollNow)
            thread->Tick();
        for (const std::unique_ptr<SOggChannel>& channel : thread->channels) {
            if (static_cast<size_t>(channel->slot) >= voices.Length())
                break;
            CNoise* voice = voices[static_cast<size_t>(channel->slot)];
            bool playing = false;
            {
                ScopedLock<Mutex> hold(thread->owner.lock);
                playing = channel->active;
            }
            // The oggPlayed test spares a voice in this slot that plays by other means and so has
            // no active channel.
            if (voice != nullptr && voice->active && voice->oggPlayed && !playing)
                Audio_ResetVoice(voice);
        }
    }
    cOwningArrayDelete<cAudio_Sound*>& streams = Audio_State().streams;
    // Comes after the channels, so a stream whose last user just finished can go now. The unsigned
    // counter falls inside the test: length 3 visits 2, 1, 0, and an empty list visits nothing.
    for (size_t slot = streams.Length(); slot-- > 0;) {
        const cAudio_Sound* stream = streams[slot];
        if (stream != nullptr && stream->markedForDeletion != 0 && !Uses(stream))
            streams.DisposeItem(slot);
    }
    for (size_t index = 0; index < m_groups.size(); ++index) {
        OggSyncGroup* group = m_groups[index].get();
        if (group == nullptr)
            continue;
        // Gains are taken before the pass so that a polled group decodes with the current ones.
        group->TakeGains();
        PrintReports(group->owner, group->index);
        if (pollNow)
            group->Pass();
        // Destroying the group leaves group dangling, so this has to stay the last step of the
        // loop.
        if (group->Finished())
            DestroySyncGroup(static_cast<int>(index));
    }
}

void COggAudio::Shutdown()
{
    // Every thread is joined before the first record is destroyed, so no decoder still runs on
    // freed channels.
    for (const std::unique_ptr<OggThread>& thread : m_threads)
        thread->StopAndJoin();
    m_threads.clear();
    m_groups.clear();
}

// ---- Sync groups ----

OggSyncGroup* COggAudio::SyncGroup(int index)
{
    // Null covers both an index out of range and a slot emptied by DestroySyncGroup; the group
    // calls rely on this check.
    return index >= 0 && static_cast<size_t>(index) < m_groups.size() ? m_groups[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

int COggAudio::CreateSyncGroup(bool loop)
{
    size_t slot = 0;
    // Takes the lowest free slot: with groups in 0 and 2, the new one gets 1. Indexes are
    // therefore reused, and one kept after its group has ended may name another group.
    while (slot < m_groups.size() && m_groups[slot] != nullptr)
        ++slot;
    if (slot == m_groups.size()) {
        // Grows the list eight slots at a time; the new entry stays null until the group is made
        // below.
        if (m_groups.size() == m_groups.capacity())
            m_groups.reserve(m_groups.size() + SYNC_GROUP_GROWTH);
        m_groups.emplace_back();
    }
    m_groups[slot] = std::make_unique<OggSyncGroup>(static_cast<int>(slot), loop);
    m_groups[slot]->Start(m_streamedChannels / OGG_THREAD_COUNT, m_polling);
    return static_cast<int>(slot);
}

void COggAudio::DestroySyncGroup(int index)
{
    // The slot is emptied, not erased, so the indexes of the other groups still hold.
    if (SyncGroup(index) != nullptr)
        m_groups[static_cast<size_t>(index)].reset();
}

// A command for a group that has already ended is dropped silently, so callers need not check
// first.
void COggAudio::PostGroupCommand(int index, int command)
{
    if (OggSyncGroup* group = SyncGroup(index))
        group->Post(command);
}

void COggAudio::PlaySyncGroup(int index) { PostGroupCommand(index, OGG_SYNC_PLAY); }
void COggAudio::StopSyncGroup(int index) { PostGroupCommand(index, OGG_SYNC_STOP); }
void COggAudio::PauseSyncGroup(int index) { PostGroupCommand(index, OGG_SYNC_PAUSE); }
void COggAudio::ResumeSyncGroup(int index) { PostGroupCommand(index, OGG_SYNC_RESUME); }

double COggAudio::GetSyncGroupPosition(int index)
{
    OggSyncGroup* group = SyncGroup(index);
    // The negative value tells a missing group from one standing at 0.0 seconds.
    return group != nullptr ? group->Position() : -1.0;
}

bool COggAudio::IsSyncGroupPlaying(int index)
{
    OggSyncGroup* group = SyncGroup(index);
    // State 1 counts as playing and 2 as paused; a missing group is neither.
    return group != nullptr && group->State() == 1;
}

bool COggAudio::IsSyncGroupPaused(int index)
{
    OggSyncGroup* group = SyncGroup(index);
    return group != nullptr && group->State() == 2;
}
