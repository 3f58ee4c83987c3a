/*
 * Runs the native getter or setter held in an accessor object's dense slots. Both call paths first
 * check their native, then settle the self through CallSelf, and give up with a reported error
 * when either is missing. Property_Read wraps the getter path for reads without an index and
 * places the answer in scratch memory.
 */
#include "Files/Value/PropertyAccessor.h"

#include <new>

#include "Files/Base/GC.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Value/Error.h"
#include "Files/Value/ScratchArena.h"

namespace {
constexpr int OWNER_SLOT = 0;
constexpr int GETTER_SLOT = 1;
constexpr int SETTER_SLOT = 2;

// The self of the call: the accessor's owner, else the caller's self; null (reported) when neither.
WZObjectBase* CallSelf(WZObjectBase* accessor, WZObjectBase* self)
{
    auto* owner = static_cast<WZObjectBase*>(accessor->denseSlots[OWNER_SLOT].ptr);
    if (owner != nullptr)
        return owner;
    // The error is raised here, yet null is still returned, so both callers test for it and leave
    // before the native runs.
    if (self == nullptr)
        Error_Raise("Dynamically bound property called with NULL self");
    return self;
}

RValue IndexArgument(int index)
{
    RValue argument;
    argument = static_cast<int64_t>(index);
    return argument;
}
}  // namespace

// The getter writes straight into *result; on either error exit *result keeps what it held before.
void Property_CallGetter(WZObjectBase* accessor, WZObjectBase* self, RValue* result, int index)
{
    auto getter = reinterpret_cast<ScriptRefNative>(accessor->denseSlots[GETTER_SLOT].ptr);
    if (getter == nullptr) {
        Error_Raise("Unable to get property");
        return;
    }
    WZObjectBase* callSelf = CallSelf(accessor, self);
    if (callSelf == nullptr)
        return;
    RValue argument = IndexArgument(index);
    auto* instance = reinterpret_cast<CInstance*>(callSelf);
    getter(*result, instance, instance, 1, &argument);
    // An array, object or accessor answer that is not null is reported to the collector with the
    // current top temp root as its holder; other kinds skip the barrier.
    const uint32_t kind = result->Kind();
    if ((kind == VALUE_ARRAY || kind == VALUE_OBJECT || kind == VALUE_ACCESSOR) && result->pObj != nullptr)
        GC_WriteBarrier(GC_TopTempRoot(), result->pObj);
}

void Property_CallSetter(WZObjectBase* accessor, WZObjectBase* self, const RValue* value, int index)
{
    auto setter = reinterpret_cast<ScriptRefNative>(accessor->denseSlots[SETTER_SLOT].ptr);
    if (setter == nullptr) {
        Error_Raise("Unable to set property");
        return;
    }
    WZObjectBase* callSelf = CallSelf(accessor, self);
    if (callSelf == nullptr)
        return;
    RValue arguments[2] = {*value, IndexArgument(index)};
    RValue scratch;
    auto* instance = reinterpret_cast<CInstance*>(callSelf);
    setter(scratch, instance, instance, 1, arguments);
}

RValue* Property_Read(WZObjectBase* self, RValue* accessorValue)
{
    // Constructed before the call because the getter takes its result by reference; after a
    // reported error the caller gets this default value.
    auto* result = new (ScratchArena_Alloc(sizeof(RValue))) RValue();
    Property_CallGetter(accessorValue->pObj, self, result, ARRAY_INDEX_NONE);
    return result;
}
