// The arguments object of an interpreted call: what the code reads as `arguments`, and what the
// closures made inside the call read as the arguments of the function around them.

#include "Files/Base/GC.h"
#include "Files/Value/Property.h"
#include "Files/Value/Struct.h"

namespace {

constexpr int ELEMENTS_SLOT = 1;

// The function's "length" as its get-own-property hooks answer it; unset when it has none.
void FunctionLength(WZObjectBase* function, RValue* out)
{
    for (WZObjectBase* link = function; link != nullptr && out->Kind() == VALUE_UNSET; link = link->prototype) {
        if (link->getOwnProperty != nullptr)
            link->getOwnProperty(link, out, "length");
    }
}

// The define-own-property hook nearest along the object's chain.
DefineOwnPropertyHook DefineHookOf(WZObjectBase* object)
{
    for (WZObjectBase* link = object; link != nullptr; link = link->prototype) {
        if (link->defineOwnProperty != nullptr)
            return link->defineOwnProperty;
    }
    return Struct_DefineOwnProperty;
}

}  // namespace

void Arguments_Create(RValue* out, WZObjectBase* function, int argc, const RValue* args, bool strict)
{
    Struct_Create(out);
    WZObjectBase* arguments = out->pObj;
    GC_PushTempRoot(arguments);
    arguments->objectFlags |= OBJECT_FLAG_EXTENSIBLE;
    arguments->getOwnProperty = Arguments_GetOwnProperty;
    arguments->classText = "Arguments";
    arguments->AddInt("length", argc, PROPERTY_FLAGS_METHOD);

    RValue length;
    if (function != nullptr)
        FunctionLength(function, &length);
    const int declared = length.Kind() == VALUE_UNSET ? 0 : length.ToInt32();
    const int count = argc > declared ? argc : declared;
    WZObjectBase* elements
        = WZObjectBase_Alloc(static_cast<uint32_t>(count > 0 ? count : 0), VALUE_UNDEFINED, OBJECT_KIND_STRUCT, true);
    RValue::SetObject(arguments->OwnVariable(ELEMENTS_SLOT), elements);
    GC_WriteBarrier(arguments, elements);
    for (int i = argc - 1; i >= 0; --i) {
        elements->denseSlots[i] = args[i];
        elements->denseSlots[i].flags = PROPERTY_FLAGS_DATA;
    }
    // The allocation does not give slots the default kind undefined (they start as real 0): the ones
    // past the arguments are made undefined here.
    for (int i = argc > 0 ? argc : 0; i < count; ++i) {
        elements->denseSlots[i].v64 = 0;
        elements->denseSlots[i].flags = 0;
        elements->denseSlots[i].kind = VALUE_UNDEFINED;
    }
    if (!strict && function != nullptr) {
        RValue callee;
        RValue::SetObject(&callee, function);
        callee.flags = PROPERTY_FLAGS_METHOD;
        DefineHookOf(arguments)(arguments, "callee", &callee, false);
    }
    GC_PopTempRoots(1);
}
