// The nine-slice object, its six script properties, the sprite's proxy for the collector and the
// attaching of an object to a sprite.

#include "Files/Sprite/Sprite_NineSlice.h"

#include "Files/Base/GC.h"
#include "Files/Debug/Console.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

constexpr const char* NOT_AN_ARRAY = "trying to index a property which is not an array";
constexpr const char* INDEX_OUTSIDE = "trying to access index %d from an array with %d elements";

WZObjectBase* s_prototype = nullptr;

// This is an unchecked cast, so the property functions below must only be reached through an
// object of this class.
CNineSliceData* Self(CInstance* self) { return reinterpret_cast<CNineSliceData*>(self); }

// The element index written in the script, or ARRAY_INDEX_NONE for plain access.
int IndexOf(const RValue& argument) { return static_cast<int>(argument.ToInt64()); }

// A scalar property refuses an index.
bool Indexed(int index)
{
    // After raising the error this still returns true, so a caller neither reads nor writes the
    // field even if Error_Raise comes back.
    if (index == ARRAY_INDEX_NONE)
        return false;
    Error_Raise("%s", NOT_AN_ARRAY);
    return true;
}

bool OutsideModes(int index)
{
    // Widening with the sign and then going unsigned lets one comparison reject both ends: -2
    // becomes 18446744073709551614, which is not below 5, and neither is 5 itself.
    if (static_cast<uint64_t>(static_cast<int64_t>(index)) < NINE_SLICE_MODES)
        return false;
    Error_Raise(INDEX_OUTSIDE, index, NINE_SLICE_MODES);
    return true;
}

// The member pointer is a template argument, so each border gets a plain function of its own whose
// address can go in the property table. Getters find the index in args[0]; setters find the value
// in args[0] and the index in args[1].
template <int32_t CNineSliceData::*Border>
void GetBorder(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Indexed(IndexOf(args[0])))
        result = static_cast<double>(Self(self)->*Border);
}

template <int32_t CNineSliceData::*Border>
void SetBorder(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Indexed(IndexOf(args[1])))
        return;
    CNineSliceData* object = Self(self);
    object->*Border = args[0].ToInt32();
    // Draw compares only size, frame and sprite index with the cache, so without this flag a
    // changed border would keep showing the old triangles.
    object->geometry.stale = true;
}

void GetEnabled(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Indexed(IndexOf(args[0])))
        result = Self(self)->enabled ? 1.0 : 0.0;
}

// Only drawing reads the flag: the cache stays valid.
void SetEnabled(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Indexed(IndexOf(args[1])))
        Self(self)->enabled = args[0].ToBool();
}

void GetTileMode(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CNineSliceData* object = Self(self);
    const int index = IndexOf(args[0]);
    if (index != ARRAY_INDEX_NONE) {
        if (!OutsideModes(index))
            result = static_cast<double>(object->tileMode[index]);
        return;
    }
    // Plain access builds a new array on each read. Changing an element of that array in a script
    // leaves tileMode alone until the array is assigned back to the property.
    RValue modes;
    modes.pRefArray = Array_Create();
    modes.flags = 0;
    modes.kind = VALUE_ARRAY;
    for (int i = NINE_SLICE_MODES - 1; i >= 0; --i) {
        const RValue mode = static_cast<double>(object->tileMode[i]);
        Array_SetElement(&modes, &mode, i);
    }
    result = modes;
}

void SetTileModes(CNineSliceData* object, const RValue& value)
{
    // A value that is not an array is ignored without an error, and the modes stay as they were.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr)
        return;
    const RefDynamicArrayOfRValue* array = value.pRefArray;
    if (array->length > 0 && array->items == nullptr) {
        Error_Raise("Invalid array passed to tilemode property");
        return;
    }
    // Only a short array is refused. With seven elements the first five are used and the rest are
    // ignored.
    if (array->length < NINE_SLICE_MODES) {
        Error_Raise("Array passed to tilemode property is too small - should have %d elements", NINE_SLICE_MODES);
        return;
    }
    // The modes are gathered in a local array and stored only after every element has been
    // converted and checked. For example {1, 9, 0, 4, 2} prints one message for the 9 and is
    // stored as {1, 0, 0, 4, 2}.
    int32_t modes[NINE_SLICE_MODES];
    for (int i = 0; i < NINE_SLICE_MODES; ++i) {
        modes[i] = array->items[i].ToInt32();
        if (modes[i] < NINE_SLICE_STRETCH || modes[i] > NINE_SLICE_HIDE) {
            DebugConsole->Output(
                "Invalid mode (%d) passed to tilemode property in nineslice, defaulting to stretch mode\n", modes[i]);
            modes[i] = NINE_SLICE_STRETCH;
        }
    }
    for (int i = 0; i < NINE_SLICE_MODES; ++i)
        object->tileMode[i] = modes[i];
    object->geometry.stale = true;
}

