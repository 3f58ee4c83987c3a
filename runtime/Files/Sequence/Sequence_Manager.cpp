/*
 * Numbers sequences, playing instances and animation curves through slot tables, and lists the
 * objects that a sequence's tracks name. CreateIn makes an object, registers it with
 * SequenceTable::Add and writes the slot taken into its id; lookups by id or name then read the
 * same static tables. Removal empties the slot, and g_GCEnabled decides the rest: with the
 * collector on only the root is dropped, with it off the table deletes the object itself. An id
 * therefore names an object only until its slot is emptied, after which a new object may take it.
 */
#include "Files/Sequence/Sequence_Manager.h"

#include <algorithm>
#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Stored.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sequence/Sequence_Track.h"
#include "Files/Services/AnimationServices.h"

SequenceTable<CSequence> SequenceManager::s_sequences;
SequenceTable<CSequenceInstance> SequenceManager::s_instances;
SequenceTable<CAnimCurve> AnimCurveManager::s_curves;

// ---- Tables ----

template <typename T>
int32_t SequenceTable<T>::Add(T* object)
{
    // Growing only when full means the search below finds an empty slot from the front. A third
    // object in a table of 2 slots makes it 4 and takes slot 2.
    if (m_count == Capacity())
        m_slots.resize(m_slots.empty() ? 1 : m_slots.size() * 2, nullptr);
    const auto slot = std::find(m_slots.begin(), m_slots.end(), nullptr);
    if (slot == m_slots.end())
        return -1;
    *slot = object;
    ++m_count;
    if (g_GCEnabled)
        GC_AddRoot(object);
    return static_cast<int32_t>(slot - m_slots.begin());
}

template <typename T>
int32_t SequenceTable<T>::Find(const WZObjectBase* object) const
{
    // Empty slots hold null, so a search for null would otherwise report a free slot as a match.
    if (object == nullptr)
        return -1;
    const auto slot = std::find(m_slots.begin(), m_slots.end(), object);
    return slot == m_slots.end() ? -1 : static_cast<int32_t>(slot - m_slots.begin());
}

template <typename T>
bool SequenceTable<T>::Forget(const T* object)
{
    const int32_t slot = Find(object);
    if (slot < 0)
        return false;
    // The slot is emptied in place, not erased, as erasing would shift the later objects away from
    // their ids.
    m_slots[static_cast<size_t>(slot)] = nullptr;
    --m_count;
    if (g_GCEnabled)
        GC_RemoveRoot(const_cast<T*>(object));
    return true;
}

template <typename T>
void SequenceTable<T>::Free(T* object)
{
    // An object that no slot holds is not deleted here. The slot is empty before the destructor
    // runs, so a destructor that calls Forget for itself finds nothing to remove.
    if (Forget(object) && !g_GCEnabled)
        delete object;
}

template <typename T>
void SequenceTable<T>::Clear()
{
    // Taken out first: a destructor that looks for its own slot finds none.
    std::vector<T*> slots;
    slots.swap(m_slots);
    m_count = 0;
    for (T* object : slots) {
        if (object == nullptr)
            continue;
        if (g_GCEnabled)
            GC_RemoveRoot(object);
        else
            delete object;
    }
}

// The member templates are defined in this file, so other files link against these instantiations.
// A table of a further type needs its own line here.
template class SequenceTable<CSequence>;
template class SequenceTable<CSequenceInstance>;
template class SequenceTable<CAnimCurve>;

// ---- Sequences and instances ----

