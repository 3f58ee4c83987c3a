// The static struct: the prototype a struct or method delegates to, or the statics of a script.

#include "Files/Code/Arguments.h"
#include "Files/WorldFunction/Function_Variable.h"

namespace {
void StoreObject(RValue& result, WZObjectBase* object)
{
    if (object != nullptr)
        RValue::SetObject(&result, object);
}

// Whether the object lies on the chain that starts at link: delegating to it would make every walk up
// the prototypes loop for ever.
bool OnPrototypeChain(const WZObjectBase* object, const WZObjectBase* link)
{
    for (; link != nullptr; link = link->prototype) {
        if (link == object)
            return true;
    }
    return false;
}
}  // namespace

void F_Static_Get(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RValue& target = args[0];
    if (target.Kind() == VALUE_OBJECT && target.pObj != nullptr && target.pObj->objectKind != OBJECT_KIND_INSTANCE)
        StoreObject(result, target.pObj->prototype);
    else
        StoreObject(result, Script_GetStatics(WZGI32(args, 0)));
}

void F_Static_Set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    WZObjectBase* object = Arg_GetStruct(args, 0);
    WZObjectBase* statics = Arg_GetStruct(args, 1);
    if (object != nullptr && statics != nullptr && !OnPrototypeChain(object, statics))
        WZObjectBase_SetPrototype(object, statics);
}
