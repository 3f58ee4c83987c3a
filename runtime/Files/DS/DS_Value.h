#pragma once
// Rules every container shares for the values it holds.
//
// Nested marks: a number held in a list or map whose kind word has bit 31 set is the id of a map the
// container owns, bit 30 the id of a list; the kind proper stays in the low 24 bits. Results copied
// out of a container drop the top 8 bits so they never carry a mark.

#include <cstdint>

#include "Files/Value/String.h"
#include "Files/Value/Value.h"

constexpr uint32_t DS_MARK_MAP = 0x80000000u;
constexpr uint32_t DS_MARK_LIST = 0x40000000u;
constexpr uint32_t DS_MARKS = DS_MARK_MAP | DS_MARK_LIST;
constexpr uint32_t DS_RESULT_KIND_MASK = 0x00FFFFFFu;

// The epsilon of every container comparison (1e-08 at start, not the interpreter's own).
extern double g_DSPrecision;
// ds_set_precision: the absolute value of x.
void DS_SetPrecision(double x);

// Value comparison with the container precision: 0 equal, negative before, positive after (or
// unequal without an order). With ordering the comparison reports values that cannot be ordered.
int DS_Compare(const RValue* first, const RValue* second, bool ordering);
inline bool DS_Equal(const RValue* first, const RValue* second) { return DS_Compare(first, second, false) == 0; }

// A copy of a held value into a result, without nested marks.
void DS_CopyOut(RValue* result, const RValue* held);

// Moves a held value into a result without a new reference and leaves the slot a plain real 0.
void DS_MoveOut(RValue* result, RValue* slot);

// Releases a slot and leaves it undefined.
void DS_ReleaseSlot(RValue* slot);

// Asks for a string value's record, or for its text once the record has come, ahead of their use:
// walks over many held strings would otherwise wait on each scattered record and text in turn.
inline void DS_FetchRecord(const RValue& value)
{
    if (value.Kind() == VALUE_STRING)
        __builtin_prefetch(value.pRefString);
}
inline void DS_FetchText(const RValue& value)
{
    if (value.Kind() == VALUE_STRING && value.pRefString != nullptr)
        __builtin_prefetch(value.pRefString->text);
}

// Growth of slot arrays through the memory manager (new slots read as real 0.0).
RValue* DS_ResizeSlots(RValue* slots, int64_t count);
