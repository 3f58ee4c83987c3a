#include "Files/Sequence/Sequence_Keyframes.h"

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Sequence/Sequence_Track.h"
#include "Files/Value/Error.h"
#include "Files/Value/Struct.h"

// ---- Keyframes ----

Keyframe::Keyframe(int32_t kind) : keyKind(kind) { objectKind = OBJECT_KIND_KEYFRAME; }

Keyframe* Keyframe_Create(int32_t keyKind)
{
    auto* keyframe = new Keyframe(keyKind);
    Keyframe_InstallFace(keyframe);
    return keyframe;
}

bool Keyframe::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (const auto& [channel, key] : channels)
        Sequence_MarkChild(key);
    return true;
}

// A real key's keyframe changes with the curves its keys refer to by index, not with the keys.
void Keyframe::UpdateChangeStamp()
{
    const int32_t since = changeStamp;
    for (const auto& [channel, key] : channels) {
        if (keyKind == TRACK_REAL)
            RaiseStampFrom(AnimCurveManager::GetCurve(static_cast<CRealTrackKey*>(key)->curveIndex), since);
        else
            RaiseStampFrom(key, since);
    }
}

void Keyframe::SetChannels(KeyChannelMap keys)
{
    channels = std::move(keys);
    for (const auto& [channel, key] : channels)
        GC_WriteBarrier(this, key);
}

// ---- Stores ----

// A track with keys takes a store: kept within the memory manager's 256-byte elements, a chunk of many
// tracks costs half of what the next size would.
static_assert(sizeof(CKeyFrameStore) <= 256, "a store fits the 256-byte pool");

namespace {
WZObjectBase* s_storePrototype = nullptr;
}  // namespace

// The "keyframes" accessor is a row of the stores' one shared face, so a store costs no objects of its own.
CKeyFrameStore::CKeyFrameStore(int32_t kind) : keyKind(kind)
{
    objectKind = OBJECT_KIND_KEYFRAME_STORE;
    static const NativePropertyRow rows[] = {Sequence_Row("keyframes", KeyframeArray_Get, KeyframeArray_Set)};
    SetupNativeClass(&s_storePrototype, "SequenceKeyframeStore", "SequenceKeyframeStorePrototype", rows, 1);
}

CKeyFrameStore::~CKeyFrameStore()
{
    if (!g_GCEnabled) {
        for (Keyframe* keyframe : objects)
            delete keyframe;
    }
}

// ---- The compact form ----

namespace {

// What the compact keys refer to: embedded curves, and the table curves or sequences of their indexes.
void MarkCompactKeys(const KeyRecords& compact, int32_t keyKind)
{
    for (CAnimCurve* curve : compact.Curves())
        Sequence_MarkChild(curve);
    if (keyKind == TRACK_REAL || keyKind == TRACK_COLOUR)
        compact.ForEachKeyValue(2, [](int32_t curve) { Sequence_MarkChild(AnimCurveManager::GetCurve(curve)); });
    else if (keyKind == TRACK_SEQUENCE)
        compact.ForEachKeyValue(0, [](int32_t sequence) { Sequence_MarkChild(SequenceManager::GetSequence(sequence)); });
}

// Objects made from the compact form carry the store's stamp: making them changes nothing.
void TakeStamp(CSequenceBaseClass* made, const CSequenceBaseClass* store)
{
    made->changeStamp = store->changeStamp;
    made->refreshStamp = store->refreshStamp;
}

}  // namespace

bool CKeyFrameStore::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (Keyframe* keyframe : objects)
        Sequence_MarkChild(keyframe);
    MarkCompactKeys(compact, keyKind);
    return true;
}

void CKeyFrameStore::UpdateChangeStamp()
{
    const int32_t since = changeStamp;
    for (Keyframe* keyframe : objects)
        RaiseStampFrom(keyframe, since);
    // Compact keys change only with the curves real keys refer to by index.
    if (keyKind == TRACK_REAL)
        compact.ForEachKeyValue(2, [&](int32_t curve) { RaiseStampFrom(AnimCurveManager::GetCurve(curve), since); });
}

const std::vector<Keyframe*>& CKeyFrameStore::Keyframes()
{
    if (!compact.keyframes.empty())
        MakeObjects();
    return objects;
}

// Each object is linked in before the next is made, so a collection in between finds it; the compact
// form stays marked until every object is made.
void CKeyFrameStore::MakeObjects()
{
    objects.reserve(compact.keyframes.size());
    for (size_t row = 0; row < compact.keyframes.size(); ++row) {
        const KeyframeRecord record = compact.keyframes[row];
        Keyframe* keyframe = Keyframe_Create(keyKind);
        keyframe->frame = record.frame;
        keyframe->length = record.length;
        keyframe->stretch = record.stretch != 0;
        objects.push_back(keyframe);
        GC_WriteBarrier(this, keyframe);
        for (uint32_t k = 0; k < record.keyCount; ++k) {
            const KeyRecord key = compact.Key(record, k);
            CTrackKeyBase* made = TrackKey_FromRecord(keyKind, key, compact);
            keyframe->channels.emplace_hint(keyframe->channels.end(), key.channel, made);
            GC_WriteBarrier(keyframe, made);
            TakeStamp(made, this);
        }
        TakeStamp(keyframe, this);
    }
    compact.Clear();
}

