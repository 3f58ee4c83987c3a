#pragma once
// The animation state: tracks, each playing one animation entry, with mixing from the entry it
// replaced over the mix duration the state data gives, and a listener told of the entries' course and
// of the event keys passed.
//
// Mixing (alpha a = mix time / mix duration, 0 to 1): the old entry is applied with weight 1 - a and the
// new one with weight a. On track 0 the bones start from the setup pose each time, the old entry's
// bone values are weighted in place of the setup values and the new entry's are added over the setup,
// so a property both drive goes from the old value to the new one, and a property only one of them
// drives goes to or from its setup value. Higher tracks weigh in place of what lies below. Slot
// colours and vertex offsets are weighted in place; attachments and the draw order switch halfway.
//
// The listener is called after a whole update, never during one, so it may set or clear tracks.
// Listener event types: 0 start, 1 interrupt, 2 end, 3 complete, 4 dispose, 5 an event key.

#include <functional>
#include <memory>
#include <vector>

#include "Files/Animation/Skeleton_Data.h"

namespace skeleton {

class Skeleton;
class AnimationState;

enum class StateEvent { Start = 0, Interrupt = 1, End = 2, Complete = 3, Dispose = 4, Event = 5 };

struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    float trackTime = 0;
    float mixTime = 0, mixDuration = 0;
    std::unique_ptr<TrackEntry> mixingFrom;
    // The track time events were last collected up to; below 0 so that a key at time 0 fires first.
    float eventsUpTo = -1;
    float AnimationTime() const { return animation->AnimationTime(trackTime, loop); }
    bool IsComplete() const { return !loop && trackTime >= animation->duration; }
    // The entry with the entries it mixes from, for another state over the same animations.
    std::unique_ptr<TrackEntry> Clone() const;
};

using StateListener
    = std::function<void(AnimationState& state, StateEvent type, TrackEntry* entry, const Event* event)>;

class AnimationState {
public:
    explicit AnimationState(const AnimationStateData& data) : m_data(data) { }
    ~AnimationState();

    const AnimationStateData& Data() const { return m_data; }
    StateListener listener;
    void* userData = nullptr;

    // Replaces the track's entry: with a mix duration above 0 the old entry mixes out, else it ends.
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    // Every track of the other state (over the same skeleton data) in place of this one's, mid-mix as
    // they are; the entries replaced end without a word to the listener.
    void CopyTracks(const AnimationState& other);
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(m_tracks.size()); }

    // Advances every entry by seconds (which may be negative: the animation goes back, no event fires),
    // then tells the listener what happened.
    void Update(float seconds);
    void Apply(Skeleton& skeleton) const;

private:
    struct Pending {
        StateEvent type;
        TrackEntry* entry;
        const Event* event;
    };
    void Advance(TrackEntry& entry, float seconds);
    void Retire(std::unique_ptr<TrackEntry> entry, StateEvent how);
    void Drain();

    const AnimationStateData& m_data;
    std::vector<std::unique_ptr<TrackEntry>> m_tracks;
    std::vector<Pending> m_pending;
    // Entries gone from the tracks, kept until the listener has heard of them.
    std::vector<std::unique_ptr<TrackEntry>> m_retired;
    bool m_draining = false;
};

}  // namespace skeleton