// An indexed write keeps what it is given: only the whole-array form checks the modes.
void SetTileMode(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CNineSliceData* object = Self(self);
    const int index = IndexOf(args[1]);
    if (index == ARRAY_INDEX_NONE) {
        SetTileModes(object, args[0]);
        return;
    }
    if (OutsideModes(index))
        return;
    // A mode outside 0 to 4 kept here still draws: BuildGeometry matches it to none of stretch,
    // mirror, one tile or hide, so the cell is laid out like repeat.
    object->tileMode[index] = args[0].ToInt32();
    object->geometry.stale = true;
}

constexpr int PROPERTY_COUNT = 6;

const NativePropertyRow* Properties()
{
    // Rows pair a name with its getter and then its setter. PROPERTY_COUNT has to grow with the
    // table: an extra row does not compile, while a missing one leaves a row of null pointers that
    // is still handed to SetupNativeClass.
    static const NativePropertyRow rows[PROPERTY_COUNT] = {
        {"left", reinterpret_cast<void*>(&GetBorder<&CNineSliceData::left>),
            reinterpret_cast<void*>(&SetBorder<&CNineSliceData::left>)},
        {"top", reinterpret_cast<void*>(&GetBorder<&CNineSliceData::top>),
            reinterpret_cast<void*>(&SetBorder<&CNineSliceData::top>)},
        {"right", reinterpret_cast<void*>(&GetBorder<&CNineSliceData::right>),
            reinterpret_cast<void*>(&SetBorder<&CNineSliceData::right>)},
        {"bottom", reinterpret_cast<void*>(&GetBorder<&CNineSliceData::bottom>),
            reinterpret_cast<void*>(&SetBorder<&CNineSliceData::bottom>)},
        {"enabled", reinterpret_cast<void*>(&GetEnabled), reinterpret_cast<void*>(&SetEnabled)},
        {"tilemode", reinterpret_cast<void*>(&GetTileMode), reinterpret_cast<void*>(&SetTileMode)},
    };
    return rows;
}

}  // namespace

// ---- Geometry cache ----

void NineSliceGeometry::AddVertex(float x, float y, float u, float v)
{
    // Both vectors grow by two floats per vertex, so vertex i sits at 2i and 2i + 1 in each. Count
    // looks at positions alone and relies on this.
    positions.push_back(x);
    positions.push_back(y);
    coordinates.push_back(u);
    coordinates.push_back(v);
}

// ---- The object ----

CNineSliceData::CNineSliceData() : WZObjectBase(0, VALUE_UNSET)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_NINE_SLICE;
    // The address of the file's one prototype pointer is passed, so all nine-slice objects share
    // it.
    SetupNativeClass(&s_prototype, "NineSlice", "NineSlicePrototype", Properties(), PROPERTY_COUNT);
}

void CNineSliceData::Free(uint32_t flags)
{
    // The base class does its part while the object still exists; nothing may touch a member after
    // the delete.
    WZObjectBase::Free(flags);
    delete this;
}

void CNineSliceData::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

CNineSliceData* CNineSliceData::Copy() const
{
    // The constructor registers the copy with the collector. The geometry is deliberately not
    // copied, so it keeps its default stale flag and the first tiled draw builds it. The copy is
    // attached to no sprite.
    auto* copy = new CNineSliceData();
    copy->left = left;
    copy->top = top;
    copy->right = right;
    copy->bottom = bottom;
    copy->enabled = enabled;
    for (int i = 0; i < NINE_SLICE_MODES; ++i)
        copy->tileMode[i] = tileMode[i];
    return copy;
}

// ---- The proxy ----

Sprite_GCProxy::Sprite_GCProxy(CSprite* owner) : WZObjectBase(0, VALUE_UNSET), sprite(owner)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_CONTAINER;
    // Being a root keeps the proxy alive without any script reference to it, until SetNineSlice
    // removes the root.
    GC_AddRoot(this);
}

bool Sprite_GCProxy::Mark(uint32_t* markBits, uint32_t bitCount)
{
    // When the base class returns false the attached object is not visited in this call.
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    if (sprite != nullptr && sprite->nineSlice != nullptr)
        GC_MarkObject(sprite->nineSlice, false);
    return true;
}

void Sprite_GCProxy::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void Sprite_GCProxy::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

// ---- Attaching ----

void CSprite::SetNineSlice(CNineSliceData* object)
{
    // With the collector off the sprite owns its settings, so the replaced object is deleted here.
    // Attaching the same object again must not delete it, or nineSlice would be left dangling.
    if (!g_GCEnabled && nineSlice != nullptr && nineSlice != object)
        delete nineSlice;
    nineSlice = object;
    if (!g_GCEnabled)
        return;
    if (object != nullptr) {
        // One proxy serves the sprite across replacements, since Mark reads sprite->nineSlice
        // afresh each time. The write barrier tells the collector about the new reference from the
        // proxy.
        if (gcProxy == nullptr)
            gcProxy = new Sprite_GCProxy(this);
        GC_WriteBarrier(gcProxy, object);
        return;
    }
    if (gcProxy != nullptr) {
        // The pointer is cleared before the proxy is let go, because the proxy may outlive the
        // sprite and its Mark would otherwise follow it. A later attach makes a new proxy.
        gcProxy->sprite = nullptr;
        GC_RemoveRoot(gcProxy);
        gcProxy = nullptr;
    }
}
