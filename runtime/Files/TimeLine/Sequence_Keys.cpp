/*
 * Defines the key objects that keyframes carry and the factory that makes them by kind number.
 * Each constructor fixes its kind, and TrackKey_Create finds the matching row in a table and
 * builds the class named there. Real and colour keys share a curve part, which holds either a
 * curve of their own or the index of a registered one. Keys that refer to curves or sequences by
 * index look them up again when marking.
 */
#include "Files/TimeLine/Sequence_Keys.h"

#include "Files/Base/GC.h"
#include "Files/TimeLine/AnimCurve.h"
#include "Files/TimeLine/Sequence.h"
#include "Files/TimeLine/Sequence_Manager.h"

// The object kind is the same for these key classes; code that holds a base pointer must read kind
// before casting.
CTrackKeyBase::CTrackKeyBase(int32_t keyKind) : kind(keyKind) { objectKind = OBJECT_KIND_TRACK_KEY; }

CAudioTrackKey::CAudioTrackKey() : CTrackKeyBase(TRACK_AUDIO) { }
CBoolTrackKey::CBoolTrackKey() : CTrackKeyBase(TRACK_BOOL) { }
CColorTrackKey::CColorTrackKey() : CCurveTrackKey(TRACK_COLOUR) { }
CRealTrackKey::CRealTrackKey() : CCurveTrackKey(TRACK_REAL) { }
CGraphicTrackKey::CGraphicTrackKey() : CTrackKeyBase(TRACK_GRAPHIC) { }
CInstanceTrackKey::CInstanceTrackKey() : CTrackKeyBase(TRACK_INSTANCE) { }
CMessageEventKey::CMessageEventKey() : CTrackKeyBase(KEY_MESSAGE_EVENT) { }
CMomentEventKey::CMomentEventKey() : CTrackKeyBase(KEY_MOMENT) { AddReal("event", -1.0, 0); }
CParticleTrackKey::CParticleTrackKey() : CTrackKeyBase(TRACK_PARTICLE) { }
CSequenceTrackKey::CSequenceTrackKey() : CTrackKeyBase(TRACK_SEQUENCE) { }
CSpriteFramesTrackKey::CSpriteFramesTrackKey() : CTrackKeyBase(TRACK_SPRITE_FRAMES) { }
CStringTrackKey::CStringTrackKey() : CTrackKeyBase(TRACK_STRING) { }
CTextTrackKey::CTextTrackKey() : CTrackKeyBase(TRACK_TEXT) { }

bool CCurveTrackKey::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    // Both possible curves are marked, whichever one Curve() would choose.
    Sequence_MarkChild(AnimCurveManager::GetCurve(curveIndex));
    Sequence_MarkChild(embeddedCurve);
    return true;
}

CAnimCurve* CCurveTrackKey::Curve() const
{
    // The flag alone is not enough: with the flag set but no embedded curve, the lookup falls
    // through to the index.
    if (embeddedFlag != 0 && embeddedCurve != nullptr)
        return embeddedCurve;
    return AnimCurveManager::GetCurve(curveIndex);
}

void CCurveTrackKey::DetachCurve()
{
    embeddedFlag = 0;
    curveIndex = -1;
    embeddedCurve = nullptr;
}

// An id of -1 means the curve has no slot, so the key holds it directly. A curve with id 7 is
// stored as index 7 with the flag and pointer cleared. The curve must not be null, as its id is
// read first.
void CCurveTrackKey::AttachCurve(CAnimCurve* curve)
{
    if (curve->id == -1) {
        embeddedFlag = 1;
        curveIndex = -1;
        embeddedCurve = curve;
    } else {
        embeddedFlag = 0;
        curveIndex = curve->id;
        embeddedCurve = nullptr;
    }
    // Needed for an indexed curve too, since Mark reaches it through this key.
    GC_WriteBarrier(this, curve);
}

bool CSequenceTrackKey::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    Sequence_MarkChild(SequenceManager::GetSequence(sequenceIndex));
    return true;
}

namespace {

template <typename T>
CTrackKeyBase* Make()
{
    return new T();
}

struct KeyKind {
    int32_t kind;
    CTrackKeyBase* (*make)();
};

// A kind without a row here cannot be created, so a new key class needs one. Row order does not
// matter while the kinds are distinct.
constexpr KeyKind KEY_KINDS[] = {
    {TRACK_GRAPHIC, Make<CGraphicTrackKey>},
    {TRACK_AUDIO, Make<CAudioTrackKey>},
    {TRACK_REAL, Make<CRealTrackKey>},
    {TRACK_COLOUR, Make<CColorTrackKey>},
    {TRACK_BOOL, Make<CBoolTrackKey>},
    {TRACK_STRING, Make<CStringTrackKey>},
    {TRACK_SEQUENCE, Make<CSequenceTrackKey>},
    {TRACK_SPRITE_FRAMES, Make<CSpriteFramesTrackKey>},
    {TRACK_INSTANCE, Make<CInstanceTrackKey>},
    {KEY_MESSAGE_EVENT, Make<CMessageEventKey>},
    {KEY_MOMENT, Make<CMomentEventKey>},
    {TRACK_TEXT, Make<CTextTrackKey>},
    {TRACK_PARTICLE, Make<CParticleTrackKey>},
};

const KeyKind* FindKind(int32_t kind)
{
    for (const KeyKind& row : KEY_KINDS) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

}  // namespace

bool TrackKey_KindExists(int32_t kind) { return FindKind(kind) != nullptr; }

CTrackKeyBase* TrackKey_Create(int32_t kind)
{
    const KeyKind* row = FindKind(kind);
    // An unknown kind gives null before anything is allocated.
    if (row == nullptr)
        return nullptr;
    CTrackKeyBase* key = row->make();
    TrackKey_InstallFace(key);
    return key;
}
