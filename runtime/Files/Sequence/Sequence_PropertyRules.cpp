/*
 * Shared helpers with which the sequence family's getters and setters turn script values into
 * native ones and back. The index checks raise the runtime error themselves, so a caller only has
 * to stop when told to. Sequence_GetList answers with an array built by Array_FromObjects or with
 * one element, while Sequence_ObjectList accepts or refuses an assigned list as a whole.
 */
#include "Files/Sequence/Sequence_PropertyRules.h"

#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

bool Sequence_RefuseIndex(const RValue& indexArgument)
{
    if (Sequence_IndexOf(indexArgument) == ARRAY_INDEX_NONE)
        return false;
    Error_Raise("trying to index a property which is not an array");
    return true;
}

bool Sequence_IndexInside(int index, int length)
{
    if (index >= 0 && index < length)
        return true;
    Error_Raise("trying to access index %d from an array with %d elements", index, length);
    return false;
}

void Sequence_SetObjectOrNone(RValue& result, WZObjectBase* object)
{
    if (object == nullptr) {
        result = -1.0;
        return;
    }
    result.Free();
    RValue::SetObject(&result, object);
}

void Array_FromObjects(RValue* value, WZObjectBase* const* objects, int count)
{
    RValue array;
    array.pRefArray = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    // Filled from the highest index down, so later writes fall inside the range the first one
    // reached.
    for (int i = count - 1; i >= 0; --i) {
        RValue element;
        Sequence_SetObjectOrNone(element, objects[i]);
        Array_SetElement(&array, &element, i);
    }
    *value = array;
}

void Sequence_GetList(RValue& result, const RValue& indexArgument, const std::vector<WZObjectBase*>& objects)
{
    const int index = Sequence_IndexOf(indexArgument);
    if (index == ARRAY_INDEX_NONE) {
        Array_FromObjects(&result, objects.data(), static_cast<int>(objects.size()));
        return;
    }
    // With three objects, index 2 answers the third; index 3 raises the error and leaves result as
    // the caller passed it.
    if (Sequence_IndexInside(index, static_cast<int>(objects.size())))
        Sequence_SetObjectOrNone(result, objects[static_cast<size_t>(index)]);
}

WZObjectBase* Sequence_ObjectOfKind(const RValue& value, int32_t kind)
{
    if (value.Kind() != VALUE_OBJECT || value.pObj == nullptr || value.pObj->objectKind != kind)
        return nullptr;
    return value.pObj;
}

std::optional<std::vector<WZObjectBase*>> Sequence_ObjectList(
    const RValue& value, int32_t kind, const char* invalidArray, const char* entryFormat)
{
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr)
        return std::nullopt;
    const RefDynamicArrayOfRValue* array = value.pRefArray;
    // Length 0 passes this test and yields an empty list, which differs from nullopt: the caller
    // clears its list instead of leaving it alone.
    if (array->length > 0 && array->items == nullptr) {
        if (invalidArray != nullptr)
            Error_Raise("%s", invalidArray);
        return std::nullopt;
    }
    std::vector<WZObjectBase*> objects;
    for (int i = 0; i < array->length; ++i) {
        const RValue& element = array->items[i];
        // Tested before Sequence_ObjectOfKind, whose null would not tell an empty reference from
        // an entry of the wrong kind.
        if (element.Kind() == VALUE_OBJECT && element.pObj == nullptr) {
            objects.push_back(nullptr);
            continue;
        }
        WZObjectBase* object = Sequence_ObjectOfKind(element, kind);
        if (object == nullptr) {
            Error_Raise(entryFormat, i);
            return std::nullopt;
        }
        objects.push_back(object);
    }
    return objects;
}

void Sequence_SetInt32Result(RValue& result, int32_t value)
{
    result.Free();
    // Cleared at full width first, so no bits of the old value remain beside the 32-bit one.
    result.v64 = 0;
    result.v32 = value;
    result.flags = 0;
    result.kind = VALUE_INT32;
}

void Sequence_RealArray(RValue& result, const std::vector<double>& reals)
{
    RValue array;
    array.pRefArray = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    // The size becomes a signed int before 1 is subtracted: an empty list starts at -1 and the
    // loop is skipped.
    for (int i = static_cast<int>(reals.size()) - 1; i >= 0; --i) {
        const RValue element = reals[static_cast<size_t>(i)];
        Array_SetElement(&array, &element, i);
    }
    result = array;
}
