#pragma once
// Tracks (kind 10): a sequence is a tree of tracks, each animating one thing and keeping its keys in
// a keyframe store of its key kind (the track's type; groups and clip masks have none). Every track
// takes the next id of a program-wide track counter and is found by it in the track map while it
// lives. Tags: at most one of each kind; a link tag names another track by id, whose keys the track
// shows (ResolveKeyframeStore follows the chain of links to its last track). Real and colour tracks
// are parameter tracks with an interpolation; a clip mask holds a mask and a subject track.
//
// Layout version: the evaluation resolves a track's parameter sub-tracks once and keeps them while the
// program-wide layout version stands. Every write of what that resolution reads moves the version: a
// sub type, a once flag or a tag set, a list of tracks relinked, a track made or gone (a link finds
// its track by id), a store's keyframes added or replaced. So those fields are written only through
// their setters.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_Keyframes.h"

class CAnimCurve;
class CSequenceBaseTrack;

constexpr int32_t TAG_LINK = 0;
constexpr int32_t TAG_INVISIBLE = 1;
constexpr int32_t TAG_DISABLE = 2;

// One channel of a parameter track's sample cache, in key order (Sequence_ParameterTrack.cpp).
struct ParameterChannel {
    bool built = false;
    std::vector<CurveSample> samples;
};

struct SequenceParameterRow;

// A parameter sub-track as its parent's node reads it (Sequence_Evaluate.cpp): the sub-track, the end
// of its link chain (null when that track is disabled or holds no keys), the node fields its
// parameter writes (null when it writes none), the parameter and its bit.
struct ParameterSlot {
    CSequenceBaseTrack* track = nullptr;
    CSequenceBaseTrack* keys = nullptr;
    const SequenceParameterRow* row = nullptr;
    int32_t parameter = 0;
    int32_t bit = 0;
    bool once = false;
};

// A track's enabled parameter sub-tracks in list order, and whether any sub-track is a node of its own,
// as of the layout version they were resolved at (0: never).
struct ParameterSlots {
    uint32_t version = 0;
    bool hasNodeTracks = false;
    std::vector<ParameterSlot> slots;
};

// The current layout version (starts at 1); written only by Track_LayoutChanged.
extern uint32_t g_TrackLayoutVersion;
inline uint32_t Track_LayoutVersion() { return g_TrackLayoutVersion; }
// Moves the layout version on: every resolved list of parameter slots is resolved again before use.
void Track_LayoutChanged();

struct TrackTag {
    int32_t kind = 0;
    int32_t linkedId = -1;                    // TAG_LINK only
    CSequenceBaseTrack* linkedTrack = nullptr;  // resolved on first use
};

class CSequenceBaseTrack : public CSequenceBaseClass {
public:
    explicit CSequenceBaseTrack(int32_t trackType);
    ~CSequenceBaseTrack() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void DropWeakRefs() override;

    CKeyFrameStore* GetKeyframeStore() const { return store; }
    CSequenceBaseTrack* GetLinkedTrack();
    // The last track of the link chain (the track itself when not linked, the usual case).
    CSequenceBaseTrack* EndOfLinks() { return tags.empty() ? this : FollowLinks(); }
    // The store of the last track of the link chain (the own store when not linked).
    CKeyFrameStore* ResolveKeyframeStore();
    int32_t GetNumKeyframes();
    // Most tracks have no tags: the evaluation asks this of every parameter track every step.
    bool HasTag(int32_t kind) const { return !tags.empty() && tags.count(kind) != 0; }
    const std::map<int32_t, TrackTag>& Tags() const { return tags; }
    void SetTag(int32_t kind, bool present);
    // A link tag naming the track of that id, found on first use.
    void SetLink(int32_t linkedId);
    void AddSubTrackFront(CSequenceBaseTrack* track);
    // Replaces the sub-tracks with the list, keeping its order.
    void SetSubTracks(const std::vector<CSequenceBaseTrack*>& tracks);
    void AddOwnedCurve(CAnimCurve* curve);
    // The sub type from the name (the parameter a parameter track drives), 0 when no name matches.
    void UpdateSubTypeFromName();
    int32_t SubType() const { return subType; }
    void SetSubType(int32_t kind);
    // A once-only parameter track sets its value at its node's first evaluation and then keeps it.
    bool OnceOnly() const { return onceFlag; }
    void SetOnceOnly(bool once);

    int32_t id;
    int32_t type;
    SequenceText name;
    int32_t traits = 0;
    int32_t interpolation = 0;  // real and colour tracks
    // Real and colour tracks: the samples of each channel, and the key stamp they were built from,
    // checked at most once per value of the change counter.
    std::vector<ParameterChannel> channelCache;
    uint32_t readyRows = 0;  // bit c: row c (below 32) is built and has samples
    int32_t channelCacheStamp = -1;
    int32_t channelCheckCounter = -1;
    // Node tracks: their parameter sub-tracks, resolved by the evaluation.
    ParameterSlots parameterSlots;
    std::vector<CAnimCurve*> curves;
    CSequenceBaseTrack* parent = nullptr;
    CSequenceBaseTrack* firstSubTrack = nullptr;
    CSequenceBaseTrack* lastSubTrack = nullptr;
    CSequenceBaseTrack* next = nullptr;
    CSequenceBaseTrack* previous = nullptr;
    CKeyFrameStore* store = nullptr;

private:
    CSequenceBaseTrack* FollowLinks();
    void ReleaseCurvesAndId();

    int32_t subType = 0;
    bool onceFlag = false;
    std::map<int32_t, TrackTag> tags;
};

class CSequenceClipMaskTrack : public CSequenceBaseTrack {
public:
    CSequenceClipMaskTrack() : CSequenceBaseTrack(TRACK_CLIP_MASK) { }
    bool Mark(uint32_t* markBits, uint32_t bitCount) override;

    CSequenceBaseTrack* maskTrack = nullptr;
    CSequenceBaseTrack* subjectTrack = nullptr;
};

// A track kind of the game data and of sequence_track_new.
struct TrackKind {
    int32_t type;
    const char* name;  // the kind name after the game data's two-letter prefix
    bool hasKeys;
};
// Null for a type without a class (12, 15, 16 and numbers outside 1..18).
const TrackKind* TrackKind_Find(int32_t type);
// The kinds in the game data's order of names.
const TrackKind* TrackKind_FindByName(const char* name);
// A new track of the type with its store and face; null for a type without a class.
CSequenceBaseTrack* Track_Create(int32_t type);
// The track of that id while it lives; null otherwise.
CSequenceBaseTrack* SequenceTrack_Find(int32_t id);
// The next track takes id 0 again, as at the start of a run: the game data's link tags count from there.
void SequenceTrack_RestartIds();
void Track_InstallFace(CSequenceBaseTrack* track);
// Links a list of tracks front to back, as the sequence and the game data do: the list ends up in the
// reverse of the order given.
void Track_PushFront(CSequenceBaseTrack*& first, CSequenceBaseTrack*& last, CSequenceBaseTrack* track);
std::vector<WZObjectBase*> Track_List(const CSequenceBaseTrack* first);
// The checks of a "tracks" assignment (the errors raised); none when nothing is to change. A track
// listed twice is taken once, so no list links to itself.
std::optional<std::vector<CSequenceBaseTrack*>> Track_ListAssignment(const RValue& value, const RValue& indexArgument);
