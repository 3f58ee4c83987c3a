/*
 * Builds track key objects by kind number and fills them from the plain records of a store's
 * compact form. A table pairs each kind with a function that constructs its class; creation looks
 * the kind up there, and a second switch on the same kind decides how the record's four integers
 * are read. Keys that use curves hold either a curve object of their own or an index into the
 * shared curve table, and marking and lookup follow both. Text and embedded curves come from the
 * tables passed along with the record, so those must still be filled while keys are being made.
 */
#include "Files/Sequence/Sequence_Keys.h"

#include <algorithm>
#include <bit>

#include "Files/Base/GC.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Keyframes.h"
#include "Files/Sequence/Sequence_Manager.h"

// The object kind is the same for every key, so this number alone tells the classes apart;
// CopyValues casts by it.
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
    // The key holds only a number for a table curve, so marking has to look the curve up. Both
    // references are marked whatever the flag says.
    Sequence_MarkChild(AnimCurveManager::GetCurve(curveIndex));
    Sequence_MarkChild(embeddedCurve);
    return true;
}

// The embedded curve wins only when the flag is set and the pointer is there; otherwise the index
// decides.
CAnimCurve* CCurveTrackKey::Curve() const
{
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

// The curve must not be null. An id of -1 means it has no table index, so the key keeps the
// pointer; any other id is stored as the index and the pointer is dropped. Setting all three
// fields leaves no trace of the previous curve.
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

// A kind without a row here cannot be created. A new kind also needs a case in CopyValues, or its
// keys keep the values their constructor gave them.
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

// Null for a kind without a row.
CTrackKeyBase* TrackKey_Create(int32_t kind)
{
    const KeyKind* row = FindKind(kind);
    if (row == nullptr)
        return nullptr;
    CTrackKeyBase* key = row->make();
    TrackKey_InstallFace(key);
    return key;
}

namespace {

void CopyCurve(CCurveTrackKey* key, const KeyRecord& record, const KeyRecords& tables)
{
    key->embeddedFlag = record.values[1];
    key->curveIndex = record.values[2];
    key->embeddedCurve = tables.Curve(record.values[3]);
    GC_WriteBarrier(key, key->embeddedCurve);
}

// The casts rely on each constructor having set the kind that matches its class.
void CopyValues(CTrackKeyBase* key, const KeyRecord& record, const KeyRecords& tables)
{
    const int32_t* values = record.values;
    switch (key->kind) {
    case TRACK_GRAPHIC:
        static_cast<CGraphicTrackKey*>(key)->spriteIndex = values[0];
        break;
    case TRACK_AUDIO: {
        auto* audio = static_cast<CAudioTrackKey*>(key);
        audio->soundIndex = values[0];
        audio->emitterIndex = values[1];
        audio->playbackMode = values[2];
        break;
    }
    case TRACK_REAL:
        // The integer carries the float's bits, not its value: 1065353216 (0x3F800000) reads as
        // 1.0.
        static_cast<CRealTrackKey*>(key)->value = std::bit_cast<float>(values[0]);
        CopyCurve(static_cast<CCurveTrackKey*>(key), record, tables);
        break;
    case TRACK_COLOUR:
        static_cast<CColorTrackKey*>(key)->colour = static_cast<uint32_t>(values[0]);
        CopyCurve(static_cast<CCurveTrackKey*>(key), record, tables);
        break;
    case TRACK_BOOL:
        // Only the low byte counts: 256 gives false, 257 gives true.
        static_cast<CBoolTrackKey*>(key)->value = (values[0] & 0xFF) != 0;
        break;
    case TRACK_STRING:
        static_cast<CStringTrackKey*>(key)->value.Set(tables.Text(values[0]));
        break;
    case TRACK_SEQUENCE:
        static_cast<CSequenceTrackKey*>(key)->sequenceIndex = values[0];
        break;
    case TRACK_SPRITE_FRAMES:
        static_cast<CSpriteFramesTrackKey*>(key)->imageIndex = values[0];
        break;
    case TRACK_INSTANCE:
        static_cast<CInstanceTrackKey*>(key)->objectIndex = values[0];
        break;
    case TRACK_TEXT: {
        auto* text = static_cast<CTextTrackKey*>(key);
        text->text.Set(tables.Text(values[0]));
        text->wrap = values[1] == 1;
        text->alignment = values[2];
        text->fontIndex = values[3];
        break;
    }
    case TRACK_PARTICLE:
        static_cast<CParticleTrackKey*>(key)->particleSystemIndex = values[0];
        break;
    case KEY_MESSAGE_EVENT: {
        auto* message = static_cast<CMessageEventKey*>(key);
        // The first value is the index of the first text and the second the number of texts: 5 and
        // 3 read texts 5, 6 and 7. A negative count becomes 0, as it would otherwise turn into a
        // huge size.
        message->events.resize(static_cast<size_t>(std::max(values[1], 0)));
        for (size_t i = 0; i < message->events.size(); ++i)
            message->events[i].Set(tables.Text(values[0] + static_cast<int32_t>(i)));
        break;
    }
    case KEY_MOMENT:
        static_cast<CMomentEventKey*>(key)->eventName.Set(tables.Text(values[0]));
        break;
    default:
        break;
    }
}

}  // namespace

// Nothing refers to the new key yet, so the caller must link it to a marked object or push it as a
// temporary root before allocating again.
CTrackKeyBase* TrackKey_FromRecord(int32_t kind, const KeyRecord& record, const KeyRecords& tables)
{
    CTrackKeyBase* key = TrackKey_Create(kind);
    if (key == nullptr)
        return nullptr;
    key->channel = record.channel;
    CopyValues(key, record, tables);
    return key;
}
