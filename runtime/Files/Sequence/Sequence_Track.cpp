/*
 * Creates tracks, keeps them findable by id, and maintains their sub-track lists, tags and links.
 * Track_Create checks the type, builds the track, whose constructor registers it in s_trackMap,
 * and adds a keyframe store if the kind has keys. Links are held as ids and looked up in that map
 * on first use, after which key queries read the store at the end of the chain. Ownership depends
 * on g_GCEnabled: with the collector on, references are reported through Mark and write barriers;
 * with it off, the destructor deletes the store and sub-tracks. Changes to tags, lists, sub types
 * or the set of tracks also move the layout version.
 */
#include "Files/Sequence/Sequence_Track.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/OpenHashMap.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

int32_t s_nextTrackId = 0;
// Ids are handed out in order, so the id itself spreads them best: consecutive tracks take
// consecutive entries. Open addressing: a track costs no allocation of its own here.
uint32_t TrackIdHash(int32_t id) { return static_cast<uint32_t>(id); }
// Holds plain pointers and owns no track; an entry has to be removed before its track goes away.
OpenHashMap<int32_t, CSequenceBaseTrack*, TrackIdHash> s_trackMap(64);

// In the game data's order of kind names, which its reader compares in turn.
constexpr TrackKind TRACK_KINDS[] = {
    {TRACK_REAL, "RealTrack", true},
    {TRACK_GRAPHIC, "GraphicTrack", true},
    {TRACK_INSTANCE, "InstanceTrack", true},
    {TRACK_PARTICLE, "ParticleTrack", true},
    {TRACK_COLOUR, "ColourTrack", true},
    {TRACK_SPRITE_FRAMES, "SpriteFramesTrack", true},
    {TRACK_SEQUENCE, "SequenceTrack", true},
    {TRACK_AUDIO, "AudioTrack", true},
    {TRACK_TEXT, "TextTrack", true},
    {TRACK_GROUP, "GroupTrack", false},
    {TRACK_CLIP_MASK, "ClipMaskTrack", false},
    {TRACK_CLIP_MASK_MASK, "ClipMask_Mask", false},
    {TRACK_CLIP_MASK_SUBJECT, "ClipMask_Subject", false},
    {TRACK_STRING, "StringTrack", true},
    {TRACK_BOOL, "BoolTrack", true},
};

// Track names that name the parameter a parameter track drives, compared ignoring case in this order.
constexpr struct {
    // Several names can share one parameter: "rotation" and "image_angle" both give 8, and
    // "blend_multiply" and "image_blend" both give 10.
    const char* name;
    int32_t kind;
} PARAMETER_NAMES[] = {
    {"position", 14},
    {"scale", 15},
    {"gain", 5},
    {"pitch", 6},
    {"falloff", 7},
    {"rotation", 8},
    {"blend_add", 9},
    {"blend_multiply", 10},
    {"mask", 12},
    {"subject", 13},
    {"origin", 16},
    {"image_speed", 17},
    {"image_index", 18},
    {"image_angle", 8},
    {"image_blend", 10},
    {"frameSize", 20},
    {"characterSpacing", 21},
    {"lineSpacing", 22},
    {"paragraphSpacing", 23},
    {"frame_size", 20},
    {"character_spacing", 21},
    {"line_spacing", 22},
    {"paragraph_spacing", 23},
};

}  // namespace

uint32_t g_TrackLayoutVersion = 1;

// Never 0, which no resolution has.
void Track_LayoutChanged() { g_TrackLayoutVersion = g_TrackLayoutVersion == UINT32_MAX ? 1 : g_TrackLayoutVersion + 1; }

