#pragma once
// Variable access on a target given by id (VariableTarget.h) or by a value (an object value is that
// object, anything else is a target id).
//
// Reads: out is set unset first; forWrite and grow pass through to the object access. A failed read
// reports, in this order of precedence, the recorded array-index error ("Variable Index [%d] out of
// range [%d] - %d.%d(%d,%d)"), a missing instance when the not-found flag is set ("Unable to find any
// instance for object index '%d' name '%s'"), else the reader's own text.
// Writes by id store into the variable slot directly (no built-in setters, no managed checks); the
// checked writes go through Variable_SetOnObject and report missing instances.

#include <cstdint>

#include "Files/Value/Value.h"

class CInstance;
class WZObjectBase;

// -3 reads the first live instance of the room (false without a room, without a message); -5 the
// global object; -4 gives undefined; an instance id that is missing or gone gives true with nothing
// read; an object index goes to Variable_GetOnObjectIndex. Failures: "Variable Get %d (%d, %d)".
bool Variable_GetOnId(int target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// No message: the not-found flag is cleared first and set, with false, when no instance is found.
bool Variable_GetOnIdQuiet(int target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// The first live instance of the object (Instance_FirstLiveOfObject); none gives true, nothing read.
bool Variable_GetOnObjectIndex(int objectIndex, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// As Variable_GetOnObjectIndex, but none sets the not-found flag and gives false.
bool Variable_GetOnObjectIndexQuiet(int objectIndex, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// The read of another target's variable from compiled code: variable `variableId` (element
// `arrayIndex`) of a target (instance id, object index, -3 all ...) into out. A failure reports, in
// this order: the array-index error of this read, an object index without a live instance, else
// "Variable Get %d (%d, %d)".
bool Variable_GetOnIdChecked(int target, int variableId, int arrayIndex, RValue* out);
// The same read once the caller has found what the target names: an instance usable by id (not
// gone), or the own variable in `slot` of the instance an object index reaches (as
// WZObjectBase::FindVariable gave it). A failure is reported for `target` as Variable_GetOnIdChecked
// reports it.
bool Variable_GetOnInstanceChecked(CInstance* instance, int variableId, int arrayIndex, RValue* out);
bool Variable_GetOnSlotChecked(
    int target, WZObjectBase* object, RValue* slot, int variableId, int arrayIndex, RValue* out);
// What the second read would copy out, where it lies (Variable_PeekOnSlot), with earlier failures
// forgotten as the read forgets them; null when the read must be made.
const RValue* Variable_PeekOnSlotChecked(RValue* slot, int arrayIndex);
// A number target's failure is reported by Variable_GetOnId; an object's as "Unable to get variable
// %s from object %p\n".
bool Variable_GetOnTarget(const RValue* target, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// Number-like targets go to Variable_GetOnIdChecked, object values are read; other kinds do nothing.
void Variable_GetOnTargetChecked(const RValue* target, int id, int arrayIndex, RValue* out);

// -3: every live instance of the room; an instance id: that instance unless it is gone; an object
// index: the live instances of its family list and of the object-change array. False only for
// other negative targets.
bool Variable_SetOnId(int target, int id, int arrayIndex, const RValue* value);
// As Variable_SetOnId but through Variable_SetOnObject, an object index also reaching the
// activation-change array; reports missing instances. The result of the last store.
bool Variable_SetOnIdChecked(int target, int id, int arrayIndex, const RValue* value);
void Variable_SetOnTarget(const RValue* target, int id, int arrayIndex, const RValue* value);
bool Variable_SetOnTargetChecked(const RValue* target, int id, int arrayIndex, const RValue* value);

// Raises the index message or the missing-instance message when one applies (and forgets what it
// read); false when neither does, for the caller's own text.
bool Variable_ReportKnownGetFailure(int target, int id, int arrayIndex);
// The full report of a failed read by id: a known failure, else "Variable Get %d (%d, %d)" with
// target -1 shown as the id of the interpreter's self when there is one.
void Variable_ReportGetFailure(int target, int id, int arrayIndex);
