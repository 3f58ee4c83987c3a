// Sources: generation, parameters, queries, playback state and buffer queues.

#include <algorithm>
#include <cmath>

#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

// Runs body on the source under the context lock; an unknown id does nothing.
template <typename Body>
void WithSource(uint32_t id, Body body)
{
    // The lock is held until body returns, so body may use the source and the context's lists
    // freely but must not keep references to them afterwards.
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    if (ALsource* source = context->FindSource(id))
        body(*context, *source);
}

// The same for queries: an unknown id or a null out is an error.
template <typename Out, typename Body>
void QuerySource(uint32_t id, Out* out, Body body)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    // The out pointer is tested before the id, so a null out with an unknown id reports
    // AL_INVALID_VALUE, not AL_INVALID_NAME.
    if (out == nullptr) {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    ALsource* source = context->FindSource(id);
    if (source == nullptr) {
        AL_SetError(AL_INVALID_NAME);
        return;
    }
    // The body returns false for a param it does not know. It must leave *out alone in that case,
    // so the caller's variable keeps its value on an error.
    if (!body(*source))
        AL_SetError(AL_INVALID_ENUM);
}

// Value ranges of alSourcef; a lower bound of 0 refuses NaN too (every comparison with NaN fails).
bool InRange(float value, float low, float high) { return value >= low && value <= high; }
// True for positive infinity as well, which is why SetPosition has to cope with infinite offsets.
bool AtLeastZero(float value) { return value >= 0.0f; }

// Guards both offset queries. An initial or stopped source reports offset 0 even when playPosition
// holds something else, for example after an offset was set before the first play.
bool PositionKnown(const ALsource& source)
{
    return (source.state == AL_PLAYING || source.state == AL_PAUSED) && source.currentBuffer != nullptr;
}

float SecOffset(const ALsource& source)
{
    return PositionKnown(source)
        ? static_cast<float>(static_cast<double>(source.playPosition) / source.currentBuffer->frequency)
        : 0.0f;
}

// Counted in frames. A float holds each whole number exactly only up to 16777216, so later
// positions may come back rounded.
float SampleOffset(const ALsource& source)
{
    return PositionKnown(source) ? static_cast<float>(source.playPosition) : 0.0f;
}

// The float parameters both query forms answer with the stored value.
const float* StoredFloat(const ALsource& source, int32_t param)
{
    // The result points into the source itself, so it is good only while the lock is held. Null
    // means "not one of these params", which keeps a stored value of 0 distinct from a miss.
    switch (param) {
    case AL_CONE_INNER_ANGLE:
        return &source.coneInnerAngle;
    case AL_CONE_OUTER_ANGLE:
        return &source.coneOuterAngle;
    case AL_REFERENCE_DISTANCE:
        return &source.referenceDistance;
    case AL_ROLLOFF_FACTOR:
        return &source.rolloffFactor;
    case AL_MAX_DISTANCE:
        return &source.maxDistance;
    case AL_DOPPLER_FACTOR:
        return &source.dopplerFactor;
    default:
        return nullptr;
    }
}

// Gains and pitch: readable as floats only.
const float* StoredGainOrPitch(const ALsource& source, int32_t param)
{
    // Kept apart from StoredFloat so that alGetSourcei can leave it out: asking for AL_GAIN as an
    // integer ends in AL_INVALID_ENUM.
    switch (param) {
    case AL_PITCH:
        return &source.pitch;
    case AL_GAIN:
        return &source.gain;
    case AL_MIN_GAIN:
        return &source.minGain;
    case AL_MAX_GAIN:
        return &source.maxGain;
    case AL_CONE_OUTER_GAIN:
        return &source.coneOuterGain;
    default:
        return nullptr;
    }
}

// The maximum distance defaults to the largest float: it saturates rather than overflows.
int32_t TruncateToInt(float value)
{
    // Rounds toward zero, so 2.9 gives 2 and -2.9 gives -2. The limits are compared before the
    // cast because converting an out-of-range double to int32_t is undefined.
    const double whole = std::trunc(static_cast<double>(value));
    return whole >= INT32_MAX ? INT32_MAX : whole <= INT32_MIN ? INT32_MIN : static_cast<int32_t>(whole);
}

