// Element reads and writes of script arrays: copy-on-write, growth, bounds, immutability and the
// accessor elements, which are read and written through their getter and setter (PropertyAccessor.h).

#include <climits>

#include "Files/Base/GC.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"
#include "Files/Value/PropertyAccessor.h"

namespace {

// An accessor is an ordinary object value told apart only by its object's kind. The value kind and
// the null pointer are tested first, because objectKind can be read only through a real object
// pointer.
bool IsAccessor(const RValue* value)
{
    return value->Kind() == VALUE_OBJECT && value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_PROPERTY;
}

// The parent of a new array is the enclosing object, the top temporary root; stores that may have
// none fall back to the global object.
enum class BarrierParent { TopRoot, TopRootOrGlobal };

// The result can be null for TopRoot when no temporary root is pushed; only TopRootOrGlobal goes
// on to ask for the global object.
WZObjectBase* ParentFor(BarrierParent which)
{
    WZObjectBase* parent = GC_TopTempRoot();
    if (parent == nullptr && which == BarrierParent::TopRootOrGlobal)
        parent = GC_GetGlobalObject();
    return parent;
}

// Releases the holder's old value, then hands it the count of 1 that Array_Create starts with, so
// no increment follows. With owner 0 the array stays unclaimed until Array_SetDefaultOwner meets
// it.
void MakeNewArray(RValue* holder, ArrayOwnerToken owner, WZObjectBase* parent)
{
    holder->FreeOwned();
    RefDynamicArrayOfRValue* array = Array_Create();
    array->owner = owner;
    holder->pRefArray = array;
    holder->flags = 0;
    holder->kind = VALUE_ARRAY;
    GC_WriteBarrier(parent, array);
}

// The plain pointer swap keeps the counts right because the clone takes the holder's share off the
// source: a source held twice ends at 1, and the copy starts at 1.
void GiveWriterItsCopy(RValue* holder, BarrierParent which)
{
    holder->pRefArray = Array_CloneForOwner(holder->pRefArray, g_CurrentArrayOwner, 0, ARRAY_CLONE_WHOLE);
    GC_WriteBarrier(ParentFor(which), holder->pRefArray);
}

// The copy-on-write rule of stores: a shared array of another owner is replaced by the writer's copy.
inline void CopyIfForeignAndShared(RValue* holder, BarrierParent which)
{
    const RefDynamicArrayOfRValue* array = holder->pRefArray;
    if (g_ArrayCopyOnWrite && array->owner != g_CurrentArrayOwner && array->referenceCount != 1)
        GiveWriterItsCopy(holder, which);
}

// Grows the array so that it has element index; the largest index has no length to grow to.
bool GrowToInclude(RefDynamicArrayOfRValue* array, int index)
{
    // A negative index also passes here, being below any length, so callers have to test for it
    // themselves.
    if (index < array->length)
        return true;
    return index != INT32_MAX && Array_Grow(array, index + 1);
}

bool RejectImmutable(const RefDynamicArrayOfRValue* array)
{
    if ((array->flags & ARRAY_FLAG_IMMUTABLE) == 0)
        return false;
    Error_Raise("Unable to write to immutable array");
    return true;
}

// Also serves stores into a whole variable slot, in which case a setter receives ARRAY_INDEX_NONE
// as its index.
void StoreIntoElement(RValue* element, const RValue* value, WZObjectBase* self, int index)
{
    if (IsAccessor(element)) {
        Property_CallSetter(element->pObj, self, value, index);
        return;
    }
    if (element != value)
        *element = *value;
}

// Shared tail of the indexed stores, once the holder's array is the one to write.
void StoreAtIndex(RefDynamicArrayOfRValue* array, const RValue* value, WZObjectBase* self, int index)
{
    // Immutability comes before the index checks, so a refused array neither grows nor records an
    // index error.
    if (RejectImmutable(array))
        return;
    if (index < 0) {
        ArrayIndexError_Record(index, array->length);
        return;
    }
    if (index >= array->length) {
        // A value taken from this array's own elements moves with the block.
        const RValue* oldItems = array->items;
        // Has to be worked out before growing, while oldItems and the old length still describe
        // the block that value may point into.
        bool inside = oldItems != nullptr && value >= oldItems && value < oldItems + array->length;
        if (!GrowToInclude(array, index))
            return;
        // Element 0 stored at index 1000 keeps offset 0, now counted from the new block.
        if (inside)
            value = array->items + (value - oldItems);
    }
    RValue* element = &array->items[index];
    if (!element->OwnsReference() && !value->OwnsReference()) {
        // Nothing counted or collected on either side: no accessor to call, no barrier to pass.
        element->v64 = value->v64;
        element->flags = value->flags;
        element->kind = value->kind;
        return;
    }
    // While the store runs, the array is the top temporary root, which is where ParentFor looks
    // for the enclosing object. The pop below has to match this push.
    GC_PushTempRoot(array);
    StoreIntoElement(element, value, self, index);
    GC_PopTempRoots(1);
}

// An array value with a null record does not count, so callers may use pRefArray once this is
// true.
bool HoldsArray(const RValue* value) { return value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr; }

}  // namespace

