#pragma once
// Playing a sequence instance: the play head's step under its speed and loop mode, and the message
// and moment keyframes the step crossed, queued for delivery after the sequence pass.
//
// Queue entries name a keyframe by its store and index, so queuing makes no objects of compact keys.
// The queues are emptied at the start of each sequence pass and only grow. Main thread only.

#include <cstdint>
#include <vector>

class CKeyFrameStore;
class CSequence;
class CSequenceInstance;
class WZObjectBase;

constexpr int32_t SEQUENCE_PLAY_ONCE = 0;
constexpr int32_t SEQUENCE_LOOP = 1;
constexpr int32_t SEQUENCE_PING_PONG = 2;

struct SequenceQueuedKeyframe {
    CKeyFrameStore* store = nullptr;
    int32_t index = -1;
    int32_t elementId = -1;                 // message entries
    CSequenceInstance* instance = nullptr;  // moment entries
};

// The frames a sequence moves in one step at the speed scale 1: its playback speed, divided by the
// game speed when the speed is in frames per second (type 0).
float Sequence_FramesPerStep(const CSequence& sequence, double fps);
// An element's update without the evaluation of its tracks: when the instance plays (not paused, not
// finished, and not asked from the draw pass) its head takes a step; then the loop mode; then, when it
// played, the keyframes the step crossed are queued. Finished takes the loop mode's answer.
void SequenceInstance_Advance(
    CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps, bool fromDraw = false);
// The crossed keyframes of the instance's last step, appended to the queue in visiting order.
void SequenceInstance_QueueMessages(CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps);
void SequenceInstance_QueueMoments(CSequenceInstance* instance, const CSequence& sequence, int32_t elementId, double fps);

// A sprite's own sequence: the message keyframes crossed from previousHead to head at the speed
// scale, appended to the sprite message queue for the id.
void Sequence_QueueMessages(const CSequence& sequence, int32_t id, double fps, float scale, float direction,
    float previousHead, float head);

std::vector<SequenceQueuedKeyframe>& Sequence_MessageQueue();
// The sprites' messages: filled through the step, delivered and emptied after the step events.
std::vector<SequenceQueuedKeyframe>& Sequence_SpriteMessageQueue();
void Sequence_ClearSpriteMessages();
// Drops the queued messages of a sprite's sequence that goes before they are delivered.
void Sequence_ForgetSpriteMessagesOf(const CSequence& sequence);
std::vector<SequenceQueuedKeyframe>& Sequence_MomentQueue();
// The method in the owner's variable of that name, run unbound with the instance as self and other;
// nothing when the variable holds no method. The result is dropped.
void Sequence_CallMethodOf(WZObjectBase* owner, const char* name, CSequenceInstance* instance);
// Runs every queued moment whose first key's "event" variable holds a method, with the instance as
// self; the results are dropped.
void Sequence_RunMoments();