// An offset past the end stops at the end. An infinite offset in seconds into a buffer that holds no
// data (its rate 0) comes out NaN: it clamps the same way.
void SetPosition(ALsource& source, double frames)
{
    // Without a current buffer there is no length to clamp against, so the offset is dropped
    // without an error.
    if (source.currentBuffer == nullptr)
        return;
    const double end = source.currentBuffer->frameCount;
    // With 1000 frames, 999.9 becomes 999 and 5000 becomes 1000. There is no lower clamp:
    // alSourcef refuses negative offsets before calling, and a negative value would not fit the
    // unsigned cast.
    source.playPosition = static_cast<uint32_t>(std::isnan(frames) ? end : std::min(std::trunc(frames), end));
}

}  // namespace

// Hands out n ids, taking the most recently deleted record first and allocating only when none is
// free. A reused record keeps its id and its parameters: a gain of 0.25 set before deletion is
// still there afterwards. Without a context the ids array is left unwritten.
void alGenSources(int n, uint32_t* ids)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
        return;
    ScopedLock<Mutex> hold(context->lock);
    for (int i = 0; i < n; ++i) {
        ALsource* source;
        if (!context->freeSources.empty()) {
            source = context->freeSources.back();
            context->freeSources.pop_back();
        } else {
            source = new ALsource();
            source->id = context->nextSourceId++;
        }
        context->sources.push_back(source);
        ids[i] = source->id;
    }
}

// Deleting moves the record from sources to freeSources; it is not freed, so alGenSources can hand
// it out again. An unknown id, or one repeated in the array, is no longer found in sources and is
// skipped, which keeps a record from entering freeSources twice.
void alDeleteSources(int n, const uint32_t* ids)
{
    ALCcontext* context = alcGetCurrentContext();
    ScopedLock<Mutex> hold(context->lock);
    for (int i = 0; i < n; ++i) {
        auto found = std::find_if(context->sources.begin(), context->sources.end(),
            [id = ids[i]](const ALsource* source) { return source->id == id; });
        if (found == context->sources.end())
            continue;
        // The pointer has to be copied out before the erase, which invalidates the iterator.
        context->freeSources.push_back(*found);
        context->sources.erase(found);
    }
}

void alSourcef(uint32_t id, int32_t param, float value)
{
    WithSource(id, [&](ALCcontext&, ALsource& source) {
        // Shared by the plain parameters: a refused value raises AL_INVALID_VALUE and leaves the
        // field as it was. The value tested and the value stored are separate arguments because
        // the pitch is adjusted on the way in.
        auto store = [&](float& field, bool accepted, float stored) {
            if (!accepted) {
                AL_SetError(AL_INVALID_VALUE);
                return;
            }
            field = stored;
        };
        switch (param) {
        case AL_CONE_INNER_ANGLE:
            return store(source.coneInnerAngle, InRange(value, 0, 360), value);
        case AL_CONE_OUTER_ANGLE:
            return store(source.coneOuterAngle, InRange(value, 0, 360), value);
        case AL_PITCH:
            // The check looks at the raw value, so 0 is accepted and stored as 0.001, while -1 is
            // an error rather than being raised to the floor.
            return store(source.pitch, AtLeastZero(value), std::max(value, 0.001f));
        case AL_GAIN:
            return store(source.gain, AtLeastZero(value), value);
        case AL_MIN_GAIN:
            return store(source.minGain, InRange(value, 0, 1), value);
        case AL_MAX_GAIN:
            return store(source.maxGain, InRange(value, 0, 1), value);
        case AL_REFERENCE_DISTANCE:
            return store(source.referenceDistance, AtLeastZero(value), value);
        case AL_ROLLOFF_FACTOR:
            return store(source.rolloffFactor, AtLeastZero(value), value);
        case AL_MAX_DISTANCE:
            return store(source.maxDistance, AtLeastZero(value), value);
        case AL_CONE_OUTER_GAIN:
            return store(source.coneOuterGain, InRange(value, 0, 1), value);
        case AL_DOPPLER_FACTOR:
            return store(source.dopplerFactor, InRange(value, 0, 1), value);
        case AL_SEC_OFFSET:
        case AL_SAMPLE_OFFSET:
        case AL_BYTE_OFFSET:
            // One check serves the three offset forms. A valid AL_BYTE_OFFSET, or seconds with no
            // current buffer, then passes without an error and without moving the position.
            if (!AtLeastZero(value)) {
                AL_SetError(AL_INVALID_VALUE);
            } else if (param == AL_SEC_OFFSET && source.currentBuffer != nullptr) {
                // Seconds become frames at the buffer's rate: 0.25 at 1000 Hz is frame 250.
                SetPosition(source, value * static_cast<float>(source.currentBuffer->frequency));
            } else if (param == AL_SAMPLE_OFFSET) {
                SetPosition(source, value);
            }
            return;
        default:
            AL_SetError(AL_INVALID_ENUM);
        }
    });
}