// ---- Writing ----

RValue* RValue::ArrayElementForWrite(RValue* holder, int index)
{
    // The holder is converted or copied before the index is looked at: a number written at index
    // -1 still becomes an empty array, though the answer is null.
    if (!HoldsArray(holder))
        MakeNewArray(holder, g_CurrentArrayOwner, ParentFor(BarrierParent::TopRootOrGlobal));
    else
        CopyIfForeignAndShared(holder, BarrierParent::TopRootOrGlobal);

    // Fetched only now, since either branch above may have put a different array into the holder.
    RefDynamicArrayOfRValue* array = holder->pRefArray;
    // A negative index has to stop here, as GrowToInclude would let it through to the address
    // below. It answers null without recording an index error.
    if (RejectImmutable(array) || index < 0)
        return nullptr;
    if (!GrowToInclude(array, index))
        return nullptr;
    return &array->items[index];
}

// Leaves one temporary root pushed even when the answer is null, so the caller pops exactly one
// root on every path.
RValue* RValue::ArrayWrite(RValue* holder, int index)
{
    RValue* element = ArrayElementForWrite(holder, index);
    GC_PushTempRoot(holder->pRefArray);
    return element;
}

void Array_SetValue(RValue* holder, const RValue* value, WZObjectBase* self, int index)
{
    bool indexed = index != ARRAY_INDEX_NONE;
    bool isArray = holder->Kind() == VALUE_ARRAY;
    // An accessor holder takes this route with an index too: the setter gets the index and the
    // holder is not turned into an array.
    if ((!isArray && !indexed) || IsAccessor(holder)) {
        StoreIntoElement(holder, value, self, index);
        return;
    }
    if (isArray && !indexed) {
        // Assigning a whole array only shares it. An unclaimed one is claimed for the current
        // owner first; a copy waits for a later element store.
        if (HoldsArray(value))
            Array_SetDefaultOwner(value->pRefArray);
        *holder = *value;
        return;
    }
    // An array value without a record gets one as any other non-array holder does.
    if (!HoldsArray(holder))
        MakeNewArray(holder, 0, ParentFor(BarrierParent::TopRoot));
    // The copy check precedes the claim below. An ownerless array held twice differs from a
    // nonzero current owner and is copied; claimed first, it would pass as the writer's own and
    // change under its other holder.
    CopyIfForeignAndShared(holder, BarrierParent::TopRoot);
    Array_SetDefaultOwner(holder->pRefArray);
    StoreAtIndex(holder->pRefArray, value, self, index);
}

void Array_SetElement(RValue* arrayValue, const RValue* value, int index)
{
    // Unlike Array_SetValue, this never creates an array: the store is dropped and recorded
    // against length 0.
    if (!HoldsArray(arrayValue)) {
        ArrayIndexError_Record(index, 0);
        return;
    }
    StoreAtIndex(arrayValue->pRefArray, value, nullptr, index);
}

