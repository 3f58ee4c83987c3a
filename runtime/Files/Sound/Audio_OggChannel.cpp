/*
 * Feeds one AL source from a Vorbis decoder through two PCM halves that take turns. Open readies
 * the stream, Start applies the offset and loop points and queues the halves, and Service refills
 * the buffers the source has used up until Fill has no more to give. Fill decodes, jumps back at
 * the loop end and notes where each stretch of PCM came from, which PlayPosition reads back. Those
 * notes, the loop points and the rate are shared through the owner lock, while the decoder is used
 * without it.
 */
#include "Files/Sound/Audio_OggChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

int32_t FormatOf(int32_t channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

int64_t FramesOf(int32_t rate, double seconds) { return static_cast<int64_t>(std::floor(rate * seconds)); }

}  // namespace

// Appends what still fits. With 2000 characters waiting, room is 47, so a longer report is cut
// there and later ones add nothing until the text is cleared. It takes the owner lock itself, so
// the callers here release theirs first.
void OggOwner::Report(const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    ScopedLock<Mutex> hold(lock);
    const size_t room = sizeof errorText - 1 - errorLength;
    const size_t length = std::min(std::strlen(line), room);
    std::memcpy(errorText + errorLength, line, length);
    errorLength += length;
    errorText[errorLength] = '\0';
    errorPending = true;
}

SOggChannel::SOggChannel(OggOwner& channelOwner, uint32_t channelSource, int32_t channelSlot)
    : owner(channelOwner), source(channelSource), slot(channelSlot), m_block(new uint8_t[2 * OGG_HALF_BYTES]())
{
    // Channels are made on the main thread (a thread's first use, a new sync group).
    Audio_CheckALError("SOggChannel before alGenBuffers");
    if (source != 0) {
        alGenBuffers(2, buffers);
        Audio_CheckALError("SOggChannel alGenBuffers");
    }
}

SOggChannel::~SOggChannel()
{
    // AL calls need a current context, which may already be gone when the channel is destroyed.
    if (source != 0 && alcGetCurrentContext() != nullptr)
        alDeleteBuffers(2, buffers);
}

bool SOggChannel::Open()
{
    state = Opening;
    const cAudio_Sound& sound = *currentSound;
    const int result = Ogg_OpenSound(decoder, sound);
    if (result == 0) {
        state = Opened;
        return true;
    }
    if (sound.streamed != 0 && result == OGG_FILE_NOT_OPENED)
        owner.Report("Could not open Ogg file %s\n", sound.resolvedPath != nullptr ? sound.resolvedPath : "");
    else
        owner.Report("%s returned %d -> %s\n", sound.streamed != 0 ? "ov_open" : "ov_open_callbacks", result,
            Ogg_ErrorText(result));
    state = Idle;
    return false;
}

void SOggChannel::PlaySource()
{
    uint32_t mask = 1;
    {
        ScopedLock<Mutex> hold(owner.lock);
        mask = listenerMask;
    }
    // The mask and the play are one step for the mixer and for the main thread's plays. The owner
    // lock is never taken inside the context lock: the main thread takes them the other way round.
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    alSetNextPlayMask(mask);
    alSourcePlay(source);
}