// A param other than the three vectors leaves target null, and AL_StoreVector is called all the
// same so that it deals with the bad param.
void alSource3f(uint32_t id, int32_t param, float x, float y, float z)
{
    WithSource(id, [&](ALCcontext&, ALsource& source) {
        float* target = param == AL_POSITION ? source.position
            : param == AL_DIRECTION          ? source.direction
            : param == AL_VELOCITY           ? source.velocity
                                             : nullptr;
        AL_StoreVector(target, x, y, z);
    });
}

void alSourcei(uint32_t id, int32_t param, int32_t value)
{
    WithSource(id, [&](ALCcontext& context, ALsource& source) {
        switch (param) {
        case AL_SOURCE_RELATIVE:
        case AL_LOOPING:
            // Both flags accept exactly 0 or 1; a value such as 2 is an error, not "true".
            if (value != 0 && value != 1) {
                AL_SetError(AL_INVALID_VALUE);
                return;
            }
            (param == AL_LOOPING ? source.looping : source.headRelative) = value == 1;
            return;
        case AL_BUFFER:
            // The buffer can be swapped only while the source is initial or stopped. A playing or
            // paused source keeps its buffer, even when the request is to detach it with 0.
            if (source.state != AL_INITIAL && source.state != AL_STOPPED) {
                AL_SetError(AL_INVALID_VALUE);
                return;
            }
            // An id for which FindBuffer returns null has the same effect as 0: the source is left
            // without a buffer and its processed count is cleared.
            source.currentBuffer = value == 0 ? nullptr : context.FindBuffer(static_cast<uint32_t>(value));
            source.playPosition = 0;
            if (source.currentBuffer == nullptr)
                source.buffersProcessed = 0;
            return;
        case AL_DISTANCE_MODEL:
            source.distanceModel = value;
            return;
        case AL_NON_POSITIONAL:
            // Unlike looping and relative above, a non-zero value of whatever size counts as true
            // here.
            source.nonPositional = value != 0;
            return;
        default:
            AL_SetError(AL_INVALID_ENUM);
        }
    });
}

// Sets a loop point on the source's current buffer, not on the source, so other sources using that
// buffer see the change too. The code keeps loopStart below the end of the loop and loopEnd within
// frameCount, whichever of the two is set.
void alSourced(uint32_t id, int32_t param, double seconds)
{
    // WithSource reads the context's lock straight away, so the missing context has to be caught
    // before it.
    if (alcGetCurrentContext() == nullptr)
        return;
    WithSource(id, [&](ALCcontext&, ALsource& source) {
        if (param != AL_LOOP_START_OFFSET && param != AL_LOOP_END_OFFSET) {
            AL_SetError(AL_INVALID_ENUM);
            return;
        }
        ALbuffer* buffer = source.currentBuffer;
        if (buffer == nullptr)
            return;
        // Negative, NaN and huge times clamp into the buffer like any other out-of-range point.
        const double wanted = std::trunc(buffer->frequency * seconds);
        // NaN fails the comparison and becomes 0 like a negative time. The minimum with UINT32_MAX
        // keeps the cast in range for huge or infinite times.
        const uint32_t frames = wanted >= 0.0 ? static_cast<uint32_t>(std::min<double>(wanted, UINT32_MAX)) : 0;
        // A loopEnd of 0 stands for "not set", and the whole buffer is then the limit.
        const uint32_t limit = buffer->loopEnd != 0 ? buffer->loopEnd : buffer->frameCount;
        if (param == AL_LOOP_START_OFFSET) {
            // The start stays at least one frame before the end: with loopEnd 500, a request for
            // frame 700 gives 499. A limit of 0 or 1 is handled first because limit - 1 would wrap
            // around at 0.
            buffer->loopStart = limit < 2 ? 0 : std::min(frames, limit - 1);
        } else if (frames == 0) {
            // Zero restores the full length, and so does a time that rounds or clamps to frame 0.
            buffer->loopEnd = buffer->frameCount;
        } else {
            // The end is raised to at least one frame past loopStart, then cut to the buffer: with
            // loopStart 499 and 1000 frames, a request for 100 gives 500 and one for 5000 gives
            // 1000.
            buffer->loopEnd
                = std::min(buffer->frameCount, std::max(frames, std::min(buffer->frameCount, buffer->loopStart + 1)));
        }
    });
}