const TrackKind* TrackKind_Find(int32_t type)
{
    for (const TrackKind& kind : TRACK_KINDS) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

const TrackKind* TrackKind_FindByName(const char* name)
{
    for (const TrackKind& kind : TRACK_KINDS) {
        // Case matters here, unlike in the parameter names.
        if (std::strcmp(kind.name, name) == 0)
            return &kind;
    }
    return nullptr;
}

CSequenceBaseTrack* SequenceTrack_Find(int32_t id)
{
    const auto* found = s_trackMap.Find(id);
    return found == nullptr ? nullptr : found->value;
}

// The ids of the tracks still waiting for the collector go too: a new track's link must never find
// one of them under a reused id.
void SequenceTrack_RestartIds()
{
    s_nextTrackId = 0;
    s_trackMap.Clear();
    Track_LayoutChanged();
}

CSequenceBaseTrack* Track_Create(int32_t type)
{
    const TrackKind* kind = TrackKind_Find(type);
    // Checked before anything is constructed, so an unknown type uses up no id.
    if (kind == nullptr)
        return nullptr;
    CSequenceBaseTrack* track = type == TRACK_CLIP_MASK ? new CSequenceClipMaskTrack() : new CSequenceBaseTrack(type);
    if (kind->hasKeys) {
        track->store = new CKeyFrameStore(type);
        GC_WriteBarrier(track, track->store);
    }
    Track_InstallFace(track);
    return track;
}

// ---- The track ----

CSequenceBaseTrack::CSequenceBaseTrack(int32_t trackType) : id(s_nextTrackId++), type(trackType)
{
    objectKind = OBJECT_KIND_SEQUENCE_TRACK;
    // From here on a link tag with this id finds the track, even if the tag was set before the
    // track existed.
    s_trackMap.Insert(id, this);
    Track_LayoutChanged();
}

// Runs from the destructor when the collector is off and from DropWeakRefs during a sweep. Entries
// are set to null as they are handled, so running it twice does not release a curve twice.
void CSequenceBaseTrack::ReleaseCurvesAndId()
{
    for (CAnimCurve*& curve : curves) {
        // A curve is deleted only if Forget answers true and no collector is there to do it.
        if (curve != nullptr && AnimCurveManager::Curves().Forget(curve) && !g_GCEnabled)
            delete curve;
        curve = nullptr;
    }
    const auto* found = s_trackMap.Find(id);
    // After SequenceTrack_RestartIds a newer track may hold the same id. If an old track 3 is
    // swept while a new track 3 is registered, the new one's entry must stay.
    if (found != nullptr && found->value == this)
        s_trackMap.Remove(id);
    Track_LayoutChanged();
}

CSequenceBaseTrack::~CSequenceBaseTrack()
{
    // With the collector on, the store and the sub-tracks are collected objects of their own and
    // must not be deleted from here.
    if (g_GCEnabled)
        return;
    ReleaseCurvesAndId();
    delete store;
    for (CSequenceBaseTrack* track = firstSubTrack; track != nullptr;) {
        // Read before the delete, since the link is gone with the track.
        CSequenceBaseTrack* following = track->next;
        delete track;
        track = following;
    }
}

bool CSequenceBaseTrack::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (CAnimCurve* curve : curves)
        Sequence_MarkChild(curve);
    Sequence_MarkChild(parent);
    Sequence_MarkChild(firstSubTrack);
    Sequence_MarkChild(next);
    CSequenceBaseTrack* linked = GetLinkedTrack();
    // A linked track shows the keys at the end of its chain, so that store is marked in place of
    // its own.
    Sequence_MarkChild(linked != nullptr ? ResolveKeyframeStore() : store);
    // Marking the target also protects the pointer cached in the link tag.
    Sequence_MarkChild(linked);
    return true;
}

bool CSequenceClipMaskTrack::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!CSequenceBaseTrack::Mark(markBits, bitCount))
        return false;
    // A linked clip mask leaves its own mask and subject unmarked; the linked track is marked by
    // the base.
    if (GetLinkedTrack() == nullptr) {
        Sequence_MarkChild(maskTrack);
        Sequence_MarkChild(subjectTrack);
    }
    return true;
}

// The sweep runs this on the main thread for an unreachable track: its curves and its id go.
void CSequenceBaseTrack::DropWeakRefs()
{
    ReleaseCurvesAndId();
    WZObjectBase::DropWeakRefs();
}

CSequenceBaseTrack* CSequenceBaseTrack::GetLinkedTrack()
{
    const auto tag = tags.find(TAG_LINK);
    if (tag == tags.end())
        return nullptr;
    // A lookup that fails leaves the pointer null and is tried again on the next call, so a link
    // may name a track that is created later. Once found, the pointer is kept without asking the
    // map again.
    if (tag->second.linkedTrack == nullptr)
        tag->second.linkedTrack = SequenceTrack_Find(tag->second.linkedId);
    return tag->second.linkedTrack;
}

CSequenceBaseTrack* CSequenceBaseTrack::FollowLinks()
{
    // A chain that comes back on itself ends where it would repeat.
    CSequenceBaseTrack* track = this;
    // The test against this catches a loop through the starting track. A loop further along, such
    // as A to B to C to B, is ended by the step limit taken from the size of the map.
    for (int steps = 0; steps <= s_trackMap.Used(); ++steps) {
        CSequenceBaseTrack* linked = track->GetLinkedTrack();
        if (linked == nullptr || linked == this)
            break;
        track = linked;
    }
    return track;
}

