/*
 * Moves a sequence instance's play head by one step, corrects it for the loop mode, and works out
 * which message and moment keyframes the step passed over. The advance records the old head, moves
 * it, lets the loop mode clamp, wrap or reflect it, and only then searches the keyframe stores,
 * because the search needs the corrected head, direction and wrap flag. Crossed keys go into three
 * queues shared by the whole program, as unowned pointers and indexes. Moments are run later from
 * their queue through the method held in the key's "event" variable.
 */
#include "Files/Sequence/Sequence_Playback.h"

#include <algorithm>

#include "Files/Base/ScriptRef.h"
#include "Files/Function/Function_DS.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Value/Struct.h"

// ---- Loop modes ----

void CSequence::ApplyLoopMode(float& head, float& direction, bool& finished, bool& wrapped) const
{
    // Finished is reset here but wrapped is only ever set, so the caller clears wrapped
    // beforehand.
    finished = false;
    switch (loopMode) {
    case SEQUENCE_PLAY_ONCE:
        if (head <= 0) {
            head = 0;
            // Resting at 0 ends the play only when moving backwards; a forward play has to be able
            // to start there.
            if (direction < 0)
                finished = wrapped = true;
        } else if (head >= length) {
            head = length;
            if (direction > 0)
                finished = wrapped = true;
        }
        break;
    case SEQUENCE_LOOP:
        // The length itself already counts as past the end, so a head of 10 in a length of 10
        // wraps.
        if (head < 0 || head >= length) {
            wrapped = true;
            head = Math_WrapFloat(head, length);
        }
        break;
    case SEQUENCE_PING_PONG:
        if (head < 0 || head >= length) {
            wrapped = true;
            if (head < 0)
                head = -head;
            // The direction follows from the number of lengths covered, not from flipping the old
            // one, so long steps land correctly. With length 10, a head of 10.5 has 1 bounce and
            // becomes 9.5 going backwards; 24 has 2 bounces and becomes 4 going forwards.
            const auto bounces = static_cast<int64_t>(head / length);
            const float within = Math_WrapFloat(head, length);
            const bool backwards = bounces % 2 != 0;
            head = backwards ? length - within : within;
            direction = backwards ? -1.0f : 1.0f;
        }
        break;
    default:
        break;
    }
}

// ---- Crossed keyframes ----

namespace {

// The last keyframe whose frame passes the test, by bisection over the sorted frames (0 when none does).
template <typename Passes>
int32_t LastPassing(const CKeyFrameStore& store, Passes passes)
{
    // Index 0 is never tested, so a result of 0 may also mean that no frame passes; callers must
    // check that case themselves.
    int32_t low = 0, high = store.GetKeyframeCount(), middle = high / 2;
    while (middle != low) {
        (passes(store.FrameAt(middle)) ? low : high) = middle;
        middle = (low + high) / 2;
    }
    return middle;
}

}  // namespace

// Finds the keys touched between two heads, as indexes in visiting order. The range holds the
// frame it starts from and leaves out the one it ends on, so a key at the new head waits for the
// next step. With inclusive set, an end at 0 going backwards or at endValue going forwards is
// taken too, since no later step may start from there.
bool CKeyFrameStore::FindKeysBetween(
    float from, float to, int32_t& first, int32_t& last, float direction, bool inclusive, float endValue) const
{
    const int32_t count = GetKeyframeCount();
    if (count == 0)
        return false;
    const float low = std::min(from, to), high = std::max(from, to);
    const bool lowInclusive = direction > 0 || (inclusive && low == 0);
    const bool highInclusive = direction <= 0 || (inclusive && high == endValue);
    const float firstFrame = FrameAt(0);
    if (firstFrame > high || (firstFrame == high && !highInclusive))
        return false;
    // A key with a length still counts when it began before the range but reaches into it.
    const auto endsBeforeLow = [&](int32_t i) {
        const float end = FrameAt(i) + LengthAt(i);
        return end < low || (end == low && !lowInclusive);
    };
    if (!StretchAt(count - 1) && endsBeforeLow(count - 1))
        return false;
    // The last key at or before the low end is the first candidate; if it is over by then, the
    // next one is. With keys at 1, 2, 3 and 6 and a move from 4.5 to 8.5, the key at 3 is found,
    // is over, and first moves on to the key at 6.
    first = LastPassing(*this, [low](float frame) { return frame <= low; });
    if (endsBeforeLow(first))
        ++first;
    last = LastPassing(*this, [&](float frame) { return highInclusive ? frame <= high : frame < high; });
    // This also catches a first that was moved past the last key, or a range lying between two
    // keys.
    if (last < first)
        return false;
    if (from > to)
        std::swap(first, last);
    return true;
}

