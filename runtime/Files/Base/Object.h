#pragma once
// WZObjectBase: the base of every object the collector owns.
//
// Variables: a variable slot id (built-in index, global slot or 100000 + n) names a value. An object
// made with a dense array keeps slot n at dense entry n; every other object keeps a map from slot id
// to a 16-byte value slot of the value pool (ObjectVariableMap.h). Value slots never move, so a value
// pointer handed out for a variable stays valid for the object's life.
//
// Collector bookkeeping: `tableSlot` is the object's index in the object table and its bit in the
// mark bitmap (-1 when unregistered); `markStamp` is the mark cycle in which it was last marked;
// `generation` is 0 (young) to 4 (old, e.g. the global object). Objects hold no reference counts:
// every store of an object pointer goes through GC_WriteBarrier so that an older parent remembers
// a younger child.

#include <cstdint>

#include "Files/Value/Value.h"

class VariableMap;
class CWeakRef;
struct GCDeferredList;

// ---- Object kinds ----
constexpr int32_t OBJECT_KIND_STRUCT = 0;
constexpr int32_t OBJECT_KIND_INSTANCE = 1;
constexpr int32_t OBJECT_KIND_ACCESSOR_PAIR = 2;
constexpr int32_t OBJECT_KIND_METHOD = 3;
constexpr int32_t OBJECT_KIND_PROPERTY = 4;
constexpr int32_t OBJECT_KIND_ARRAY = 5;
constexpr int32_t OBJECT_KIND_WEAKREF = 6;
constexpr int32_t OBJECT_KIND_CONTAINER = 7;
constexpr int32_t OBJECT_KIND_SEQUENCE = 8;
constexpr int32_t OBJECT_KIND_SEQUENCE_INSTANCE = 9;
constexpr int32_t OBJECT_KIND_SEQUENCE_TRACK = 10;
constexpr int32_t OBJECT_KIND_ANIM_CURVE = 11;
constexpr int32_t OBJECT_KIND_ANIM_CURVE_CHANNEL = 12;
constexpr int32_t OBJECT_KIND_CURVE_POINT = 13;
constexpr int32_t OBJECT_KIND_KEYFRAME_STORE = 14;
constexpr int32_t OBJECT_KIND_KEYFRAME = 15;
constexpr int32_t OBJECT_KIND_TRACK_KEY = 16;
constexpr int32_t OBJECT_KIND_TRACK_EVAL_NODE = 18;
constexpr int32_t OBJECT_KIND_NINE_SLICE = 20;
constexpr int32_t OBJECT_KIND_FILTER_HOST = 21;
constexpr int32_t OBJECT_KIND_EFFECT_INSTANCE = 22;
constexpr int32_t OBJECT_KIND_SKELETON_SKIN = 23;
constexpr int32_t OBJECT_KIND_AUDIO_BUS = 24;
constexpr int32_t OBJECT_KIND_AUDIO_EFFECT = 25;
constexpr int32_t OBJECT_KIND_COUNT = 26;

// ---- Object flags ----
constexpr uint32_t OBJECT_FLAG_EXTENSIBLE = 0x1;
constexpr uint32_t OBJECT_FLAG_DISPOSED = 0x2;
constexpr uint32_t OBJECT_FLAG_GREY = 0x10;

// Property hooks of an object's class.
using GetOwnPropertyHook = void (*)(class WZObjectBase* object, RValue* out, const char* name);
using DeletePropertyHook = void (*)(class WZObjectBase* object, RValue* out, const char* name, bool strict);
using DefineOwnPropertyHook = int (*)(class WZObjectBase* object, const char* name, RValue* value, bool throwOnRefusal);

// One row of a native class: a property served by a getter and a setter.
struct NativePropertyRow {
    const char* name;
    void* getter;
    void* setter;
};

class CInstanceBase {
public:
    virtual ~CInstanceBase() = default;
};

class WZObjectBase : public CInstanceBase {
public:
    WZObjectBase(uint32_t slotCount, uint32_t defaultKind);
    ~WZObjectBase() override;
    WZObjectBase(const WZObjectBase&) = delete;
    WZObjectBase& operator=(const WZObjectBase&) = delete;

