#pragma once
// CScriptRef: a method value. A function (interpreted code, built-in or compiled script) bound,
// optionally, to a self object. The held value and the bound self are traced by the collector, as is
// the prototype given to structs the method constructs.

#include "Files/Base/Object.h"

struct CCode;
class CInstance;

// Built-in signature: (result, self, other, argc, contiguous arguments).
using ScriptRefNative = void (*)(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
// Script signature: (self, other, result, argc, argument pointers) -> result.
using ScriptRefCompiled = RValue& (*)(CInstance* self, CInstance* other, RValue& result, int argc, RValue** args);

class CScriptRef : public WZObjectBase {
public:
    CScriptRef(uint32_t slotCount, uint32_t defaultKind);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    CCode* code = nullptr;
    ScriptRefNative native = nullptr;
    ScriptRefCompiled compiled = nullptr;
    RValue heldValue;
    RValue boundSelf;
    WZObjectBase* constructPrototype = nullptr;
    void* callHook = nullptr;
    void* constructHook = nullptr;
    void* extra = nullptr;
};

// The shared "[[Method]]" prototype, made on first use and held as a root.
WZObjectBase* Method_GetPrototype();
void Method_ForgetPrototype();
