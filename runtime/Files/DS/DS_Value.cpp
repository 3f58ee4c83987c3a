/*
 * Applies one shared epsilon to container comparisons, and hands slot values to results with the
 * nested marks masked off, by copy or by move.
 */
#include "Files/DS/DS_Value.h"

#include <cmath>

#include "Files/Base/MemoryManager.h"

double g_DSPrecision = 1e-08;

void DS_SetPrecision(double x) { g_DSPrecision = std::fabs(x); }

int DS_Compare(const RValue* first, const RValue* second, bool ordering)
{
    return RValue::Compare(first, second, g_DSPrecision, ordering);
}

void DS_CopyOut(RValue* result, const RValue* held)
{
    *result = *held;
    result->kind &= DS_RESULT_KIND_MASK;
}

void DS_MoveOut(RValue* result, RValue* slot)
{
    result->FreeOwned();
    result->v64 = slot->v64;
    result->flags = slot->flags;
    result->kind = slot->kind & DS_RESULT_KIND_MASK;
    // The result now holds the slot's reference, so the slot is reset without FreeOwned; a later
    // release of it then finds nothing to give up.
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = VALUE_REAL;
}

void DS_ReleaseSlot(RValue* slot)
{
    slot->FreeOwned();
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = VALUE_UNDEFINED;
}

RValue* DS_ResizeSlots(RValue* slots, int64_t count)
{
    void* block = slots;
    MemoryManager_ReallocPtr(&block, static_cast<size_t>(count) * sizeof(RValue), __FILE__, __LINE__);
    return static_cast<RValue*>(block);
}
