#pragma once
// Variable access by id on one object: the built-in property of an instance, the own variable, then
// the prototype chain; reads for write create the own variable as an empty array. The global object
// holds one variable per global slot; a flag table marks the user variable ids that are globals.

#include <cstdint>

#include "Files/Value/Value.h"

class WZObjectBase;
class IBuffer;

// The object whose variable is being read, for the duration of each element access; null when none.
extern WZObjectBase* g_VariableScope;

// What the interpreter is running: its frame's self and the statics object of its code. Compiled code
// leaves both null; the interpreter sets them for the frame it runs.
struct VariableInterpreterContext {
    WZObjectBase* self = nullptr;
    WZObjectBase* statics = nullptr;
};
extern VariableInterpreterContext g_VariableInterpreter;

// The managed-object checks of the rollback session: writes to instances of managed objects are
// refused while the read-only depth (g_RunFrames.managedLockCount) is above 0, and managed objects
// may not hold references to unmanaged instances. The reason text ends the read-only message.
struct ManagedObjectChecks {
    bool enabled = false;
    const char* reason = "No error";
};
extern ManagedObjectChecks g_ManagedObjectChecks;

// Out is set unset first; forWrite asks for a writable element (creating a missing variable as an
// empty array), grow lets the array grow. Both pass through to Array_GetValue. An object without a
// prototype falls back to the statics of the code the interpreter runs.
bool Variable_GetOnObject(WZObjectBase* object, int id, int arrayIndex, RValue* out, bool forWrite, bool grow);
// The managed-object checks first (a refused write reports and answers true); built-in properties
// of instances through their setter ("unable to set built in variable %s\n" without one); an
// inherited accessor object stores through its setter; else the own variable.
bool Variable_SetOnObject(WZObjectBase* object, int id, int arrayIndex, const RValue* value);
// The object's own variable without creating it: its dense slot when the object has dense slots,
// else its map's; null when the object holds no such variable.
RValue* Variable_FindOwn(WZObjectBase* object, int id);
// The same read and write of an own variable whose value slot the caller holds (as
// WZObjectBase::FindVariable gave it, so no built-in property), without looking the variable up.
bool Variable_GetOnSlot(WZObjectBase* object, RValue* slot, int arrayIndex, RValue* out);
void Variable_SetOnSlot(WZObjectBase* object, RValue* slot, int id, int arrayIndex, const RValue* value);
// What the read of a slot copies out (the whole value, or element `arrayIndex` of the array it
// holds), where it lies, for a caller that would only copy it: found when the read is nothing but
// that copy (neither the value nor the element an accessor; the element inside the array), the array
// then given its default owner as the read gives it. Null when the read must take its own way, with
// its getters and failures.
const RValue* Variable_PeekOnSlot(RValue* slot, int arrayIndex);

bool Variable_Global_Get(int slot, int arrayIndex, RValue* out, bool forWrite, bool grow);
void Variable_Global_Set(int slot, int arrayIndex, const RValue* value);

// ---- Global flags of user variable ids ----
// Start-up step "Variable_Global_Init()": 10000 flags, all 0.
void Variable_Global_Init();
uint8_t Variable_Global_GetFlag(int id);
// The global slot count, each global value, the flag count and each flag.
void Variable_Global_Save(IBuffer* buffer);
// "Save game format has changed" and false when the slot count differs; the globals stay untouched.
bool Variable_Global_Load(IBuffer* buffer);

// Game end: the built-in names, the captions the built-ins keep and the flag table.
void Variable_FreeTables();
