#pragma once
// CWeakRef: names an object without keeping it alive. The target is not traced; instead the weak
// reference sits in the target's weak-reference array and the target clears it when it is freed.
// Scripts read the target through the accessor "ref".

#include "Files/Base/Object.h"

class CWeakRef : public WZObjectBase {
public:
    CWeakRef();

    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;
    void DropWeakRefs() override;

    // Leaves the old target's array; the caller enters it in the new target's (AddWeakRef).
    void SetTarget(WZObjectBase* object);

    WZObjectBase* target = nullptr;

private:
    void LeaveTarget();
};

class CInstance;
// The getter of "ref": the target as an object value, undefined once it is gone.
void WeakRef_GetRef(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