bool CKeyFrameStore::AddKeyframeRecord(const KeyframeRecord& record, KeyframeArena* arena)
{
    KeyframeTable& table = compact.keyframes;
    if (!objects.empty()) {
        // A store already made into objects takes the keyframe as objects.
        KeyChannelMap keys;
        for (uint32_t k = 0; k < record.keyCount; ++k) {
            const KeyRecord key = compact.Key(record, k);
            CTrackKeyBase* made = TrackKey_FromRecord(keyKind, key, compact);
            GC_PushTempRoot(made);
            keys[key.channel] = made;
        }
        GC_PopTempRoots(static_cast<int>(keys.size()));
        compact.Clear();
        return AddKeyframe(record.frame, record.length, record.stretch != 0, false, std::move(keys));
    }
    const size_t later = table.FirstAfter(record.frame);
    if (later > 0 && table.Frame(later - 1) == record.frame) {
        if (compact.ExtraKeyCount() > record.firstExtra)
            compact.ExtraKeys().resize(record.firstExtra);
        return false;
    }
    table.Insert(later, record, arena);
    MarkChanged();
    Track_LayoutChanged();
    return true;
}

void CKeyFrameStore::AppendKeyframeRecords(const KeyframeRecord* records, size_t count, KeyframeArena* arena)
{
    compact.keyframes.Append(records, count, arena);
    if (count > 0) {
        MarkChanged();
        Track_LayoutChanged();
    }
}

bool CKeyFrameStore::AddKeyframe(float frame, float length, bool stretch, bool, KeyChannelMap keys)
{
    Keyframes();
    const auto same = [frame](const Keyframe* k) { return k->frame == frame; };
    if (std::any_of(objects.begin(), objects.end(), same))
        return false;
    // The keys are held by nothing the collector sees until the keyframe takes them.
    for (const auto& [channel, key] : keys)
        GC_PushTempRoot(key);
    Keyframe* keyframe = Keyframe_Create(keyKind);
    GC_PopTempRoots(static_cast<int>(keys.size()));
    keyframe->frame = frame;
    keyframe->length = length;
    keyframe->stretch = stretch;
    keyframe->SetChannels(std::move(keys));
    const auto later = std::find_if(objects.begin(), objects.end(), [frame](const Keyframe* k) { return k->frame > frame; });
    objects.insert(later, keyframe);
    GC_WriteBarrier(this, keyframe);
    keyframe->MarkChanged();
    MarkChanged();
    Track_LayoutChanged();
    return true;
}

void CKeyFrameStore::SetKeyframes(std::vector<Keyframe*> newKeyframes)
{
    Keyframes();
    if (!g_GCEnabled) {
        for (Keyframe* keyframe : objects) {
            if (std::find(newKeyframes.begin(), newKeyframes.end(), keyframe) == newKeyframes.end())
                delete keyframe;
        }
    }
    objects = std::move(newKeyframes);
    for (Keyframe* keyframe : objects)
        GC_WriteBarrier(this, keyframe);
    Track_LayoutChanged();
}

// ---- The keyframe-list accessors ----

void KeyframeArray_Read(CKeyFrameStore* store, RValue& result, const RValue& indexArgument)
{
    if (store == nullptr) {
        result = -1.0;
        return;
    }
    const std::vector<Keyframe*>& keyframes = store->Keyframes();
    Sequence_GetList(result, indexArgument, std::vector<WZObjectBase*>(keyframes.begin(), keyframes.end()));
}

void KeyframeArray_Assign(CKeyFrameStore* store, const RValue& value, const RValue& indexArgument, const char* corruptMessage)
{
    if (Sequence_IndexOf(indexArgument) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the keyframes property");
        return;
    }
    if (store == nullptr) {
        Error_Raise("%s", corruptMessage);
        return;
    }
    auto objects = Sequence_ObjectList(
        value, OBJECT_KIND_KEYFRAME, nullptr, "Invalid value found in keyframe array passed to keyframes property");
    if (!objects || objects->empty())
        return;
    std::vector<Keyframe*> keyframes;
    for (WZObjectBase* object : *objects) {
        if (object == nullptr) {
            Error_Raise("Invalid value found in keyframe array passed to keyframes property");
            return;
        }
        keyframes.push_back(static_cast<Keyframe*>(object));
    }
    store->SetKeyframes(std::move(keyframes));
}

void KeyframeArray_Get(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    KeyframeArray_Read(Sequence_Self<CKeyFrameStore>(self), result, args[0]);
}

void KeyframeArray_Set(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    KeyframeArray_Assign(Sequence_Self<CKeyFrameStore>(self), args[0], args[1], "Track data is corrupted");
}