// Returns the index of the key covering the position, or -1 in a gap, before the first key or in
// an empty store. A key covers its start but not its end; a stretched key lasts until the next one
// begins.
int32_t CKeyFrameStore::FindKeyAt(float position, float length) const
{
    const int32_t count = GetKeyframeCount();
    if (count == 0)
        return -1;
    const auto covers = [&](int32_t i) {
        if (position < FrameAt(i))
            return false;
        if (!StretchAt(i))
            return position < FrameAt(i) + LengthAt(i);
        return i == count - 1 || position < FrameAt(i + 1);
    };
    int32_t low = 0, high = count, middle = count / 2;
    while (middle != low) {
        if (covers(middle))
            return middle;
        (position >= FrameAt(middle) ? low : high) = middle;
        middle = (low + high) / 2;
    }
    if (covers(middle))
        return middle;
    // A play-once head rests exactly on the length, which no unstretched key ending there covers.
    // The last key is accepted in that case: at frame 50 with length 10, it still holds for a head
    // of 60 in a sequence of 60.
    const bool endsAtLength = !StretchAt(middle) && FrameAt(middle) + LengthAt(middle) == length;
    return middle == count - 1 && position == length && endsAtLength ? middle : -1;
}

float CKeyFrameStore::GetKeyLength(int32_t i, float length) const
{
    const int32_t count = GetKeyframeCount();
    if (i < 0 || i >= count)
        return 0;
    if (!StretchAt(i))
        return LengthAt(i);
    // A stretched key runs to one frame before the next key or the sequence's end: keys at 10 and
    // 25 give the first a length of 14.
    return (i == count - 1 ? length : FrameAt(i + 1)) - FrameAt(i) - 1;
}

// Splits one step into at most two ranges, one up to the edge where the head wrapped or turned and
// one from there to the new head. The direction must already be the effective one, with a negative
// speed taken into account.
bool CKeyFrameStore::FindKeyframesInRange(int32_t loopMode, float inverseStep, float length, float previousHead,
    float head, float direction, int32_t firsts[2], int32_t lasts[2], bool inclusive, bool wrapped) const
{
    firsts[0] = firsts[1] = lasts[0] = lasts[1] = -1;
    bool found = false;
    const auto range = [&](int slot, float from, float to, float sweep, bool isInclusive, float endValue) {
        found |= FindKeysBetween(from, to, firsts[slot], lasts[slot], sweep, isInclusive, endValue);
    };
    const bool forwards = direction > 0;
    switch (loopMode) {
    case SEQUENCE_PLAY_ONCE:
        range(0, previousHead, head, direction, inclusive, length);
        break;
    case SEQUENCE_LOOP:
        if (!wrapped && (forwards ? previousHead <= head : head <= previousHead)) {
            range(0, previousHead, head, direction, inclusive, length);
            break;
        }
        // A head that was already on the edge has had its key taken by the inclusive range that
        // ended there. Otherwise, going from 9.5 to 0.5 in a length of 10 searches 9.5 to 10, then
        // 0 to 0.5.
        if (!(inclusive && previousHead == (forwards ? length : 0)))
            range(0, previousHead, forwards ? length : 0, direction, inclusive, length);
        range(1, forwards ? 0 : length, head, direction, inclusive, length);
        break;
    case SEQUENCE_PING_PONG: {
        const float step = inverseStep > 0 ? 1 / inverseStep : 0;
        const float moved = forwards ? head - previousHead : previousHead - head;
        // A head that moved against its direction, or clearly less than a full step, must have
        // turned on the way; the 0.99 leaves room for rounding.
        if (!wrapped && moved >= 0 && !(step * 0.99f > moved)) {
            range(0, previousHead, head, direction, false, -1);
            break;
        }
        const bool skipFirst = inclusive && (forwards ? previousHead <= 0 : length <= previousHead);
        // The direction is the one after the bounce, so the way to the edge is searched with it
        // reversed. That range leaves out the edge itself, and the second range starts on it.
        if (!skipFirst)
            range(0, previousHead, forwards ? 0 : length, -direction, false, -1);
        range(1, forwards ? 0 : length, head, direction, inclusive, length);
        break;
    }
    default:
        break;
    }
    return found;
}

// ---- The head's step ----

float Sequence_FramesPerStep(const CSequence& sequence, double fps)
{
    return sequence.playbackSpeedType == 0 ? static_cast<float>(sequence.playbackSpeed / fps) : sequence.playbackSpeed;
}

void SequenceInstance_Advance(
    CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps, bool fromDraw)
{
    // Uses the finished flag of the previous advance, so the step that reaches the end still
    // queues its keys.
    const bool playing = !fromDraw && !instance->paused && !instance->finished;
    instance->wrapped = false;
    instance->previousHeadPosition = instance->headPosition;
    if (playing) {
        const float step = Sequence_FramesPerStep(sequence, fps);
        instance->headPosition = instance->speedScale * instance->headDirection * step + instance->headPosition;
    }
    bool finished = false;
    // Runs even when the head did not move. A finished instance whose head was set back is thus
    // unfinished after this call and plays from the next one.
    sequence.ApplyLoopMode(instance->headPosition, instance->headDirection, finished, instance->wrapped);
    if (playing) {
        SequenceInstance_QueueMessages(instance, sequence, elementId, fps);
        SequenceInstance_QueueMoments(instance, sequence, elementId, fps);
    }
    instance->finished = finished;
}