// Stored values are looked up first, then the offsets, which are worked out from the play
// position. The byte offset reads as 0, matching the setter that ignores it.
void alGetSourcef(uint32_t id, int32_t param, float* out)
{
    QuerySource(id, out, [&](const ALsource& source) {
        if (const float* stored = StoredFloat(source, param)) {
            *out = *stored;
        } else if (const float* gain = StoredGainOrPitch(source, param)) {
            *out = *gain;
        } else if (param == AL_SEC_OFFSET) {
            *out = SecOffset(source);
        } else if (param == AL_SAMPLE_OFFSET) {
            *out = SampleOffset(source);
        } else if (param == AL_BYTE_OFFSET) {
            *out = 0.0f;
        } else {
            // QuerySource turns this into AL_INVALID_ENUM.
            return false;
        }
        return true;
    });
}

void alGetSourcei(uint32_t id, int32_t param, int32_t* out)
{
    QuerySource(id, out, [&](const ALsource& source) {
        switch (param) {
        case AL_SOURCE_RELATIVE:
            *out = source.headRelative ? 1 : 0;
            return true;
        case AL_LOOPING:
            *out = source.looping ? 1 : 0;
            return true;
        // Answers whether a buffer is attached, 1 or 0, not which one; the value is not a buffer
        // id.
        case AL_BUFFER:
            *out = source.currentBuffer != nullptr ? 1 : 0;
            return true;
        case AL_SOURCE_STATE:
            *out = static_cast<int32_t>(source.state);
            return true;
        case AL_BUFFERS_QUEUED:
            *out = static_cast<int32_t>(source.buffersQueued);
            return true;
        case AL_BUFFERS_PROCESSED:
            *out = static_cast<int32_t>(source.buffersProcessed);
            return true;
        case AL_SOURCE_TYPE:
            *out = source.sourceType;
            return true;
        case AL_DISTANCE_MODEL:
            *out = source.distanceModel;
            return true;
        // Whole seconds only: a position of 1.9 seconds reads as 1.
        case AL_SEC_OFFSET:
            *out = TruncateToInt(SecOffset(source));
            return true;
        case AL_SAMPLE_OFFSET:
            *out = TruncateToInt(SampleOffset(source));
            return true;
        case AL_BYTE_OFFSET:
            *out = 0;
            return true;
        default:
            break;
        }
        // Distances, cone angles and factors are cut to integers; an untouched AL_MAX_DISTANCE
        // therefore reads as INT32_MAX.
        if (const float* stored = StoredFloat(source, param)) {
            *out = TruncateToInt(*stored);
            return true;
        }
        return false;
    });
}

