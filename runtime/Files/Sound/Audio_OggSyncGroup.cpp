/*
 * Mixes several Ogg streams in software and plays the sum through a queue of two buffers on one
 * source. The main thread only leaves commands, gains and the stop flag under owner.lock; Pass
 * picks them up, StartMembers opens the decoders and primes both buffers, and later passes refill
 * the buffers the source has finished. MixRound and FillMember do that refilling, and m_half names
 * the half of the mix block they write to. Start has to come before AddMember, and a play command
 * is accepted only after a member was added.
 */
#include "Files/Sound/Audio_OggSyncGroup.h"

#include <algorithm>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// A pass has to come round before both queued buffers have played out, or the source runs dry and
// Pass counts an underrun.
constexpr int PASS_MILLISECONDS = 16;

int32_t SourceState(uint32_t source)
{
    // This is the answer when the query writes nothing, so such a source counts as neither
    // playing, paused nor underrun.
    int32_t state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

// The worker's function holds this object's address, which is one reason the group cannot be
// copied. Nothing runs before Start.
OggSyncGroup::OggSyncGroup(int groupIndex, bool groupLoop)
    : index(groupIndex), loop(groupLoop), m_worker([this] { return Pass(); }, PASS_MILLISECONDS)
{
}

OggSyncGroup::~OggSyncGroup()
{
    // The thread has to be gone before the members and the source are released, because its passes
    // use both.
    StopAndJoin();
    members.clear();
    // A source of 0 means Start never ran, and without a current context there is nothing to
    // delete the names from.
    if (source != 0 && alcGetCurrentContext() != nullptr) {
        // The source goes first: OpenAL refuses to delete a buffer that is still queued on a
        // source.
        alDeleteSources(1, &source);
        alDeleteBuffers(2, buffers);
    }
}

bool OggSyncGroup::Start(int capacity, bool polling)
{
    // All channels are made before the thread starts, so the vector keeps its size while passes
    // walk it. AddMember only fills in the next prepared slot.
    for (int member = 0; member < capacity; ++member)
        members.push_back(std::make_unique<SOggChannel>(owner, 0, -1));
    m_mix.reset(new uint8_t[2 * OGG_HALF_BYTES]());
    alGenSources(1, &source);
    // The source stays silent until StartMembers has queued real data and raises the gain to 1.
    alSourcef(source, AL_GAIN, 0.0f);
    alSourcei(source, AL_DISTANCE_MODEL, 0);
    alSourcei(source, AL_NON_POSITIONAL, 1);
    alGenBuffers(2, buffers);
    m_half = 0;
    // Tells StopAndJoin that a last pass is due. It is taken back when the thread fails to start,
    // since Join would otherwise run that pass on the calling thread.
    m_ready = true;
    if (!polling) {
        if (!m_worker.Start("Ogg Sync Thread", ThreadPriority_BelowNormal)) {
            DebugConsole->Output("Error %d creating ogg thread\n", m_worker.LastError());
            members.clear();
            m_ready = false;
            return false;
        }
    }
    return true;
}

// Slots are handed out in order and not given back. The sound is only recorded here; its stream is
// opened by StartMembers when a play command is taken.
int OggSyncGroup::AddMember(cAudio_Sound* sound)
{
    const int slot = membersAdded;
    // A group whose thread never started has no members to add to.
    if (slot >= static_cast<int>(members.size())) {
        DebugConsole->Output("Too many sounds added to sync group, not adding this one.\n");
        return -1;
    }
    ++membersAdded;
    ScopedLock<Mutex> hold(owner.lock);
    SOggChannel& member = *members[static_cast<size_t>(slot)];
    member.active = true;
    member.command = OGG_COMMAND_PLAY;
    member.requestedStartSeconds = 0.0f;
    member.listenerMask = 1;
    member.requestedSound = sound;
    // Gives the first round a valid gain even if TakeGains has not run since the member was added.
    member.gainTarget = sound->gain.Get();
    return slot;
}

void OggSyncGroup::Post(int newCommand)
{
    // Play on an empty group is dropped, because StartMembers takes the format and rate from
    // member 0.
    if (newCommand == OGG_SYNC_PLAY && membersAdded == 0)
        return;
    ScopedLock<Mutex> hold(owner.lock);
    command = newCommand;
}

// The sound's own gain is read on this side, so the mixing side needs only gainTarget under the
// lock.
void OggSyncGroup::TakeGains()
{
    ScopedLock<Mutex> hold(owner.lock);
    for (const std::unique_ptr<SOggChannel>& member : members) {
        if (member->requestedSound != nullptr)
            member->gainTarget = member->requestedSound->gain.Get();
    }
}

void OggSyncGroup::ClearSource()
{
    // Stopping marks the queued buffers as processed, and only processed buffers can be unqueued.
    // The names taken off may be dropped because the buffers array still holds them.
    alSourceStop(source);
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (int32_t buffer = 0; buffer < queued; ++buffer) {
        uint32_t name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
    }
}

// Works in three steps: copy the requests under the lock, carry out the command, then refill the
// finished buffers. The command is cleared last, so State keeps answering from it until the pass
// has acted on it.
bool OggSyncGroup::Pass()
{
    int taken = OGG_SYNC_NONE;
    bool ending = false;
    {
        ScopedLock<Mutex> hold(owner.lock);
        for (const std::unique_ptr<SOggChannel>& member : members) {
            member->command = 0;
            member->currentSound = member->requestedSound;
            member->startMilliseconds = static_cast<int32_t>(member->requestedStartSeconds * 1000.0f);
        }
        taken = command;
        ending = finished || stopRequest;
    }
    // Reached after a stop request or after StartMembers has failed. The decoders are closed here,
    // on the side that uses them.
    if (ending) {
        ClearSource();
        ScopedLock<Mutex> hold(owner.lock);
        for (const std::unique_ptr<SOggChannel>& member : members) {
            member->decoder.Close();
            member->state = SOggChannel::Idle;
            member->queuedCounter = 0;
            member->active = false;
        }
        return true;
    }
    const int32_t sourceState = SourceState(source);
    switch (taken) {
    // A failed start returns with the command still in place. It has raised finished, so the next
    // pass takes the ending branch above.
    case OGG_SYNC_PLAY:
        if (sourceState == AL_PLAYING)
            owner.Report("OggSyncThread already playing, ignoring new play request\n");
        else if (!StartMembers())
            return false;
        break;
    case OGG_SYNC_STOP:
        ClearSource();
        // With no started members, the stopped source is not taken for an underrun further down.
        m_startedMembers = 0;
        break;
    case OGG_SYNC_PAUSE:
        if (sourceState == AL_PLAYING)
            alSourcePause(source);
        break;
    // Playing a source that is not paused would start it from the beginning, so resume acts on a
    // paused one only.
    case OGG_SYNC_RESUME:
        if (sourceState == AL_PAUSED)
            alSourcePlay(source);
        break;
    default:
        break;
    }
    // Read again, because the command just carried out may have changed it.
    const int32_t state = SourceState(source);
    // A source that stops by itself while members are started has played both buffers before a
    // pass could refill them.
    const bool underrun = state == AL_STOPPED && m_startedMembers > 0;
    if (state == AL_PLAYING || underrun) {
        int32_t processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (int32_t round = 0; round < processed; ++round) {
            uint32_t buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            // FillMember adds to what is already there, so the old mix has to be wiped first. A
            // half that no member writes to is queued as silence.
            std::memset(Half(m_half), 0, OGG_HALF_BYTES);
            MixRound();
            alBufferData(buffer, format, Half(m_half), OGG_HALF_BYTES, rate);
            m_half ^= 1;
            alSourceQueueBuffers(source, 1, &buffer);
        }
        // Queueing buffers does not restart a stopped source, so it has to be played again
        // explicitly.
        if (underrun) {
            alSourcePlay(source);
            ++underruns;
        }
    }
    ScopedLock<Mutex> hold(owner.lock);
    // A different command posted during this pass stays for the next one. If play was taken and
    // stop arrived meanwhile, the stop survives.
    if (command == taken)
        command = OGG_SYNC_NONE;
    return false;
}

// Opens each member's stream, mixes its first half into buffer 0 and a second round into buffer 1,
// then starts the source. A stream that cannot be opened ends the whole group; one that opens but
// has the wrong layout or no data is merely left out.
bool OggSyncGroup::StartMembers()
{
    std::memset(Half(0), 0, 2 * OGG_HALF_BYTES);
    int count = 0;
    {
        ScopedLock<Mutex> hold(owner.lock);
        for (int slot = 0; slot < membersAdded; ++slot) {
            SOggChannel& member = *members[static_cast<size_t>(slot)];
            // The count is one past the last slot with a sound: sounds in slots 0 and 2 give 3.
            if (member.requestedSound != nullptr)
                count = slot + 1;
            member.currentSound = member.requestedSound;
            member.framesWritten = 0;
        }
        position = 0;
    }
    m_startedMembers = count;
    m_half = 0;
    for (int slot = 0; slot < count; ++slot) {
        SOggChannel& member = *members[static_cast<size_t>(slot)];
        {
            ScopedLock<Mutex> hold(owner.lock);
            // The ramp starts at its target, so the first half plays at the current gain instead
            // of sliding from an old one.
            member.lastAppliedGain = member.gainTarget;
        }
        if (member.currentSound == nullptr || Ogg_OpenSound(member.decoder, *member.currentSound) != 0) {
            owner.Report("failed to open stream file!");
            ScopedLock<Mutex> hold(owner.lock);
            finished = true;
            return false;
        }
        const vorbis_info* info = ov_info(member.decoder.File(), -1);
        {
            // What the debug view reads is written under the lock.
            ScopedLock<Mutex> hold(owner.lock);
            member.active = true;
            member.rate = static_cast<int32_t>(info->rate);
            member.total = ov_pcm_total(member.decoder.File(), -1);
            member.streamChannels = info->channels;
            member.syncLength = member.total;
        }
        member.state = loop ? SOggChannel::PlayingLooped : SOggChannel::Playing;
        member.queuedCounter = 0;
        member.half = 0;
        // Members are added frame for frame into member 0's layout: other layouts are refused.
        const bool layoutFits = slot == 0 ? info->channels >= 1 && info->channels <= 2
                                          : info->channels == members[0]->streamChannels;
        // The order of the tests matters: FillMember mixes straight into half 0 and divides by
        // syncLength, so it must not run for a refused layout or an empty stream.
        if (!layoutFits || member.syncLength <= 0 || FillMember(member) == 0) {
            if (!layoutFits)
                owner.Report("Ogg stream of %d channels cannot join this sync group\n", info->channels);
            member.decoder.Close();
            member.state = SOggChannel::Idle;
            ScopedLock<Mutex> hold(owner.lock);
            member.active = false;
        }
    }
    const SOggChannel& first = *members[0];
    format = first.streamChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = first.rate > 0 ? first.rate : 44100;
    UpdatePosition();
    alBufferData(buffers[0], format, Half(0), OGG_HALF_BYTES, rate);
    // Half 0 has been uploaded, so the second round goes into half 1.
    m_half = 1;
    MixRound();
    alBufferData(buffers[1], format, Half(1), OGG_HALF_BYTES, rate);
    alSourceQueueBuffers(source, 2, buffers);
    alSourcePlay(source);
    alSourcef(source, AL_GAIN, 1.0f);
    // Buffer 0 finishes first, so the next refill starts with half 0 again.
    m_half = 0;
    return true;
}

void OggSyncGroup::MixRound()
{
    for (int slot = 0; slot < m_startedMembers; ++slot) {
        SOggChannel& member = *members[static_cast<size_t>(slot)];
        if (member.state == SOggChannel::Idle)
            continue;
        ++member.queuedCounter;
        // framesWritten is the authority on where a member stands. A looping member that filled up
        // exactly to its end has it wrapped to 0 while the decoder still stands at the end; this
        // seek brings the decoder back.
        if (ov_pcm_tell(member.decoder.File()) != member.framesWritten && member.syncLength >= member.framesWritten)
            ov_pcm_seek(member.decoder.File(), member.framesWritten);
        // A one-shot that ends within a half still returns its partial bytes, so it is closed one
        // round later, when nothing is left to read.
        if (FillMember(member) == 0)
            member.state = SOggChannel::Ending;
        if (member.state == SOggChannel::Ending) {
            member.decoder.Close();
            member.state = SOggChannel::Idle;
            member.queuedCounter = 0;
            ScopedLock<Mutex> hold(owner.lock);
            member.active = false;
        }
    }
    UpdatePosition();
}

// Decodes up to one half into the member's own buffer, then adds it to the group's half with the
// gain ramp. Returns the bytes decoded, or 0 at the end or after a decoding error, which the
// callers treat as the end of the member.
int32_t OggSyncGroup::FillMember(SOggChannel& member)
{
    const bool looping = member.state == SOggChannel::PlayingLooped;
    uint8_t* target = member.Half(member.half);
    int32_t bytes = 0;
    bool seekedAtEnd = false;
    while (bytes < OGG_HALF_BYTES) {
        int section = 0;
        // ov_read often delivers less than was asked for, hence the loop. The arguments ask for
        // little-endian, signed 16-bit samples.
        const long result = ov_read(
            member.decoder.File(), reinterpret_cast<char*>(target + bytes), OGG_HALF_BYTES - bytes, 0, 2, 1, &section);
        if (result < 0) {
            owner.Report("ov_read returned %d -> %s\n", static_cast<int>(result), Ogg_ErrorText(static_cast<int>(result)));
            member.half ^= 1;
            return 0;
        }
        if (result > 0) {
            bytes += static_cast<int32_t>(result);
            seekedAtEnd = false;
            continue;
        }
        // The end: a looping member starts again at its beginning (once per empty read, so a stream
        // that gives nothing at all cannot spin).
        if (!looping || seekedAtEnd)
            break;
        // At the end the decoder's position equals the length, so the remainder is 0: 6000 % 6000
        // seeks to frame 0.
        const int seek = ov_pcm_seek(member.decoder.File(), ov_pcm_tell(member.decoder.File()) % member.syncLength);
        if (seek != 0) {
            owner.Report("ov_pcm_seek returned %d -> %s\n", seek, Ogg_ErrorText(seek));
            break;
        }
        seekedAtEnd = true;
    }
    if (bytes == 0) {
        member.half ^= 1;
        return 0;
    }
    float targetGain = 1.0f;
    {
        // The lock covers only this read; mixing goes on without it, using one target for the
        // whole half.
        ScopedLock<Mutex> hold(owner.lock);
        targetGain = member.gainTarget;
    }
    int16_t* out = reinterpret_cast<int16_t*>(Half(m_half));
    const int16_t* in = reinterpret_cast<const int16_t*>(target);
    const int32_t samples = bytes / 2;
    for (int32_t sample = 0; sample < samples; ++sample) {
        // From gain 0 to 1 over four samples this gives 0, 0.25, 0.5 and 0.75; the next round then
        // begins at 1.
        const float gain = member.lastAppliedGain + (targetGain - member.lastAppliedGain) * sample / samples;
        const int32_t mixed = static_cast<int32_t>(gain * in[sample] + out[sample]);
        // The sum is limited after each member: 30000 plus 10000 becomes 32767, and a following
        // -10000 gives 22767.
        out[sample] = static_cast<int16_t>(std::clamp(mixed, -32767, 32767));
    }
    member.lastAppliedGain = targetGain;
    {
        ScopedLock<Mutex> hold(owner.lock);
        // Two bytes per sample and channel: 4096 stereo bytes are 1024 frames.
        member.framesWritten += bytes / (member.streamChannels * 2);
        if (looping)
            member.framesWritten %= member.syncLength;
    }
    member.half ^= 1;
    return bytes;
}

// Takes the member that is furthest on, capped at the longest stream. With 4000 and 5000 frames
// written and a longest stream of 4800, the position is 4800.
void OggSyncGroup::UpdatePosition()
{
    ScopedLock<Mutex> hold(owner.lock);
    int64_t written = 0, length = 0;
    for (int slot = 0; slot < membersAdded; ++slot) {
        written = std::max(written, members[static_cast<size_t>(slot)]->framesWritten);
        length = std::max(length, members[static_cast<size_t>(slot)]->syncLength);
    }
    position = std::min(written, length);
}

// A pending command outranks the source, so a caller sees its own request at once instead of after
// the next pass.
int OggSyncGroup::State()
{
    {
        ScopedLock<Mutex> hold(owner.lock);
        if (command == OGG_SYNC_STOP)
            return 0;
        if (command == OGG_SYNC_PLAY || command == OGG_SYNC_RESUME)
            return 1;
        if (command == OGG_SYNC_PAUSE)
            return 2;
    }
    if (source == 0)
        return 0;
    const int32_t state = SourceState(source);
    return state == AL_PLAYING ? 1 : state == AL_PAUSED ? 2 : 0;
}

double OggSyncGroup::Position()
{
    float played = 0.0f;
    if (source != 0)
        alGetSourcef(source, AL_SAMPLE_OFFSET, &played);
    int64_t frames = 0;
    cAudio_Sound* first = nullptr;
    {
        ScopedLock<Mutex> hold(owner.lock);
        frames = position;
        first = members.empty() ? nullptr : members[0]->requestedSound;
    }
    int32_t soundRate = 44100;
    if (first != nullptr) {
        // The rate may not be known yet, so it is asked for here. The fallback keeps the division
        // below away from zero.
        if (first->sampleRate <= 0)
            Ogg_StreamInfo(*first);
        soundRate = first->sampleRate > 0 ? first->sampleRate : 44100;
    }
    return (static_cast<double>(played) + static_cast<double>(frames)) / soundRate;
}

bool OggSyncGroup::Finished()
{
    ScopedLock<Mutex> hold(owner.lock);
    return finished;
}

void OggSyncGroup::StopAndJoin()
{
    if (!m_ready)
        return;
    {
        // The lock is released before Join, because the last pass needs it to see the request.
        ScopedLock<Mutex> hold(owner.lock);
        stopRequest = true;
    }
    m_worker.Join();
    m_ready = false;
    ScopedLock<Mutex> hold(owner.lock);
    if (owner.errorPending) {
        DebugConsole->Output("%s", owner.errorText);
        owner.errorPending = false;
    }
}