// ---- Queues ----

namespace {

std::vector<SequenceQueuedKeyframe> s_messages;
std::vector<SequenceQueuedKeyframe> s_moments;
std::vector<SequenceQueuedKeyframe> s_spriteMessages;

// Where a head went in one step, and how it went there.
struct HeadStep {
    float previousHead, head, direction, speedScale;
    bool wrapped;
};

void QueueCrossed(std::vector<SequenceQueuedKeyframe>& queue, CKeyFrameStore* store, const HeadStep& moved,
    const CSequence& sequence, SequenceQueuedKeyframe entry, double fps)
{
    if (store == nullptr || store->GetKeyframeCount() == 0)
        return;
    float speed = Sequence_FramesPerStep(sequence, fps);
    if (moved.speedScale != 0)
        speed *= moved.speedScale;
    float direction = moved.direction;
    // A negative speed plays against the stored direction, so the search gets the reversed
    // direction and a positive step.
    if (speed < 0) {
        direction = -direction;
        speed = -speed;
    }
    int32_t firsts[2], lasts[2];
    if (!store->FindKeyframesInRange(sequence.loopMode, 1 / speed, sequence.length, moved.previousHead, moved.head,
            direction, firsts, lasts, true, moved.wrapped))
        return;
    entry.store = store;
    for (int slot = 0; slot < 2; ++slot) {
        if (firsts[slot] == -1)
            continue;
        // Indexes fall when the head moved backwards. Testing for the last one after the push
        // queues a single key once.
        const int32_t step = lasts[slot] >= firsts[slot] ? 1 : -1;
        for (int32_t i = firsts[slot];; i += step) {
            entry.index = i;
            queue.push_back(entry);
            if (i == lasts[slot])
                break;
        }
    }
}

HeadStep StepOf(const CSequenceInstance& instance)
{
    return {instance.previousHeadPosition, instance.headPosition, instance.headDirection, instance.speedScale,
        instance.wrapped};
}

}  // namespace

void SequenceInstance_QueueMessages(CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps)
{
    if (instance != nullptr)
        QueueCrossed(s_messages, sequence.messageEvents, StepOf(*instance), sequence,
            SequenceQueuedKeyframe{.elementId = elementId}, fps);
}

void SequenceInstance_QueueMoments(CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps)
{
    if (instance != nullptr)
        QueueCrossed(s_moments, sequence.moments, StepOf(*instance), sequence,
            SequenceQueuedKeyframe{.elementId = elementId, .instance = instance}, fps);
}

void Sequence_QueueMessages(const CSequence& sequence, int32_t id, double fps, float scale, float direction,
    float previousHead, float head)
{
    // There is no wrap flag to pass here, so a loop's wrap is recognised by the head having moved
    // against its direction, such as from 9.5 to 0.5 forwards.
    QueueCrossed(s_spriteMessages, sequence.messageEvents, HeadStep{previousHead, head, direction, scale, false},
        sequence, SequenceQueuedKeyframe{.elementId = id}, fps);
}

std::vector<SequenceQueuedKeyframe>& Sequence_SpriteMessageQueue() { return s_spriteMessages; }

void Sequence_ClearSpriteMessages() { s_spriteMessages.clear(); }

void Sequence_ForgetSpriteMessagesOf(const CSequence& sequence)
{
    // Entries are matched by store pointer, so this must run while the sequence still has its
    // message store.
    std::erase_if(s_spriteMessages,
        [&](const SequenceQueuedKeyframe& entry) { return entry.store == sequence.messageEvents; });
}

std::vector<SequenceQueuedKeyframe>& Sequence_MessageQueue() { return s_messages; }
std::vector<SequenceQueuedKeyframe>& Sequence_MomentQueue() { return s_moments; }

void Sequence_CallMethodOf(WZObjectBase* owner, const char* name, CSequenceInstance* instance)
{
    const RValue* member = owner != nullptr ? owner->FindMember(name) : nullptr;
    if (member == nullptr || member->Kind() != VALUE_OBJECT || member->pObj == nullptr
        || member->pObj->objectKind != OBJECT_KIND_METHOD)
        return;
    // The cast relies on the object kind tested above. Clearing boundSelf changes the shared
    // method object itself, not just the copy passed to the call.
    static_cast<CScriptRef*>(member->pObj)->boundSelf = 0.0;
    RValue method = *member;
    RValue result;
    Method_CallValueOnSelf(instance, &result, &method, 0, nullptr);
}

void Sequence_RunMoments()
{
    for (const SequenceQueuedKeyframe& entry : s_moments) {
        // The entry names its key by position, so the index is checked again in case the store has
        // shrunk since queuing.
        if (entry.store != nullptr && entry.instance != nullptr && entry.index < entry.store->GetKeyframeCount())
            Sequence_CallMethodOf(
                entry.store->Keyframes()[static_cast<size_t>(entry.index)]->FirstChannelKey(), "event", entry.instance);
    }
}
