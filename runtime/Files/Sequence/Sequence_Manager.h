#pragma once
// The three tables that number the sequence family: sequences and playing sequence instances
// (SequenceManager) and animation curves (AnimCurveManager). A slot's index is the object's id.
//
// Every table: a new object takes the lowest empty slot; when the table is full its capacity doubles
// first (0 becomes 1). An id is valid when it is inside the capacity and its slot holds an object;
// freed slots are taken again. While the collector is on, every registered object is a root; removing
// one drops the root (the collector frees it later), while it is off removing deletes it at once.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CAnimCurve;
class CSequence;
class CSequenceInstance;
class WZObjectBase;
struct RoomLayers;

template <typename T>
class SequenceTable {
public:
    // The slot taken (the object's id).
    int32_t Add(T* object);
    T* Get(int32_t id) const
    {
        return id >= 0 && id < Capacity() ? m_slots[static_cast<size_t>(id)] : nullptr;
    }
    // The first slot that holds the object; -1 when none.
    int32_t Find(const WZObjectBase* object) const;
    // Empties the object's slot and drops its root; false when no slot holds it.
    bool Forget(const T* object);
    // Forget, then delete the object while the collector is off.
    void Free(T* object);
    // Frees every object and leaves the table without slots.
    void Clear();

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return static_cast<int32_t>(m_slots.size()); }
    const std::vector<T*>& Slots() const { return m_slots; }

private:
    std::vector<T*> m_slots;
    int32_t m_count = 0;
};

class SequenceManager {
public:
    // Constructed and registered; null when no slot could be had.
    static CSequence* CreateSequence();
    static CSequenceInstance* CreateInstance();
    static CSequence* GetSequence(int32_t id) { return s_sequences.Get(id); }
    static CSequenceInstance* GetInstance(int32_t id) { return s_instances.Get(id); }
    static bool ContainsSequence(const WZObjectBase* object) { return s_sequences.Find(object) >= 0; }
    // The first sequence of that exact name; null when none.
    static CSequence* FindSequenceByName(const char* name);
    // A registered sequence of the game data (id = its index there).
    static int32_t RegisterSequence(CSequence* sequence) { return s_sequences.Add(sequence); }
    // Nothing for a sequence that no slot holds (and for null).
    static void FreeSequence(CSequence* sequence);
    static void FreeInstance(CSequenceInstance* instance);
    // Frees every sequence and every instance.
    static void Clear();
    // A room record's own sequences, as the room is read: a layer "Sequence" at depth 0 (nothing for an
    // empty list) with an element, built when the room starts, for each id below the sequence count
    // that names a sequence; the highest stored layer id rises to the new layer's.
    static void AddRoomSequences(RoomLayers* room, std::span<const int32_t> ids);

    static SequenceTable<CSequence>& Sequences() { return s_sequences; }
    static SequenceTable<CSequenceInstance>& Instances() { return s_instances; }

private:
    static SequenceTable<CSequence> s_sequences;
    static SequenceTable<CSequenceInstance> s_instances;
};

class AnimCurveManager {
public:
    static CAnimCurve* CreateCurve();
    static CAnimCurve* GetCurve(int32_t id) { return s_curves.Get(id); }
    static bool ContainsCurve(const WZObjectBase* object) { return s_curves.Find(object) >= 0; }
    static void FreeCurve(CAnimCurve* curve);
    // Empties the curve's slot without deleting it (a curve that goes by itself).
    static void Forget(const CAnimCurve* curve) { s_curves.Forget(curve); }
    static void Clear() { s_curves.Clear(); }
    static SequenceTable<CAnimCurve>& Curves() { return s_curves; }

private:
    static SequenceTable<CAnimCurve> s_curves;
};

bool Sequence_Exists(int32_t id);
bool AnimCurve_Exists(int32_t id);
// Null for an id that is not valid (and for an object without a name).
const char* Sequence_GetName(int32_t id);
const char* AnimCurve_GetName(int32_t id);
// The first id in slot order whose name equals the text byte for byte; -1 when none.
int32_t Sequence_FindByName(const char* name);
int32_t AnimCurve_FindByName(const char* name);
// Every table emptied, the curves last, and track ids counted from 0 again (the runtime's end).
void Sequences_Shutdown();

// The distinct object indexes that the sequence's instance tracks create, nested sequences and
// clip masks included, in the order first met. A sequence that nests itself is walked once.
std::vector<int32_t> Sequence_GetObjects(const CSequence* sequence);
