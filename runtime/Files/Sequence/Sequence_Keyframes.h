#pragma once
// Keyframes (kind 15) and keyframe stores (kind 14). A keyframe maps channel numbers to the keys of
// one key kind, ordered by channel; a store holds the keyframes of one key kind sorted by strictly
// increasing frame (scripts that assign a store's "keyframes" keep that order themselves). A store
// is a plain struct ("SequenceKeyframeStore") with one variable, "keyframes", an accessor over its
// keyframes.
//
// Two forms: a store the game data fills keeps its keyframes compact, as plain records (KeyRecords,
// Sequence_KeyframeRecords.h) with no object per keyframe or key; the first caller of Keyframes() turns the whole store
// into Keyframe and key objects once, and from then on those objects are its keyframes. Counting,
// marking and change stamps read whichever form the store has, so only what needs the objects
// (scripts, the instance map's paths) makes them.
//
// Whether a store holds keyframes is part of the track layout (Sequence_Track.h): adding keyframes or
// replacing them moves the layout version.

#include <cstdint>
#include <map>
#include <vector>

#include "Files/Sequence/Sequence_KeyframeRecords.h"
#include "Files/Sequence/Sequence_Keys.h"

class CInstance;

using KeyChannelMap = std::map<int32_t, CTrackKeyBase*>;

class Keyframe : public CSequenceBaseClass {
public:
    explicit Keyframe(int32_t keyKind);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void UpdateChangeStamp() override;
    // Takes the keys as the keyframe's own.
    void SetChannels(KeyChannelMap keys);
    CTrackKeyBase* FirstChannelKey() const { return channels.empty() ? nullptr : channels.begin()->second; }

    int32_t keyKind;
    float frame = 0;
    float length = 0;
    bool stretch = false;
    bool disabled = false;
    KeyChannelMap channels;
};

class CKeyFrameStore : public CSequenceBaseClass {
public:
    explicit CKeyFrameStore(int32_t keyKind);
    ~CKeyFrameStore() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void UpdateChangeStamp() override;

    // False, changing nothing, when a keyframe of exactly that frame is there already. The fourth
    // argument is the game data's fourth keyframe word, which the insertion does not use.
    bool AddKeyframe(float frame, float length, bool stretch, bool flag, KeyChannelMap keys);
    // The compact form of AddKeyframe, for the reader: a keyframe whose extra keys are the last of the
    // compact form's. False, dropping those keys, as AddKeyframe. Columns that come to need storage
    // take it from the arena when one is given.
    bool AddKeyframeRecord(const KeyframeRecord& keyframe, KeyframeArena* arena);
    // Whether the keyframes are records still (or there are none yet).
    bool KeepsRecords() const { return objects.empty(); }
    // For a store that keeps records: keyframes of increasing frames, all after the store's last, each
    // with its extra keys in order at the end of the compact form's. None is refused, so they go in as
    // one run.
    void AppendKeyframeRecords(const KeyframeRecord* records, size_t count, KeyframeArena* arena);
    int32_t GetKeyframeCount() const
    {
        return static_cast<int32_t>(compact.keyframes.empty() ? objects.size() : compact.keyframes.size());
    }
    // Keyframe i's frame, length and stretch in whichever form the store has (i below the count);
    // inline, as every search of the keys reads them.
    float FrameAt(int32_t i) const
    {
        const auto k = static_cast<size_t>(i);
        return compact.keyframes.empty() ? objects[k]->frame : compact.keyframes.Frame(k);
    }
    float LengthAt(int32_t i) const
    {
        const auto k = static_cast<size_t>(i);
        return compact.keyframes.empty() ? objects[k]->length : compact.keyframes.Length(k);
    }
    bool StretchAt(int32_t i) const
    {
        const auto k = static_cast<size_t>(i);
        return compact.keyframes.empty() ? objects[k]->stretch : compact.keyframes.Stretch(k);
    }
    // The keyframes a head crossed, as playback counts them (Sequence_Playback.cpp). FindKeysBetween:
    // the range [first, last] of keys met going from `from` to `to` (first is the one met first).
    bool FindKeysBetween(float from, float to, int32_t& first, int32_t& last, float direction, bool inclusive,
        float endValue) const;
    // The ranges of one step of a head under a loop mode: up to two, in visiting order, -1 when unused.
    bool FindKeyframesInRange(int32_t loopMode, float inverseStep, float length, float previousHead, float head,
        float direction, int32_t firsts[2], int32_t lasts[2], bool inclusive, bool wrapped) const;
    // The keyframe covering the position: [frame, frame + length), a stretched one up to the next
    // keyframe (the last without end); a keyframe ending exactly at the sequence length covers it
    // too. -1 when none.
    int32_t FindKeyAt(float position, float length) const;
    // Keyframe i's length; a stretched one reaches to the frame before the next keyframe, or before
    // the sequence length. 0 for an index outside the store.
    float GetKeyLength(int32_t i, float length) const;
    // The keyframes as objects, made from the compact form on the first call.
    const std::vector<Keyframe*>& Keyframes();
    // Replaces the keyframes with the list, in its order (the old ones not in it are deleted while
    // the collector is off).
    void SetKeyframes(std::vector<Keyframe*> newKeyframes);

    int32_t keyKind;
    KeyRecords compact;

private:
    void MakeObjects();

    std::vector<Keyframe*> objects;
};

// A new keyframe with its face, frame 0 and no keys.
Keyframe* Keyframe_Create(int32_t keyKind);
// The "keyframes" accessor pair of a store (also a track's and a sequence's keyframe lists).
void KeyframeArray_Get(RValue& result, CInstance* self, CInstance* other, int count, RValue* args);
void KeyframeArray_Set(RValue& result, CInstance* self, CInstance* other, int count, RValue* args);
// The assignment of a keyframe list to a store; a null store gets corruptMessage.
void KeyframeArray_Assign(CKeyFrameStore* store, const RValue& value, const RValue& indexArgument, const char* corruptMessage);
// The keyframes of a store as a list getter answers them; -1 without a store.
void KeyframeArray_Read(CKeyFrameStore* store, RValue& result, const RValue& indexArgument);
void Keyframe_InstallFace(Keyframe* keyframe);
