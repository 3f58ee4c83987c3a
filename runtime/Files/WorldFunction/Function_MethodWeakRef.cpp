// weak_ref_create, weak_ref_alive and weak_ref_any_alive.

#include "Files/Base/WeakRef.h"
#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"
#include "Files/WorldFunction/Function_Method.h"

namespace {

// Yields null for a non-object, a null object pointer or an object of another kind, so the kind
// check always comes before the cast.
CWeakRef* AsWeakRef(const RValue& value)
{
    if (value.Kind() != VALUE_OBJECT || value.pObj == nullptr || value.pObj->objectKind != OBJECT_KIND_WEAKREF)
        return nullptr;
    return static_cast<CWeakRef*>(value.pObj);
}

}  // namespace

void F_WeakRef_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("incorrect number of arguments to weak_ref_create");
        return;
    }
    if (args[0].Kind() != VALUE_OBJECT || args[0].pObj == nullptr) {
        Error_Raise("invalid argument passed to weak_ref_create");
        return;
    }
    WZObjectBase* target = args[0].pObj;
    auto* weakRef = new CWeakRef();
    weakRef->SetTarget(target);
    // The link is made in both directions; the alive checks read only the target field, where null
    // means the target is gone.
    target->AddWeakRef(weakRef);
    // The raw fields are written directly below, so whatever the result already owned has to be
    // released first.
    result.FreeOwned();
    result.pObj = weakRef;
    result.flags = 0;
    result.kind = VALUE_OBJECT;
}

void F_WeakRef_Alive(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        Error_Raise("incorrect number of arguments to weak_ref_alive");
        return;
    }
    // For an argument that is not a weak reference the result is left as the caller set it, with
    // no error.
    if (const CWeakRef* weakRef = AsWeakRef(args[0]))
        result = weakRef->target != nullptr;
}

void F_WeakRef_AnyAlive(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc < 1 || argc > 3) {
        Error_Raise("incorrect number of arguments to weak_ref_any_alive");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY) {
        Error_Raise("first argument to weak_ref_any_alive is not an array");
        return;
    }
    const RefDynamicArrayOfRValue* array = args[0].pRefArray;
    // An empty array without item storage also ends here with an error, not with false.
    if (array == nullptr || array->items == nullptr) {
        Error_Raise("array passed to weak_ref_any_alive is invalid");
        return;
    }
    const int length = array->length;
    const int offset = argc > 1 ? WZGI32(args, 1) : 0;
    const int rangeLength = argc > 2 ? WZGI32(args, 2) : length;
    const int start = offset > 0 ? offset : 0;
    if (start >= length)
        return;
    // A negative offset uses up part of the range: offset -1 and length 2 over 2 elements give
    // start 0 and count 1. A range reaching the end is cut there: offset 1 and length 5 over 3
    // elements give 2. The comparison is made in 64 bits so that a large offset plus a large
    // length does not wrap.
    const int count = static_cast<int64_t>(offset) + rangeLength < length ? rangeLength + (offset < 0 ? offset : 0)
                                                                          : length - start;
    if (count <= 0)
        return;
    bool allWeak = true;
    bool anyAlive = false;
    // The scan goes on after a live reference is found, because one later element that is not a
    // weak reference withholds the answer.
    for (int i = start; i < start + count; ++i) {
        const CWeakRef* weakRef = AsWeakRef(array->items[i]);
        if (weakRef == nullptr)
            allWeak = false;
        else if (weakRef->target != nullptr)
            anyAlive = true;
    }
    if (allWeak)
        result = anyAlive;
}
