// The instance built-ins of the game family: finding, creating, copying, destroying and (de)activating
// instances through the instance commands.

#include "Files/Code/Arguments.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Current.h"
#include "Files/Value/Error.h"
#include "Files/Variable/VariableAccess.h"

// Gives self back when it is non-null and its object kind is the instance kind; a struct running a
// method comes out as null. The null test has to come first, because the kind is read through the
// pointer. What null means is left to the caller: F_Instance_Copy reports an error,
// F_Instance_DeactivateAll passes the null on.
CInstance* Game_SelfInstance(CInstance* self)
{
    return self != nullptr && Instance_AsObject(self)->objectKind == OBJECT_KIND_INSTANCE ? self : nullptr;
}

namespace {

// A plain real, not a reference, so a failed F_Instance_Find differs from a found instance in kind
// as well as in value.
constexpr double NO_INSTANCE = -4.0;

// The optional fifth argument of the create forms: a struct, else an error and none.
WZObjectBase* InitialVariables(int argc, RValue* args)
{
    // Index 4 exists from five arguments on, so this test has to come before args[4] is touched.
    if (argc <= 4)
        return nullptr;
    if (args[4].Kind() == VALUE_OBJECT)
        return args[4].pObj;
    // Where this call returns, the null below lets the create form go on without initial
    // variables.
    Error_Raise("argument 5 needs to be a struct");
    return nullptr;
}

// The n-th (from 0) live instance of the target, or null.
CInstance* FindLive(int32_t target, int n, CInstance* self, CInstance* other)
{
    // The count drops on live instances alone, because the live test short-circuits the decrement.
    // With n = 1 and the order dead, A, B, the dead one is passed over, A takes n from 1 to 0, and
    // B is returned.
    for (CInstanceIterator iterator(target, self, other, false); CInstance* instance = iterator.Current();
         iterator.Next()) {
        if (instance->IsLive() && n-- == 0)
            return instance;
    }
    return nullptr;
}

}  // namespace

// Packs the reference tag into the upper 32 bits and the id into the lower 32. The id goes through
// uint32_t so that a negative one cannot sign-extend over the tag: -1 fills the low half with
// 0xFFFFFFFF and leaves the high half alone.
RValue Game_InstanceReference(int32_t id)
{
    RValue reference;
    reference.v64 = static_cast<int64_t>(uint64_t{INSTANCE_REFERENCE_HIGH} << 32 | static_cast<uint32_t>(id));
    reference.kind = VALUE_REF;
    return reference;
}

void F_Instance_Find(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const int32_t target = WZGI32(args, 0);
    const int n = WZGI32(args, 1);
    // A negative n is answered without a walk; in FindLive it would count further down from zero
    // and match nothing.
    CInstance* found = n >= 0 ? FindLive(target, n, self, other) : nullptr;
    result = found != nullptr ? Game_InstanceReference(found->id) : RValue(NO_INSTANCE);
}

void F_Instance_Exists(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    const uint32_t kind = args[0].Kind();
    // Answered before WZGI32 gets to convert these kinds to an id.
    if (kind == VALUE_UNDEFINED || kind == VALUE_ARRAY) {
        result = 0.0;
        return;
    }
    // With n = 0 the walk stops at the first live match, so an object with many instances is not
    // walked to its end.
    result = FindLive(WZGI32(args, 0), 0, self, other) != nullptr ? 1.0 : 0.0;
}

void F_Instance_CreateDepth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    // The depth passes through an integer, so a fraction in the argument does not reach the
    // instance.
    const float depth = static_cast<float>(WZGI32(args, 2));
    const int32_t objectIndex = WZGI32(args, 3);
    CInstance* created = Instance_CreateAtDepth(objectIndex, x, y, depth, nullptr, InitialVariables(argc, args));
    // A failed creation still gives a reference here, one that holds the id -1.
    result = Game_InstanceReference(created != nullptr ? created->id : -1);
}

void F_Instance_CreateLayer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const int32_t objectIndex = WZGI32(args, 3);
    WZObjectBase* initialVariables = InitialVariables(argc, args);
    // The kind of the layer argument picks the lookup: a string names the layer, anything else is
    // read as its number.
    CInstance* created = args[2].Kind() == VALUE_STRING
        ? instance_create_layer(objectIndex, x, y, WZGS(args, 2), nullptr, initialVariables)
        : Instance_CreateOnLayer(objectIndex, x, y, WZGI32(args, 2), nullptr, initialVariables);
    result = Game_InstanceReference(created != nullptr ? created->id : -4);
}

void F_Instance_Copy(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const bool performEvents = WZGB(args, 0);
    CInstance* caller = Game_SelfInstance(self);
    if (caller == nullptr) {
        Error_Raise("current self is not an instance");
        result = -1.0;
        return;
    }
    CInstance* copy = Instance_Copy(caller, performEvents);
    // Failure is a plain real, where a successful copy is a reference.
    result = copy != nullptr ? Game_InstanceReference(copy->id) : RValue(-1.0);
}

// Rollback-managed objects are not built yet, so no change is refused for being managed.
void F_Instance_Change(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    CInstance* instance = Game_SelfInstance(self);
    if (instance == nullptr) {
        Error_Raise("not an instance");
        return;
    }
    // The change goes ahead after the report, as a refused destroy does.
    if (instance->object != nullptr && (instance->object->flags & OBJECT_FLAG_MANAGED) != 0
        && g_RunFrames.managedLockCount > 0)
        Error_Raise("Unable to change managed object: %s", g_ManagedObjectChecks.reason);
    instance->ChangeInstance(WZGI32(args, 0), WZGB(args, 1));
}

void F_Instance_Destroy(RValue&, CInstance* self, CInstance* other, int argc, RValue* args)
{
    Game_InstanceDestroy(self, other, argc, args);
}

void F_Instance_ActivateAll(RValue&, CInstance*, CInstance*, int, RValue*) { Instance_ActivateAll(); }

void F_Instance_ActivateObject(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    Instance_ActivateTarget(self, other, WZGI32(args, 0));
}

void F_Instance_DeactivateAll(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // A struct self becomes null here and raises nothing; the call still goes ahead.
    Instance_DeactivateAll(Game_SelfInstance(self), WZGB(args, 0));
}

void F_Instance_DeactivateObject(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    // Self and other go through unfiltered, so a struct self reaches the instance command as it
    // is.
    Instance_DeactivateObject(self, other, WZGI32(args, 0));
}