    // ---- Virtual operations ----
    virtual RValue* GetVarRef(int slot);
    virtual RValue* GetOwnVarRef(int slot);
    virtual bool Mark(uint32_t* markBits, uint32_t bitCount);
    virtual void MarkSelf(uint32_t* markBits, uint32_t bitCount);
    virtual void MarkChildren();
    // Release as the main thread does; the base keeps the object (pooled kinds), subclasses delete it.
    virtual void Free(uint32_t flags);
    // Release on the collector thread: counted values go to the deferred list for the main thread.
    virtual void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred);
    virtual void DropWeakRefs();
    virtual RValue* FindDisposeMethod();

    // ---- Variables ----
    // The own variable of a slot, created with the default kind when absent (dense entry first).
    RValue* OwnVariable(int slot);
    RValue* FindVariable(int slot);
    RValue* FindMember(const char* name);
    RValue* GetOrCreateMember(const char* name);
    bool HasMember(const char* name);
    bool IsExtensible() const { return (objectFlags & OBJECT_FLAG_EXTENSIBLE) != 0; }

    // ---- Setters used by natives (no effect unless extensible) ----
    void AddString(const char* name, const char* text, uint32_t flags);
    void AddValue(const char* name, const RValue* value, uint32_t flags);
    void AddInt(const char* name, int value, uint32_t flags);
    void AddReal(const char* name, double value, uint32_t flags);
    void AddObject(const char* name, WZObjectBase* object, uint32_t flags);
    void AddPtr(const char* name, void* pointer, uint32_t flags);
    void AddInt64(const char* name, int64_t value, uint32_t flags);
    void AddBool(const char* name, bool value, uint32_t flags);

    // ---- Release and weak references ----
    void FreeVariables(bool keepTable, GCDeferredList* deferred);
    void AddWeakRef(CWeakRef* weakRef);

    void SetupNativeClass(WZObjectBase** prototypeCache, const char* classText, const char* prototypeText,
        const NativePropertyRow* rows, int rowCount);

    // ---- Fields ----
    RValue* denseSlots = nullptr;
    WZObjectBase* poolNext = nullptr;
    WZObjectBase* poolPrevious = nullptr;
    WZObjectBase* prototype = nullptr;
    const char* classText = nullptr;
    GetOwnPropertyHook getOwnProperty = nullptr;
    DeletePropertyHook deleteProperty = nullptr;
    DefineOwnPropertyHook defineOwnProperty = nullptr;
    VariableMap* variables = nullptr;
    CWeakRef** weakRefs = nullptr;
    uint32_t weakRefCount = 0;
    uint32_t slotCount;
    uint32_t objectFlags = OBJECT_FLAG_EXTENSIBLE;
    uint32_t denseCapacity;
    uint32_t markStamp = 0;
    int32_t generation = 0;
    uint32_t creationCycle;
    int32_t tableSlot = -1;
    int32_t objectKind = OBJECT_KIND_STRUCT;
    uint32_t defaultKind;

protected:
    // Releases the value slots of the variable map, to the deferred chain when one is given.
    void ReleaseVariableMap(GCDeferredList* deferred);
};

// An object of the kind's pool when there is one, else a new one; registered with the collector.
WZObjectBase* WZObjectBase_Alloc(uint32_t slotCount, uint32_t defaultKind, int32_t objectKind, bool dense);

// Makes the object a plain struct (class "Object", the plain hooks, the shared "[[Object]]" prototype).
void Struct_Init(RValue* value);
// An accessor object (kind 4, "Property"): dense slots owner, getter, setter as pointer values.
WZObjectBase* Property_Create(WZObjectBase* owner, void* getter, void* setter);
// Forgets the shared prototypes at shutdown (the collector frees them with everything else).
void Struct_ForgetSharedPrototypes();

// Set by the struct runtime once "@@Dispose@@" members may exist.
extern bool g_DisposeLookupsEnabled;