// The source has to be stopped first: AL gives back only processed buffers, and stopping it marks
// the queued ones processed. The queue and positions are emptied under one lock because
// PlayPosition reads both.
void SOggChannel::ClearQueue()
{
    ScopedLock<Mutex> hold(owner.lock);
    int32_t queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (int32_t index = 0; index < queued; ++index) {
        uint32_t buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
    positions.clear();
}

void SOggChannel::Start()
{
    bool looping = false;
    {
        ScopedLock<Mutex> hold(owner.lock);
        looping = loop;
    }
    state = looping ? PlayingLooped : Playing;
    const vorbis_info* info = ov_info(decoder.File(), -1);
    streamChannels = info->channels;
    queuedCounter = 0;
    // The halves hold whole frames of one or two channels: other layouts are refused, not mixed down.
    if (streamChannels < 1 || streamChannels > 2) {
        owner.Report("Ogg stream of %d channels cannot play\n", streamChannels);
        Finish();
        return;
    }
    alSourcei(source, AL_BUFFER, 0);
    if (const uint32_t error = alGetError(); error != AL_NO_ERROR)
        owner.Report("AL Error %x detaching buffer", error);
    // AL does not count the buffers of a looping source as processed, so Service would get none
    // back. Looping is done by seeking in Fill instead.
    alSourcei(source, AL_LOOPING, 0);
    if (const uint32_t error = alGetError(); error != AL_NO_ERROR)
        owner.Report("AL Error %x set looping to false", error);
    // An offset past the end goes to the end of the data. With a 2 second stream and 2500 ms the
    // first read yields nothing: a plain voice finishes at once, a looping one goes on from its
    // loop start.
    if (startMilliseconds > 0) {
        if (startMilliseconds < ov_time_total(decoder.File(), -1) * 1000.0)
            ov_time_seek(decoder.File(), startMilliseconds / 1000.0);
        else
            ov_raw_seek(decoder.File(), ov_raw_total(decoder.File(), -1));
    }
    decoderPosition = ov_pcm_tell(decoder.File());
    {
        ScopedLock<Mutex> hold(owner.lock);
        total = ov_pcm_total(decoder.File(), -1);
        rate = static_cast<int32_t>(info->rate);
        // Rate and total are set first because both setters need them. Clearing the old points
        // keeps the previous sound's loop end from limiting the new loop start.
        loopStart = loopEnd = 0;
        SetLoopStart(requestedLoopStart);
        SetLoopEnd(requestedLoopEnd);
    }
    QueueFromTheFirstHalf(looping);
}

int32_t SOggChannel::Fill(uint32_t buffer, bool looping)
{
    const int32_t frameBytes = streamChannels * 2;
    uint8_t* target = Half(half);
    int64_t from = decoderPosition;
    int64_t regionStart = 0, regionEnd = 0;
    int32_t channelRate = 0;
    {
        // The region is copied once per half, so a loop point moved meanwhile counts from the next
        // Fill.
        ScopedLock<Mutex> hold(owner.lock);
        regionStart = loopStart;
        regionEnd = loopEnd != 0 ? loopEnd : total;
        channelRate = rate;
    }
    std::vector<OggPositionPair> records{{0, decoderPosition}};
    int32_t bytes = 0;
    bool failed = false;
    int emptyReads = 0;
    while (bytes < OGG_HALF_BYTES) {
        const bool inside = regionStart <= from && from < regionEnd;
        int64_t request = OGG_HALF_BYTES - bytes;
        // Stops the read at the loop end. An empty stereo half has room for 4096 frames; with 100
        // left before regionEnd the request is 400 bytes.
        if (looping && inside)
            request = std::min<int64_t>(request / frameBytes, regionEnd - from) * frameBytes;
        int section = 0;
        const long result
            = ov_read(decoder.File(), reinterpret_cast<char*>(target + bytes), static_cast<int>(request), 0, 2, 1, &section);
        if (result < 0) {
            owner.Report("ov_read returned %d -> %s\n", static_cast<int>(result), Ogg_ErrorText(static_cast<int>(result)));
            failed = true;
            break;
        }
        bool seekToLoop = false;
        if (result == 0) {
            // A looping stream goes back to its loop start at the end of the data, also when its loop end
            // was moved before the decoder; a loop region that yields nothing twice over would spin for ever.
            if (!looping || ++emptyReads > 1)
                break;
            seekToLoop = true;
        } else {
            emptyReads = 0;
            bytes += static_cast<int32_t>(result);
            // Only a read that began before the loop end jumps back here. One that began behind
            // it, after the end was moved, plays on to the end of the data.
            seekToLoop = looping && ov_pcm_tell(decoder.File()) >= regionEnd && from < regionEnd;
        }
        if (seekToLoop) {
            const int seek = ov_pcm_seek(decoder.File(), regionStart);
            if (seek != 0) {
                owner.Report("ov_pcm_seek returned %d -> %s\n", seek, Ogg_ErrorText(seek));
                break;
            }
            // In the case of 100 frames left, this records that from frame 100 of the buffer the
            // sound comes from the loop start.
            records.push_back({bytes / frameBytes, ov_pcm_tell(decoder.File())});
        }
        from = ov_pcm_tell(decoder.File());
    }
    // A read error gives up the whole half, so the caller sees 0 and takes it as the end. A failed
    // loop seek keeps what was decoded before it.
    if (failed)
        bytes = 0;
    bytes -= bytes % frameBytes;
    // Without a source the PCM stays in its half, where Half gives access to it.
    if (bytes > 0 && source != 0) {
        ScopedLock<Mutex> hold(owner.lock);
        alBufferData(buffer, FormatOf(streamChannels), target, bytes, channelRate);
        decoderPosition = ov_pcm_tell(decoder.File());
        positions.push_back(std::move(records));
    } else {
        decoderPosition = ov_pcm_tell(decoder.File());
    }
    half ^= 1;
    return bytes;
}

void SOggChannel::Service(bool looping)
{
    int32_t processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (int32_t index = 0; index < processed; ++index) {
        uint32_t buffer = 0;
        {
            ScopedLock<Mutex> hold(owner.lock);
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (!positions.empty())
                positions.pop_front();
        }
        ++queuedCounter;
        // Once the channel is ending, used buffers are not queued again, so the queue drains until
        // Finish.
        if (state == Ending || Fill(buffer, looping) == 0)
            state = Ending;
        else
            alSourceQueueBuffers(source, 1, &buffer);
    }
    int32_t sourceState = AL_INITIAL, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
    // A paused source leaves here too and is not restarted.
    if (sourceState != AL_STOPPED)
        return;
    // A source that ran dry while the last buffers were refilled still has them to play.
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (state == Ending && queued == 0)
        Finish();
    else
        PlaySource();
}

void SOggChannel::Seek()
{
    int32_t sourceState = AL_INITIAL;
    // Read before the stop: refilling plays the source again, so one that was paused has to be
    // paused once more at the end.
    alGetSourcei(source, AL_SOURCE_STATE, &sourceState);
    alSourceStop(source);
    ClearQueue();
    ov_time_seek(decoder.File(), startMilliseconds / 1000.0);
    decoderPosition = ov_pcm_tell(decoder.File());
    if (!QueueFromTheFirstHalf(state == PlayingLooped))
        return;
    alSourcef(source, AL_SAMPLE_OFFSET, 0.0f);
    if (sourceState == AL_PAUSED)
        alSourcePause(source);
}

bool SOggChannel::QueueFromTheFirstHalf(bool looping)
{
    half = 0;
    if (Fill(buffers[0], looping) == 0) {
        Finish();
        return false;
    }
    // An empty second half is left out of the queue, so a short sound plays from one buffer.
    const int queued = Fill(buffers[1], looping) == 0 ? 1 : 2;
    alSourceQueueBuffers(source, queued, buffers);
    PlaySource();
    return true;
}

void SOggChannel::Stop()
{
    if (state == Idle)
        return;
    if (source != 0) {
        alSourceStop(source);
        ClearQueue();
    }
    decoder.Close();
    state = Idle;
    queuedCounter = 0;
}

// Stop comes before the lock because ClearQueue takes the same one. The flag falls last, when the
// source is already stopped, since the main thread then resets the voice.
void SOggChannel::Finish()
{
    Stop();
    ScopedLock<Mutex> hold(owner.lock);
    active = false;
}

void SOggChannel::SetLoopEnd(double seconds)
{
    if (rate <= 0)
        return;
    const int64_t frames = FramesOf(rate, seconds);
    if (frames <= 0) {
        loopEnd = total;
        return;
    }
    // Keeps the end at least one frame behind the start and within the stream: with total 88200
    // and loopStart 44100, a request for 22050 frames gives 44101.
    loopEnd = std::min(total, std::max(frames, std::min(total, loopStart + 1)));
}

void SOggChannel::SetLoopStart(double seconds)
{
    if (rate <= 0)
        return;
    // The start stays before the loop end: with loopEnd 44100, 3 seconds at 44100 Hz give 44099.
    // The outer max yields 0 for an empty stream.
    const int64_t limit = (loopEnd != 0 ? loopEnd : total) - 1;
    loopStart = std::max<int64_t>(std::min(std::max<int64_t>(FramesOf(rate, seconds), 0), limit), 0);
}

double SOggChannel::PlayPosition() const
{
    if (rate <= 0)
        return 0.0;
    float played = 0.0f;
    int32_t processed = 0;
    alGetSourcef(source, AL_SAMPLE_OFFSET, &played);
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    if (positions.empty())
        return 0.0;
    // Processed buffers keep their lists at the front until Service unqueues them, so their count
    // selects the list.
    const size_t list = std::min(static_cast<size_t>(std::max(processed, 0)), positions.size() - 1);
    OggPositionPair found{0, 0};
    for (const OggPositionPair& pair : positions[list]) {
        if (pair.frameOffset <= static_cast<int64_t>(played))
            found = pair;
    }
    // With the pairs {0, 66050} and {100, 0} and 300 frames played, the second pair is the last
    // one reached, which gives 0 + 300 - 100 = frame 200.
    return static_cast<double>(found.decoderPosition + static_cast<int64_t>(played) - found.frameOffset) / rate;
}
