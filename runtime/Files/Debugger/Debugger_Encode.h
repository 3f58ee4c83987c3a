#pragma once
// The byte encodings of the debugger link: values, self/other, variable lists, instances and pages
// of containers. Every count of a list is written as a placeholder and filled in after its entries.

#include <cstdint>

struct RValue;
class CInstance;
class WZObjectBase;
class DebugReply;

// Instance variables with an id below it are sent by id; the game description sets it (user variable
// names + 100000), 0 before.
extern int32_t g_DebugKnownIdBound;

constexpr int32_t DEBUG_PAGE_SIZE = 50;

void Debug_WriteValue(DebugReply& out, const RValue& value);
// u32 the instance id, or 0xFFFFFFFF and a value block of the object (unset when null).
void Debug_WriteSelfOther(DebugReply& out, WZObjectBase* object);
// Locals and struct members by id; only the count 0 when disabled or there are none.
void Debug_WriteVariables(DebugReply& out, WZObjectBase* object, bool enabled);
void Debug_WriteInstanceVariables(DebugReply& out, CInstance* instance);
void Debug_WriteGlobals(DebugReply& out, bool enabled);
// A struct and its prototypes' members by name.
void Debug_WriteNamedVariables(DebugReply& out, WZObjectBase* object);
void Debug_WriteInstance(DebugReply& out, CInstance* instance);
// u32 length, u32 count of a page from start (below 0: the whole container when it is small);
// first receives the first element's position.
int32_t Debug_WritePageCount(DebugReply& out, int32_t length, int32_t start, int32_t* first);
