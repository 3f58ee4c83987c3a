#pragma once
// The base of every collected object of the sequence family: sequences, their playing instances,
// tracks, keyframe stores, keyframes, keys, evaluation nodes and animation curves.
//
// Change stamps: one program-wide change counter (starting at 1) numbers changes. An object's change
// stamp is the counter value of its last change (or, once refreshed, of its newest child's); its
// refresh stamp is the counter value at which the change stamp was last brought up to date from the
// children, so an object asks its children at most once per counter value. Construction stamps the
// object with the counter and moves the counter on, except for the objects of playback (sequence
// instances and evaluation nodes): they are never the children of a stamped object, so making them
// changes nothing any cache is built from, and they are made while sequences play.
//
// Ownership: family members never own one another. A parent holds pointers, marks its children and
// the collector frees them; only while the collector is off do destructors delete the children they
// hold. Work that must run on the main thread when an unreachable object goes (leaving a manager's
// table) is done in DropWeakRefs, which the sweep runs there. Main thread only.

#include <cstdint>

#include "Files/Base/Object.h"

extern int32_t g_SequenceChangeCounter;

// Whether constructing an object moves the change counter on.
enum class SequenceCounter { Moves, Stays };

class CSequenceBaseClass : public WZObjectBase {
public:
    explicit CSequenceBaseClass(SequenceCounter counter = SequenceCounter::Moves);

    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    // Brings the change stamp up to date from the children; nothing in the base.
    virtual void UpdateChangeStamp() { }
    // Refreshes the stamp (once per counter value), then: changed after stamp?
    bool IsChangedSince(int32_t stamp);
    void MarkChanged();
    // Raises the own change stamp to the child's when the child changed after the stamp taken on entry.
    void RaiseStampFrom(CSequenceBaseClass* child, int32_t since);

    int32_t changeStamp;
    int32_t refreshStamp;
};

// Marks a child of a family member (null is skipped).
void Sequence_MarkChild(WZObjectBase* child);
