#pragma once
// Track keys ("key data" to scripts, kind 16): the values one channel of one keyframe holds. Each key
// kind is the type number of the track it belongs to, or 15 and 16 for a sequence's message events
// and moments; each shows its own struct face (Sequence_KeyFaces.cpp).

#include <cstdint>
#include <vector>

#include "Files/Sequence/Sequence_Base.h"
#include "Files/Sequence/Sequence_Text.h"

class CAnimCurve;

// ---- Track types (also the key kinds) ----
constexpr int32_t TRACK_GRAPHIC = 1;
constexpr int32_t TRACK_AUDIO = 2;
constexpr int32_t TRACK_REAL = 3;
constexpr int32_t TRACK_COLOUR = 4;
constexpr int32_t TRACK_BOOL = 5;
constexpr int32_t TRACK_STRING = 6;
constexpr int32_t TRACK_SEQUENCE = 7;
constexpr int32_t TRACK_CLIP_MASK = 8;
constexpr int32_t TRACK_CLIP_MASK_MASK = 9;
constexpr int32_t TRACK_CLIP_MASK_SUBJECT = 10;
constexpr int32_t TRACK_GROUP = 11;
constexpr int32_t TRACK_SPRITE_FRAMES = 13;
constexpr int32_t TRACK_INSTANCE = 14;
constexpr int32_t KEY_MESSAGE_EVENT = 15;
constexpr int32_t KEY_MOMENT = 16;
constexpr int32_t TRACK_TEXT = 17;
constexpr int32_t TRACK_PARTICLE = 18;

class CTrackKeyBase : public CSequenceBaseClass {
public:
    explicit CTrackKeyBase(int32_t kind);

    int32_t kind;
    int32_t channel = -1;
};

class CAudioTrackKey : public CTrackKeyBase {
public:
    CAudioTrackKey();
    int32_t soundIndex = -1, emitterIndex = -1, playbackMode = 0;
};

class CBoolTrackKey : public CTrackKeyBase {
public:
    CBoolTrackKey();
    bool value = false;
};

// Real and colour keys may be shaped by a curve: one embedded in the key, or one of the curve table.
class CCurveTrackKey : public CTrackKeyBase {
public:
    explicit CCurveTrackKey(int32_t kind) : CTrackKeyBase(kind) { }
    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    // The embedded curve when the flag is set and one is held, else the table's curve at the index.
    CAnimCurve* Curve() const;
    void DetachCurve();
    // A curve of no table is embedded; a registered one is referred to by its id.
    void AttachCurve(CAnimCurve* curve);

    int32_t embeddedFlag = 0;
    int32_t curveIndex = -1;
    CAnimCurve* embeddedCurve = nullptr;
};

class CColorTrackKey : public CCurveTrackKey {
public:
    CColorTrackKey();
    uint32_t colour = 0xFFFFFFFFu;
};

class CRealTrackKey : public CCurveTrackKey {
public:
    CRealTrackKey();
    float value = 0;
};

class CGraphicTrackKey : public CTrackKeyBase {
public:
    CGraphicTrackKey();
    int32_t spriteIndex = -1;
};

class CInstanceTrackKey : public CTrackKeyBase {
public:
    CInstanceTrackKey();
    int32_t objectIndex = -1;
};

class CMessageEventKey : public CTrackKeyBase {
public:
    CMessageEventKey();
    std::vector<SequenceText> events;
};

class CMomentEventKey : public CTrackKeyBase {
public:
    CMomentEventKey();
    SequenceText eventName;
};

class CParticleTrackKey : public CTrackKeyBase {
public:
    CParticleTrackKey();
    int32_t particleSystemIndex = -1;
};

class CSequenceTrackKey : public CTrackKeyBase {
public:
    CSequenceTrackKey();
    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    int32_t sequenceIndex = -1;
};

class CSpriteFramesTrackKey : public CTrackKeyBase {
public:
    CSpriteFramesTrackKey();
    int32_t imageIndex = 0;
};

class CStringTrackKey : public CTrackKeyBase {
public:
    CStringTrackKey();
    SequenceText value;
};

class CTextTrackKey : public CTrackKeyBase {
public:
    CTextTrackKey();
    SequenceText text;
    bool wrap = false;
    int32_t alignment = 0;  // bits 0-7 horizontal, 8 and up vertical
    int32_t fontIndex = -1;
};

// ---- The compact form of a key ----
// A key without its object, as a store read from the game data keeps it: the channel and up to four
// values of its kind in the game data's order. Texts and embedded curves are slots of the store's
// tables (-1: none). By kind: graphic sprite; audio sound, emitter, mode; real value (float bits),
// embedded flag, curve index, embedded-curve slot; colour the same with the colour; bool the word;
// string text slot; sequence index; sprite frames image; instance object; text: text slot, wrap word,
// alignment, font; particle system; message event first text slot, text count; moment text slot.
struct KeyRecord {
    int32_t channel = -1;
    int32_t values[4] = {-1, -1, -1, -1};
};
class KeyRecords;
// The key object of a compact key, with its face; null for a kind without keys.
CTrackKeyBase* TrackKey_FromRecord(int32_t kind, const KeyRecord& record, const KeyRecords& tables);

// True for the kinds that have keys (track types 1-7, 13, 14, 17, 18 and the two event kinds).
bool TrackKey_KindExists(int32_t kind);
// A new key of the kind with its face; null for a kind without keys.
CTrackKeyBase* TrackKey_Create(int32_t kind);

// ---- Faces (Sequence_KeyFaces.cpp) ----
void TrackKey_InstallFace(CTrackKeyBase* key);
