#pragma once
// Names of user variables and their slot ids: the n-th name registered gets 100000 + n.
// Unknown names answer -1. The object argument is accepted for the callers' sake and not used.

class WZObjectBase;

constexpr int VARIABLE_USER_SLOT_BASE = 100000;

int Variable_FindSlot(const char* name);
int Variable_FindSlot(WZObjectBase* object, const char* name);
int Variable_FindOrAddSlot(WZObjectBase* object, const char* name);