// ---- Reading ----

RValue* RValue::ArrayRead(RValue* value, int index)
{
    // After the report the value itself is the answer, so indexing a number yields that number
    // rather than null.
    if (value->Kind() != VALUE_ARRAY) {
        Error_Raise("trying to index variable that is not an array");
        return value;
    }
    RefDynamicArrayOfRValue* array = value->pRefArray;
    int length = array != nullptr ? array->length : 0;
    if (array != nullptr)
        Array_SetDefaultOwner(array);
    // A null record counts as length 0, so it always fails here and is not dereferenced below.
    if (index < 0 || index >= length) {
        Error_Raise("index out of bounds request %d maximum size is %d", index, length);
        return nullptr;
    }
    return &array->items[index];
}

RValue* RValue::ArrayElementAt(RValue* value, int index)
{
    if (value->Kind() == VALUE_UNSET) {
        Error_Raise("ARRAY argument is unset");
        return nullptr;
    }
    // A wrong kind or a bad index gives null without a report; only an unset value is reported.
    if (!HoldsArray(value) || index < 0 || index >= value->pRefArray->length)
        return nullptr;
    return &value->pRefArray->items[index];
}

bool Array_GetValue(RValue* result, RValue* holder, WZObjectBase* self, int index, bool forWrite, bool grow)
{
    bool indexed = index != ARRAY_INDEX_NONE;
    // An indexed write replaces any holder that is not an array, accessors included. An indexed
    // read of a plain value reports the error, then falls through to the end and answers the whole
    // value with true.
    if (indexed && holder->Kind() != VALUE_ARRAY) {
        if (forWrite)
            MakeNewArray(holder, 0, ParentFor(BarrierParent::TopRoot));
        else if (!IsAccessor(holder))
            Error_Raise("trying to index a variable which is not an array");
    }

    if (holder->Kind() == VALUE_ARRAY) {
        RefDynamicArrayOfRValue* array = holder->pRefArray;
        if (array != nullptr)
            Array_SetDefaultOwner(array);
        if (!indexed) {
            *result = *holder;
            return true;
        }
        if (array != nullptr && forWrite && grow) {
            // The result can be ignored: a refused growth or a negative index is caught by the
            // bounds check below.
            GrowToInclude(array, index);
            // Stricter than CopyIfForeignAndShared: the count is not consulted, so a foreign array
            // held once is copied as well.
            if (g_ArrayCopyOnWrite && array->owner != g_CurrentArrayOwner) {
                array = Array_CloneForOwner(array, g_CurrentArrayOwner, 0, ARRAY_CLONE_WHOLE);
                holder->pRefArray = array;
                GC_WriteBarrier(ParentFor(BarrierParent::TopRoot), array);
            }
        }
        if (array == nullptr || index < 0 || index >= array->length) {
            ArrayIndexError_Record(index, array != nullptr ? array->length : 0);
            *result = 0.0;
            return false;
        }
        RValue* element = &array->items[index];
        if (!forWrite) {
            if (IsAccessor(element))
                Property_CallGetter(element->pObj, self, result, index);
            else
                *result = *element;
            return true;
        }
        // Prepares the element for a further index. An element that is already an array is kept;
        // anything else becomes an empty, ownerless array whose parent is the enclosing array.
        if (element->Kind() != VALUE_ARRAY)
            MakeNewArray(element, 0, array);
        // The fields are set by hand, so the old content has to be released first. The result then
        // points into the block and is good only until that block moves or is freed.
        result->FreeOwned();
        result->ptr = element;
        result->flags = 0;
        result->kind = VALUE_PTR;
        return true;
    }

    if (IsAccessor(holder)) {
        Property_CallGetter(holder->pObj, self, result, index);
        return true;
    }
    *result = *holder;
    return true;
}
