/*
 * Keeps lists of keyframes and exposes them as an array property. A store holds its keyframes, and
 * each keyframe maps channels to keys, so marking for the collector and change stamps both travel
 * from store to keyframe to key. Keyframes arrive one by one through AddKeyframe, which keeps
 * frame order, or as a whole list through the property setter. Pointers are stored first and then
 * reported with a write barrier; hand deletion happens only while the collector is off.
 */
#include "Files/TimeLine/Sequence_Keyframes.h"

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Code/Error.h"
#include "Files/Code/Struct.h"
#include "Files/TimeLine/AnimCurve.h"
#include "Files/TimeLine/Sequence_Manager.h"
#include "Files/TimeLine/Sequence_PropertyRules.h"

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
    // Read once before the loop, so each channel is compared against the stamp as it stood on
    // entry, whatever an earlier channel raised.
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
    // Walks the member, because keys has been moved from by now.
    for (const auto& [channel, key] : channels)
        GC_WriteBarrier(this, key);
}

// ---- Stores ----

CKeyFrameStore::CKeyFrameStore(int32_t kind) : keyKind(kind)
{
    objectKind = OBJECT_KIND_KEYFRAME_STORE;
    RValue self;
    RValue::SetObject(&self, this);
    Struct_Init(&self);
    classText = "SequenceKeyframeStore";
    AddObject("keyframes",
        Property_Create(this, reinterpret_cast<void*>(&KeyframeArray_Get), reinterpret_cast<void*>(&KeyframeArray_Set)),
        0);
}

CKeyFrameStore::~CKeyFrameStore()
{
    // With the collector on, the keyframes are its to free, and deleting them here would free them
    // twice.
    if (!g_GCEnabled) {
        for (Keyframe* keyframe : keyframes)
            delete keyframe;
    }
}

bool CKeyFrameStore::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    for (Keyframe* keyframe : keyframes)
        Sequence_MarkChild(keyframe);
    return true;
}

void CKeyFrameStore::UpdateChangeStamp()
{
    const int32_t since = changeStamp;
    for (Keyframe* keyframe : keyframes)
        RaiseStampFrom(keyframe, since);
}

// Inserts in frame order and allows one keyframe per frame; a second at the same frame returns
// false and changes nothing. With frames 1, 4 and 9 held, adding 5 finds 9 as the first later one
// and goes in before it.
bool CKeyFrameStore::AddKeyframe(float frame, float length, bool stretch, bool, KeyChannelMap keys)
{
    const auto same = [frame](const Keyframe* k) { return k->frame == frame; };
    if (std::any_of(keyframes.begin(), keyframes.end(), same))
        return false;
    // The keys are held by nothing the collector sees until the keyframe takes them.
    for (const auto& [channel, key] : keys)
        GC_PushTempRoot(key);
    Keyframe* keyframe = Keyframe_Create(keyKind);
    // Must come before the move below, because the number to pop is the size of the map that was
    // pushed.
    GC_PopTempRoots(static_cast<int>(keys.size()));
    keyframe->frame = frame;
    keyframe->length = length;
    keyframe->stretch = stretch;
    keyframe->SetChannels(std::move(keys));
    const auto later = std::find_if(keyframes.begin(), keyframes.end(), [frame](const Keyframe* k) { return k->frame > frame; });
    keyframes.insert(later, keyframe);
    GC_WriteBarrier(this, keyframe);
    keyframe->MarkChanged();
    MarkChanged();
    return true;
}

// Takes the list in the order given, without sorting. With the collector off, only dropped
// keyframes are deleted: going from A, B to B, C deletes A and keeps B.
void CKeyFrameStore::SetKeyframes(std::vector<Keyframe*> newKeyframes)
{
    if (!g_GCEnabled) {
        for (Keyframe* keyframe : keyframes) {
            if (std::find(newKeyframes.begin(), newKeyframes.end(), keyframe) == newKeyframes.end())
                delete keyframe;
        }
    }
    keyframes = std::move(newKeyframes);
    for (Keyframe* keyframe : keyframes)
        GC_WriteBarrier(this, keyframe);
}

// ---- The keyframe-list accessors ----

void KeyframeArray_Read(CKeyFrameStore* store, RValue& result, const RValue& indexArgument)
{
    if (store == nullptr) {
        result = -1.0;
        return;
    }
    // The list is copied into base-class pointers, so the result is built from a snapshot and not
    // from the store's own vector.
    Sequence_GetList(result, indexArgument,
        std::vector<WZObjectBase*>(store->keyframes.begin(), store->keyframes.end()));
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
    // An empty array leaves the store's keyframes as they were.
    if (!objects || objects->empty())
        return;
    std::vector<Keyframe*> keyframes;
    // The whole array is checked before the store is touched, so one null element leaves the old
    // list in place.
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

// The setter gets the value first and the index second, while the getter has the index as its
// first argument.
void KeyframeArray_Set(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    KeyframeArray_Assign(Sequence_Self<CKeyFrameStore>(self), args[0], args[1], "Track data is corrupted");
}