namespace {

template <typename T>
T* CreateIn(SequenceTable<T>& table)
{
    auto* object = new T();
    const int32_t id = table.Add(object);
    // The object belongs to the table once Add succeeds; without a slot nothing else refers to it,
    // so it is deleted here.
    if (id < 0) {
        delete object;
        return nullptr;
    }
    object->id = id;
    return object;
}

template <typename T>
int32_t FindByName(const SequenceTable<T>& table, const char* name)
{
    // A null name ends the loop before its first step and gives -1.
    for (size_t i = 0; name != nullptr && i < table.Slots().size(); ++i) {
        if (table.Slots()[i] != nullptr && table.Slots()[i]->name.Is(name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

// The instances that the sequence's instance tracks created or took over go back to the world.
void ReleaseInstances(CSequenceInstance* instance)
{
    for (auto& [path, entry] : instance->instanceMap) {
        if (entry.instanceId < 0)
            continue;
        // The map keeps an id and not a pointer, so an instance that is already gone is simply not
        // found and just its entry is reset.
        if (CInstance* shown = Instance_FindById(entry.instanceId)) {
            // The flags and the owner are cleared before Destroy, so the instance no longer points
            // at this sequence when it goes. Instances that were merely taken over stay in the
            // world.
            shown->flags &= ~(INSTANCE_FLAG_IN_SEQUENCE | INSTANCE_FLAG_SEQUENCE_CREATED);
            shown->sequenceOwner = nullptr;
            if (entry.createdBySequence)
                shown->Destroy();
        }
        // With -1 in the entry, a second pass over the map skips it.
        entry.instanceId = -1;
    }
}

}  // namespace

CSequence* SequenceManager::CreateSequence() { return CreateIn(s_sequences); }
CSequenceInstance* SequenceManager::CreateInstance() { return CreateIn(s_instances); }

// A name that is not found gives -1, which Get turns into null.
CSequence* SequenceManager::FindSequenceByName(const char* name) { return s_sequences.Get(FindByName(s_sequences, name)); }

void SequenceManager::FreeSequence(CSequence* sequence) { s_sequences.Free(sequence); }

void SequenceManager::FreeInstance(CSequenceInstance* instance)
{
    if (instance == nullptr)
        return;
    // The maps are read while the instance still exists: Free at the end may delete it at once.
    ReleaseInstances(instance);
    instance->StopAudio();
    for (const auto& [track, system] : instance->particleMap) {
        if (system != -1)
            g_AnimationServices.destroyParticleSystem(system);
    }
    instance->particleMap.clear();
    instance->particleAssetMap.clear();
    instance->objectMap.clear();
    s_instances.Free(instance);
}

void SequenceManager::Clear()
{
    s_sequences.Clear();
    // Their voices stop now: deleted at once (the collector off) they would never stop, and left to the
    // collector they would play on until it frees them.
    for (CSequenceInstance* instance : s_instances.Slots()) {
        if (instance != nullptr)
            instance->StopAudio();
    }
    s_instances.Clear();
}

void SequenceManager::AddRoomSequences(RoomLayers* room, std::span<const int32_t> ids)
{
    if (room == nullptr || ids.empty())
        return;
    CLayer* layer = Layer_Create(room, 0, "Sequence");
    Layer_SetHighestID(layer->id);
    for (const int32_t id : ids) {
        // The limit is the number of sequences held, not the capacity. With sequences in slots 0,
        // 1 and 5 the count is 3, so id 5 is skipped. A negative id passes the first test and is
        // stopped by GetSequence, which gives null.
        if (id >= s_sequences.Count() || GetSequence(id) == nullptr)
            continue;
        // A pool element has no instance and stands at 0, 0.
        CLayerSequenceElement* element = Layer_Pools().sequences.Take();
        element->sequence = id;
        Layer_AddElement(room, layer, element);
    }
}

CAnimCurve* AnimCurveManager::CreateCurve() { return CreateIn(s_curves); }

void AnimCurveManager::FreeCurve(CAnimCurve* curve) { s_curves.Free(curve); }

bool Sequence_Exists(int32_t id) { return SequenceManager::GetSequence(id) != nullptr; }
bool AnimCurve_Exists(int32_t id) { return AnimCurveManager::GetCurve(id) != nullptr; }

const char* Sequence_GetName(int32_t id)
{
    const CSequence* sequence = SequenceManager::GetSequence(id);
    return sequence != nullptr ? sequence->name.Get() : nullptr;
}

const char* AnimCurve_GetName(int32_t id)
{
    const CAnimCurve* curve = AnimCurveManager::GetCurve(id);
    return curve != nullptr ? curve->name.Get() : nullptr;
}

int32_t Sequence_FindByName(const char* name) { return FindByName(SequenceManager::Sequences(), name); }
int32_t AnimCurve_FindByName(const char* name) { return FindByName(AnimCurveManager::Curves(), name); }

void Sequences_Shutdown()
{
    SequenceManager::Clear();
    AnimCurveManager::Clear();
    SequenceTrack_RestartIds();
    Sequence_ClearSpriteMessages();
}

// ---- Objects of a sequence ----

namespace {

// The state of one whole walk: the result in the order met, and the sequences already entered.
// Both are shared by every level of the recursion, so a sequence nested in two places is walked
// once.
struct ObjectWalk {
    std::vector<int32_t> objects;
    std::vector<const CSequence*> entered;
};

void CollectSequence(ObjectWalk& walk, const CSequence* sequence);

void CollectTracks(ObjectWalk& walk, const CSequenceBaseTrack* track)
{
    for (; track != nullptr; track = track->next) {
        if (track->type == TRACK_INSTANCE || track->type == TRACK_SEQUENCE) {
            for (const Keyframe* keyframe : track->GetKeyframeStore()->Keyframes()) {
                for (const auto& [channel, key] : keyframe->channels) {
                    if (track->type == TRACK_SEQUENCE) {
                        // An index that names no sequence gives null, and CollectSequence returns
                        // at once for it.
                        CollectSequence(walk,
                            SequenceManager::GetSequence(static_cast<const CSequenceTrackKey*>(key)->sequenceIndex));
                        continue;
                    }
                    const int32_t object = static_cast<const CInstanceTrackKey*>(key)->objectIndex;
                    // An index of -1 adds nothing. The linear search drops duplicates while
                    // keeping the order of first meeting, which a sorted set would lose.
                    if (object != -1 && std::find(walk.objects.begin(), walk.objects.end(), object) == walk.objects.end())
                        walk.objects.push_back(object);
                }
            }
        } else if (track->type == TRACK_CLIP_MASK) {
            const auto* clipMask = static_cast<const CSequenceClipMaskTrack*>(track);
            // A clip mask holds its mask and subject in fields of their own, so they are walked
            // here besides the sub-tracks below.
            CollectTracks(walk, clipMask->maskTrack);
            CollectTracks(walk, clipMask->subjectTrack);
        }
        CollectTracks(walk, track->firstSubTrack);
    }
}

void CollectSequence(ObjectWalk& walk, const CSequence* sequence)
{
    if (sequence == nullptr || std::find(walk.entered.begin(), walk.entered.end(), sequence) != walk.entered.end())
        return;
    // Entered before its tracks are walked, or a loop would never end: with A nesting B and B
    // nesting A, the second visit to A finds it in the list and returns.
    walk.entered.push_back(sequence);
    CollectTracks(walk, sequence->firstTrack);
}

}  // namespace

std::vector<int32_t> Sequence_GetObjects(const CSequence* sequence)
{
    ObjectWalk walk;
    CollectSequence(walk, sequence);
    return walk.objects;
}