// Starts or resumes a source. With a current buffer the position is left alone, so playing after a
// pause, or playing twice, carries on from where it was.
void alSourcePlay(uint32_t id)
{
    WithSource(id, [](ALCcontext& context, ALsource& source) {
        // A queue that ran out starts again from its first buffer, which may have been queued since.
        if (source.currentBuffer == nullptr && source.queueHead != nullptr) {
            source.currentBuffer = source.queueHead;
            source.playPosition = 0;
            source.positionFraction = 0;
        }
        source.state = AL_PLAYING;
        // Each play overwrites the mask with the context's nextPlayMask, so a mask set by
        // alSourceSetListenerMask before this call is lost.
        source.listenerMask = context.nextPlayMask;
        // Relaxed order is enough for the time value alone; it does not order other memory written
        // by the thread that stores it.
        source.startTime = g_AudioLastTickTime.load(std::memory_order_relaxed);
        source.gainReset = true;
        source.startOffset = 0;
    });
}

void alSourcePause(uint32_t id)
{
    WithSource(id, [](ALCcontext&, ALsource& source) { source.state = AL_PAUSED; });
}

void alSourceStop(uint32_t id)
{
    WithSource(id, [](ALCcontext&, ALsource& source) {
        // Stopping counts the whole queue as processed, which is what allows
        // alSourceUnqueueBuffers to take back buffers that were never played.
        source.buffersProcessed = source.buffersQueued;
        source.state = AL_STOPPED;
    });
}

// Appends buffers to the source's linked list in the order given. The links live in the buffers
// themselves, so nothing is allocated, and unknown ids are passed over without an error.
void alSourceQueueBuffers(uint32_t id, int n, const uint32_t* bufferIds)
{
    WithSource(id, [&](ALCcontext& context, ALsource& source) {
        for (int i = 0; i < n; ++i) {
            ALbuffer* buffer = context.FindBuffer(bufferIds[i]);
            // A buffer lives in one queue at a time: one already queued is skipped, not relinked.
            if (buffer == nullptr || buffer->queuePrevious != nullptr || buffer->queueNext != nullptr
                || source.queueHead == buffer) {
                continue;
            }
            buffer->queuePrevious = source.queueTail;
            if (source.queueTail != nullptr)
                source.queueTail->queueNext = buffer;
            else
                source.queueHead = buffer;
            source.queueTail = buffer;
            ++source.buffersQueued;
        }
        // A source with nothing current takes the head at once, so AL_BUFFER reads 1 before the
        // first play.
        if (source.currentBuffer == nullptr)
            source.currentBuffer = source.queueHead;
    });
}

// Removes n buffers from the front, oldest first, and writes their ids to bufferIds. Asking for
// more than have been processed is refused as a whole: nothing is unlinked and bufferIds is not
// written.
void alSourceUnqueueBuffers(uint32_t id, int n, uint32_t* bufferIds)
{
    WithSource(id, [&](ALCcontext&, ALsource& source) {
        if (n < 0 || source.buffersProcessed < static_cast<uint32_t>(n)) {
            AL_SetError(AL_INVALID_VALUE);
            return;
        }
        for (int i = 0; i < n && source.queueHead != nullptr; ++i) {
            ALbuffer* head = source.queueHead;
            bufferIds[i] = head->id;
            source.queueHead = head->queueNext;
            if (source.queueHead != nullptr)
                source.queueHead->queuePrevious = nullptr;
            else
                source.queueTail = nullptr;
            // Both links must be cleared, since alSourceQueueBuffers skips a buffer that still has
            // one.
            head->queueNext = head->queuePrevious = nullptr;
            // The source must not go on pointing at a buffer that has left its queue. The next
            // alSourcePlay picks up the new head, if there is one.
            if (source.currentBuffer == head)
                source.currentBuffer = nullptr;
            // The counts fall together, so the number still waiting is unchanged: 3 queued with 2
            // processed becomes 1 and 0 after removing 2.
            --source.buffersQueued;
            --source.buffersProcessed;
        }
    });
}

void alSourceSetBus(uint32_t id, AudioBus* bus)
{
    if (alcGetCurrentContext() == nullptr)
        return;
    WithSource(id, [bus](ALCcontext&, ALsource& source) { source.bus = bus; });
}

// Holds until the next alSourcePlay, which replaces the mask; call this after playing.
void alSourceSetListenerMask(uint32_t id, uint32_t mask)
{
    WithSource(id, [mask](ALCcontext&, ALsource& source) { source.listenerMask = mask; });
}