CKeyFrameStore* CSequenceBaseTrack::ResolveKeyframeStore() { return EndOfLinks()->store; }

int32_t CSequenceBaseTrack::GetNumKeyframes()
{
    const CKeyFrameStore* resolved = ResolveKeyframeStore();
    return resolved != nullptr ? resolved->GetKeyframeCount() : 0;
}

void CSequenceBaseTrack::SetTag(int32_t kind, bool present)
{
    // Replaces an existing tag of the kind. The linked id is -1, which matches no track because
    // ids count up from 0; a real link is made with SetLink.
    if (present)
        tags[kind] = TrackTag{kind, -1, nullptr};
    else
        tags.erase(kind);
    Track_LayoutChanged();
}

void CSequenceBaseTrack::SetLink(int32_t linkedId)
{
    // The new tag starts without a cached pointer, so a track linked earlier is dropped and the
    // new id is looked up on next use.
    tags[TAG_LINK] = TrackTag{TAG_LINK, linkedId, nullptr};
    Track_LayoutChanged();
}

void CSequenceBaseTrack::SetSubType(int32_t kind)
{
    subType = kind;
    Track_LayoutChanged();
}

void CSequenceBaseTrack::SetOnceOnly(bool once)
{
    onceFlag = once;
    Track_LayoutChanged();
}

// Overwrites the track's own links but does not mend the neighbours in a list it was in before.
// Pushing C, B and A into an empty list gives A, B, C with C as last.
void Track_PushFront(CSequenceBaseTrack*& first, CSequenceBaseTrack*& last, CSequenceBaseTrack* track)
{
    track->previous = nullptr;
    track->next = first;
    if (first != nullptr) {
        first->previous = track;
        GC_WriteBarrier(first, track);
    } else {
        // An empty list makes the track both first and last.
        last = track;
    }
    first = track;
    GC_WriteBarrier(track, track->next);
    // The track may have come from another list, whose walk this changes too.
    Track_LayoutChanged();
}

void CSequenceBaseTrack::AddSubTrackFront(CSequenceBaseTrack* track)
{
    track->parent = this;
    GC_WriteBarrier(track, this);
    Track_PushFront(firstSubTrack, lastSubTrack, track);
    GC_WriteBarrier(this, track);
}

// The list must not name a track twice: pushing the same track again straight away would set its
// next to itself, and a walk over the list would not end.
void CSequenceBaseTrack::SetSubTracks(const std::vector<CSequenceBaseTrack*>& tracks)
{
    // With no collector, former sub-tracks missing from the new list are deleted here, because
    // nothing refers to them once the list is reset. Those that stay are relinked below.
    if (!g_GCEnabled) {
        for (CSequenceBaseTrack* track = firstSubTrack; track != nullptr;) {
            CSequenceBaseTrack* following = track->next;
            if (std::find(tracks.begin(), tracks.end(), track) == tracks.end())
                delete track;
            track = following;
        }
    }
    firstSubTrack = lastSubTrack = nullptr;
    Track_LayoutChanged();
    // Walked backwards because each push goes to the front, which restores the given order. Null
    // entries are skipped.
    for (auto track = tracks.rbegin(); track != tracks.rend(); ++track) {
        if (*track != nullptr)
            AddSubTrackFront(*track);
    }
}

void CSequenceBaseTrack::AddOwnedCurve(CAnimCurve* curve)
{
    // The track now answers for the curve, which ReleaseCurvesAndId gives up later.
    curves.push_back(curve);
    GC_WriteBarrier(this, curve);
}

// Has to be called after the name changes, since setting the name alone leaves the sub type as it
// was. "Image_Angle" matches "image_angle" and gives 8; a null name gives 0.
void CSequenceBaseTrack::UpdateSubTypeFromName()
{
    const char* text = name.Get();
    for (const auto& row : PARAMETER_NAMES) {
        if (text != nullptr && strcasecmp(row.name, text) == 0) {
            SetSubType(row.kind);
            return;
        }
    }
    SetSubType(0);
}

std::vector<WZObjectBase*> Track_List(const CSequenceBaseTrack* first)
{
    std::vector<WZObjectBase*> tracks;
    // The const is cast away because the result holds pointers to mutable objects; the tracks are
    // not changed here. A null first gives an empty list.
    for (auto* track = const_cast<CSequenceBaseTrack*>(first); track != nullptr; track = track->next)
        tracks.push_back(track);
    return tracks;
}
