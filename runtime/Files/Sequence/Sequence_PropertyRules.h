#pragma once
// The rules every script property of the sequence family shares: a getter is called with the index
// of the access in args[0], a setter with the value in args[0] and the index in args[1]
// (ARRAY_INDEX_NONE for a plain access). A scalar property refuses an index with a runtime error; a
// list property answers an index with one element, range-checked. Reals are read back as reals, ints
// as reals unless the row says int32, booleans as 1 and 0, objects as references and a missing object
// as -1. Plain field rows are made from the templates below.

#include <cstdint>
#include <optional>
#include <vector>

#include "Files/Base/Object.h"
#include "Files/Value/Value.h"

class CInstance;

using SequenceAccessor = void (*)(RValue& result, CInstance* self, CInstance* other, int count, RValue* args);

// A property row from a getter and a setter (null: read-only).
inline NativePropertyRow Sequence_Row(const char* name, SequenceAccessor getter, SequenceAccessor setter)
{
    return {name, reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter)};
}

template <typename T>
T* Sequence_Self(CInstance* self)
{
    return reinterpret_cast<T*>(self);
}

inline int Sequence_IndexOf(const RValue& argument) { return static_cast<int>(argument.ToInt64()); }

// A scalar property accessed with an index: the runtime error, and true.
bool Sequence_RefuseIndex(const RValue& indexArgument);
// False (with the runtime error) when index lies outside 0 .. length - 1.
bool Sequence_IndexInside(int index, int length);
// value becomes a new array of references to the objects (a null object as -1).
void Array_FromObjects(RValue* value, WZObjectBase* const* objects, int count);
// A list getter: the whole list as an array, or one element by index.
void Sequence_GetList(RValue& result, const RValue& indexArgument, const std::vector<WZObjectBase*>& objects);
// An object reference, or the real -1 for none.
void Sequence_SetObjectOrNone(RValue& result, WZObjectBase* object);
// The object a value refers to when it is an object of that kind; null otherwise.
WZObjectBase* Sequence_ObjectOfKind(const RValue& value, int32_t kind);

// The elements of an assigned list of objects of one kind. None when nothing is to change: the value
// is not an array (silently), or the array is refused with invalidArray (an array that claims
// entries but holds none) or entryFormat (with the first wrong entry's index). A null invalidArray
// makes an empty array silent too. Null references stay null entries.
std::optional<std::vector<WZObjectBase*>> Sequence_ObjectList(
    const RValue& value, int32_t kind, const char* invalidArray, const char* entryFormat);

// ---- Plain field rows ----

template <typename T, float T::*Field>
void Sequence_GetFloat(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = static_cast<double>(Sequence_Self<T>(self)->*Field);
}

template <typename T, float T::*Field>
void Sequence_SetFloat(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        Sequence_Self<T>(self)->*Field = static_cast<float>(args[0].ToReal());
}

template <typename T, int32_t T::*Field>
void Sequence_GetInt(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = static_cast<double>(Sequence_Self<T>(self)->*Field);
}

template <typename T, int32_t T::*Field>
void Sequence_SetInt(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        Sequence_Self<T>(self)->*Field = args[0].ToInt32();
}

template <typename T, bool T::*Field>
void Sequence_GetBool(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = Sequence_Self<T>(self)->*Field ? 1.0 : 0.0;
}

template <typename T, bool T::*Field>
void Sequence_SetBool(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        Sequence_Self<T>(self)->*Field = args[0].ToBool();
}

// The value as an int32 value (kind 7).
void Sequence_SetInt32Result(RValue& result, int32_t value);
// result becomes a new array of the reals.
void Sequence_RealArray(RValue& result, const std::vector<double>& reals);
