#pragma once
// The phy_* instance variables' reads and writes of an instance's body, by the variable's name. The
// checks that come before the body (a body at all, a world where one is needed, a contact index of 0 or
// more) are the variable layer's.

class CInstance;
struct RValue;

// The read into value (write false) or the write of value (write true); false after a runtime error.
bool Physics_Variable(CInstance* instance, const char* name, int arrayIndex, RValue* value, bool write);
