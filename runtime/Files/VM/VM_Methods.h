#pragma once
// Method values whose function is interpreted code. Their call gets a locals object of its own,
// linked (through its prototype, which locals objects do not otherwise use) to the method's scope
// value, the locals object of the call the method was made in; a closure reads the arguments of the
// calls around it through that chain (variable scope -13). Bound arguments come first, and the
// arguments are padded with undefined up to the method's "length".

#include "Files/Value/Value.h"

class CScriptRef;
class VMBuffer;
class WZObjectBase;

struct VMBoundArguments {
    const RValue* items = nullptr;
    int count = 0;
};

// The elements of the method's "[[BoundArgs]]" member: an object whose variable 1 holds the array.
VMBoundArguments VM_BoundArguments(CScriptRef* method);
// The method's "length" member as an int; 0 without one.
int VM_MethodLength(CScriptRef* method);

// The locals object of a call of the code (null for code that has none), linked to the method's
// scope when that is an object value. With an arguments object in variable 0 when the code uses one.
WZObjectBase* VM_MethodLocals(CScriptRef* method, const VMBuffer* buffer, int argc, const RValue* args);
// Whether a call's locals object must outlive it: the code keeps its locals, or closures may read
// its arguments. Such an object is left to the collector instead of being released on return.
bool VM_LocalsOutliveTheCall(const VMBuffer* buffer);
// The arguments object of a call, in variable 0 of its locals object (made when it has none yet).
void VM_GiveArgumentsObject(WZObjectBase* locals, WZObjectBase* function, int argc, const RValue* args);

// The slot of argument (e & 0xFF) of the function (e >> 8 & 0xFF) levels out; level 0 is the running
// frame's own argument. Null when there is no such argument; *pastOutermost tells when a level ran
// past the outermost locals object.
RValue* VM_EnclosingArgument(struct VMExec* run, int32_t e, bool* pastOutermost);

// Method_Invoke's run of a method whose function is interpreted code (ObjectServices::runMethodCode).
void VM_RunMethodCode(
    WZObjectBase* self, WZObjectBase* other, RValue* result, CScriptRef* method, int argc, RValue* args);
