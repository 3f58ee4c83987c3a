/*
 * Gathers the tables of the five families and registers their rows as script functions, and gives
 * the families their shared lookups. The lookups for the world and the body raise the script error
 * themselves and return null, so a caller just stops; finding an instance returns null silently
 * and leaves the report to the caller.
 */
#include "Files/PhysicsBuiltins/Physics_Builtins.h"

#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Value/Error.h"

void Physics_InitFunctions()
{
    for (auto family : {Physics_WorldBuiltins(), Physics_FixtureBuiltins(), Physics_BodyBuiltins(),
             Physics_JointBuiltins(), Physics_ParticleBuiltins()}) {
        for (const PhysicsBuiltin& builtin : family)
            Function_Add(builtin.name, builtin.function, builtin.argumentCount, 0);
    }
}

CPhysicsWorld* Physics_WorldOrError(const char* message)
{
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (world == nullptr)
        Error_Raise("%s", message);
    return world;
}

CPhysicsObject* Physics_BodyOrError(const CInstance* instance)
{
    if (instance == nullptr || instance->physicsBody == nullptr) {
        Error_Raise("%s", PHYSICS_NO_BODY);
        return nullptr;
    }
    return instance->physicsBody;
}

CInstance* Physics_FindInstance(int32_t id, CInstance* self, CInstance* other)
{
    // Other negative ids, such as -3, are not special here and go on to the search by instance id.
    if (id == -1)
        return self;
    if (id == -2)
        return other;
    if (id >= 0 && id < INSTANCE_ID_FIRST) {
        // An object that exists but has no instances of its own gives null, just like an unknown
        // object.
        const CObject* object = Object_GetDefinition(id);
        return object != nullptr && object->ownInstances.First() != nullptr ? object->ownInstances.First()->item
                                                                            : nullptr;
    }
    return Instance_FindById(id);
}
