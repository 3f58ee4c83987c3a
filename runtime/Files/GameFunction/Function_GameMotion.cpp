/*
 * Turns script calls for motion, moves and paths into calls on the running instance, reading the
 * arguments by position. Two filters decide what a struct self leads to: Game_SelfInstance gives a
 * null that ends the call quietly, and RequireInstance adds an error report to it. The solid and
 * all forms of a move share one helper and differ in a single flag. F_Move_AndCollide is the form
 * that gives a result, an array of references to the instances met. Function_GameMotion_Init
 * registers these functions together with the motion-planning ones.
 */
#include "Files/GameFunction/Function_GameMotion.h"

#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Collision/Collision_Movement.h"
#include "Files/Function/Function_ArrayResult.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance.h"
#include "Files/Value/Error.h"

// The motion, wrap, random and path built-ins read self's fields: a struct running a method has none,
// so they do nothing for it. The move commands report the instance error.

namespace {
// The null still reaches the caller after the report, so each caller tests the pointer before
// using it.
CInstance* RequireInstance(CInstance* self)
{
    CInstance* instance = Game_SelfInstance(self);
    if (instance == nullptr)
        Error_Raise("current self is not an instance");
    return instance;
}

// The all flag is false from the solid form and true from the all form; Contact and Outside take
// it the same way.
void Bounce(CInstance* self, RValue* args, bool all)
{
    if (CInstance* instance = RequireInstance(self))
        instance->Bounce(WZGB(args, 0), all);
}

void Contact(CInstance* self, RValue* args, bool all)
{
    if (CInstance* instance = RequireInstance(self))
        instance->MoveContact(WZGF(args, 0), WZGF(args, 1), all);
}

void Outside(CInstance* self, RValue* args, bool all)
{
    if (CInstance* instance = RequireInstance(self))
        instance->MoveOutside(WZGF(args, 0), WZGF(args, 1), all);
}

// An optional argument: absent or undefined gives the default.
float Optional(int argc, RValue* args, int index, float fallback)
{
    // The count is tested before the kind, because args[index] must not be read when the caller
    // gave fewer arguments.
    return argc > index && args[index].Kind() != VALUE_UNDEFINED ? WZGF(args, index) : fallback;
}
}  // namespace

void F_Motion_Set(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = Game_SelfInstance(self)) {
        // Direction 90 with speed 2 ends as hspeed 0 and vspeed -2: angles turn counter-clockwise
        // while y grows downwards.
        instance->SetDirection(WZGF(args, 0));
        instance->SetSpeed(WZGF(args, 1));
    }
}

void F_Motion_Add(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = Game_SelfInstance(self))
        instance->MotionAdd(WZGF(args, 0), WZGF(args, 1));
}

void F_Move_Random(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = Game_SelfInstance(self))
        Instance_MoveRandom(instance, WZGF(args, 0), WZGF(args, 1));
}

void F_Move_Snap(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = RequireInstance(self))
        instance->MoveSnap(WZGF(args, 0), WZGF(args, 1));
}

void F_Move_Wrap(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = Game_SelfInstance(self))
        Instance_MoveWrap(instance, WZGB(args, 0), WZGB(args, 1), WZGF(args, 2));
}

void F_Move_TowardsPoint(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (CInstance* instance = Game_SelfInstance(self))
        instance->MoveTowardsPoint(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2));
}

void F_Move_BounceSolid(RValue&, CInstance* self, CInstance*, int, RValue* args) { Bounce(self, args, false); }
void F_Move_BounceAll(RValue&, CInstance* self, CInstance*, int, RValue* args) { Bounce(self, args, true); }
void F_Move_ContactSolid(RValue&, CInstance* self, CInstance*, int, RValue* args) { Contact(self, args, false); }
void F_Move_ContactAll(RValue&, CInstance* self, CInstance*, int, RValue* args) { Contact(self, args, true); }
void F_Move_OutsideSolid(RValue&, CInstance* self, CInstance*, int, RValue* args) { Outside(self, args, false); }
void F_Move_OutsideAll(RValue&, CInstance* self, CInstance*, int, RValue* args) { Outside(self, args, true); }

void F_Move_AndCollide(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // Made before any check, so that each early return below still leaves an array for the script
    // to walk.
    Array_CreateResult(result);
    CInstance* instance = Game_SelfInstance(self);
    if (instance == nullptr) {
        Error_Raise("Error:: move_and_collide::current self is not an instance");
        return;
    }
    MoveAndCollide move;
    move.dx = WZGF(args, 0);
    move.dy = WZGF(args, 1);
    move.target = WZGI32(args, 2);
    // When absent or undefined, the default that MoveAndCollide carries stays in place.
    if (argc > 3 && args[3].Kind() != VALUE_UNDEFINED)
        move.iterations = WZGI32(args, 3);
    // The slide values are read as a pair: with fewer than six arguments both keep their defaults,
    // and with six or more an undefined one becomes 0.
    if (argc >= 6) {
        move.slideX = Optional(argc, args, 4, 0.0f);
        move.slideY = Optional(argc, args, 5, 0.0f);
    }
    // The limits are a pair too, needing eight arguments; an undefined one becomes -1.
    if (argc >= 8) {
        move.maxX = Optional(argc, args, 6, -1.0f);
        move.maxY = Optional(argc, args, 7, -1.0f);
    }
    // The script's self and other keywords arrive as -1 and -2 and are replaced by real ids, since
    // the move gets no self or other to resolve them with. Without an other, -2 stays as it is.
    if (move.target == -1)
        move.target = instance->id;
    else if (move.target == -2 && other != nullptr)
        move.target = other->id;
    // A target of -4 names no instance: the result is the empty array, and the instance does not
    // move either.
    if (move.target == -4)
        return;
    std::vector<CInstance*> met;
    // Moves the instance and collects what it met; the references are appended in the order of
    // that list.
    Instance_MoveAndCollide(instance, move, &met);
    for (const CInstance* hit : met)
        Array_Append(result, Game_InstanceReference(hit->id));
}

void F_Path_Start(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // The script order is path, speed, end action, absolute. StartPath takes the end action last
    // and the opposite of absolute before it, hence the negation.
    if (CInstance* instance = Game_SelfInstance(self))
        instance->StartPath(WZGI32(args, 0), WZGF(args, 1), 1.0f, 0.0f, !WZGB(args, 3), WZGI32(args, 2));
}

void F_Path_End(RValue&, CInstance* self, CInstance*, int, RValue*)
{
    // Path index -1 stands for no path, so ending one is a start with nothing to follow.
    if (CInstance* instance = Game_SelfInstance(self))
        instance->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

// Called from Function_Game_Init after the collision built-ins.
void Function_GameMotion_Init()
{
// The macro brings its own semicolon, because the table rows are expanded with nothing between
// them.
#define GAME_MOTION_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_MOTION_BUILTINS(GAME_MOTION_REGISTER)
    GAME_MOTION_PLANNING_BUILTINS(GAME_MOTION_REGISTER)
#undef GAME_MOTION_REGISTER
}
