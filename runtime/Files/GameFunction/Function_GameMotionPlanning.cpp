// The motion-planning built-ins: each reads its arguments and hands them to the planner of the
// animation services; the path forms first check that the path to fill exists.

#include "Files/Code/Arguments.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/GameFunction/Function_GameMotion.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Error.h"

namespace {

// Scripts receive truth values as reals, so a planner's bool becomes 1.0 or 0.0.
double Answer(bool value) { return value ? 1.0 : 0.0; }

// No result when the path does not exist.
bool PathExists(int32_t path)
{
    // Asked through the asset services, so the answer depends on which function is installed
    // there.
    if (g_AssetServices.pathExists(path))
        return true;
    // Callers return straight after a false, before writing their result, so the script sees
    // whatever the result held on entry.
    Error_Raise("Trying to assign to a non-existing path.");
    return false;
}

// The forms without _object avoid every instance, all of them or only the solid ones as the last
// argument says; the _object forms avoid the instances of the object (or instance) it names.
struct Avoid {
    // An object index, an instance id or TARGET_ALL.
    int32_t target;
    // True avoids every instance of the target, false the solid ones alone; the _object forms fix
    // it to true.
    bool checkAll;
};
Avoid AvoidFrom(RValue* args, int last, bool againstObject)
{
    // The same argument has two meanings. With 7 in the last place, an _object form gives target 7
    // and checkAll true; with 0 there, the plain form gives TARGET_ALL and checkAll false.
    return againstObject ? Avoid{WZGI32(args, last), true} : Avoid{TARGET_ALL, WZGB(args, last)};
}

// (xgoal, ygoal, stepsize, checkall or obj); a struct self has no place to step from.
void Step(RValue& result, CInstance* self, RValue* args, MotionPlanner planner, bool againstObject)
{
    // Set before the instance check, so a struct self gets 0 and no error.
    result = 0.0;
    CInstance* instance = Game_SelfInstance(self);
    if (instance == nullptr)
        return;
    const Avoid avoid = AvoidFrom(args, 3, againstObject);
    result = Answer(g_AnimationServices.plannerStep(
        planner, instance, WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), avoid.target, avoid.checkAll));
}

// (path, xgoal, ygoal, stepsize, [factor for the potential planner], checkall or obj).
void PlanPath(RValue& result, CInstance* self, RValue* args, MotionPlanner planner, bool againstObject)
{
    // The potential planner has one more argument than the linear one, which moves the last
    // argument from index 4 to 5.
    const bool potential = planner == MotionPlanner::Potential;
    const int32_t path = WZGI32(args, 0);
    // Checked before the result is set: a missing path leaves the result untouched, while a struct
    // self with an existing path gets 0.
    if (!PathExists(path))
        return;
    result = 0.0;
    CInstance* instance = Game_SelfInstance(self);
    if (instance == nullptr)
        return;
    // For the _object forms, potential (4, 10, 20, 2, 8, 6) gives path 4, goal (10, 20), step 2,
    // factor 8 and target 6; linear (4, 10, 20, 2, 6) gives the same with factor 0.
    const Avoid avoid = AvoidFrom(args, potential ? 5 : 4, againstObject);
    const float factor = potential ? WZGF(args, 4) : 0.0f;
    result = Answer(g_AnimationServices.plannerPath(
        planner, instance, path, WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), factor, avoid.target, avoid.checkAll));
}

// Takes grid, column and row. Adding a cell passes forbid as true and clearing it passes false,
// and MarkRectangle follows the same rule.
void MarkCell(RValue* args, bool forbid)
{
    g_AnimationServices.gridMarkCell(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), forbid);
}

void MarkRectangle(RValue* args, bool forbid)
{
    // Cells are addressed by whole numbers, but the corners of a rectangle are read as floats, so
    // fractions reach the service.
    g_AnimationServices.gridMarkRectangle(
        WZGI32(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), forbid);
}

}  // namespace

// ---- Grids ----

void F_MpGrid_Create(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The id is handed to the script as a real; the other grid built-ins read it back with WZGI32.
    result = static_cast<double>(g_AnimationServices.gridCreate(
        WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2), WZGI32(args, 3), WZGI32(args, 4), WZGI32(args, 5)));
}

void F_MpGrid_Destroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    g_AnimationServices.gridDestroy(WZGI32(args, 0));
}

void F_MpGrid_ClearAll(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    g_AnimationServices.gridClearAll(WZGI32(args, 0));
}

void F_MpGrid_Draw(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    g_AnimationServices.gridDraw(WZGI32(args, 0));
}

void F_MpGrid_ClearCell(RValue&, CInstance*, CInstance*, int, RValue* args) { MarkCell(args, false); }

void F_MpGrid_AddCell(RValue&, CInstance*, CInstance*, int, RValue* args) { MarkCell(args, true); }

void F_MpGrid_GetCell(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(g_AnimationServices.gridGetCell(WZGI32(args, 0), WZGI32(args, 1), WZGI32(args, 2)));
}

void F_MpGrid_ClearRectangle(RValue&, CInstance*, CInstance*, int, RValue* args) { MarkRectangle(args, false); }

void F_MpGrid_AddRectangle(RValue&, CInstance*, CInstance*, int, RValue* args) { MarkRectangle(args, true); }

void F_MpGrid_AddInstances(RValue&, CInstance* self, CInstance* other, int, RValue* args)
{
    // The grid and the precise flag are converted once, ahead of the walk, and hold for each
    // instance added.
    const int32_t grid = WZGI32(args, 0);
    const bool precise = WZGB(args, 2);
    for (CInstanceIterator walk(WZGI32(args, 1), self, other, false); CInstance* instance = walk.Current();
         walk.Next()) {
        // The walk can meet instances that are not live, such as deactivated ones; those do not
        // mark the grid.
        if (instance->IsLive())
            g_AnimationServices.gridAddInstance(grid, instance, precise);
    }
}

void F_MpGrid_Path(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int32_t path = WZGI32(args, 1);
    // The path is the second argument here, after the grid. Start and goal both come from the
    // arguments, so no instance is needed and a struct may make this call.
    if (!PathExists(path))
        return;
    result = Answer(g_AnimationServices.gridFindPath(
        WZGI32(args, 0), path, WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGB(args, 6)));
}

// Registered with one argument but reading two: the destination is read only when a caller gives it.
void F_MpGrid_ToDsGrid(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // With one argument args[1] does not exist, so the call does nothing.
    if (argc >= 2)
        g_AnimationServices.gridToDsGrid(WZGI32(args, 0), WZGI32(args, 1));
}

// ---- Planners ----

void F_MpLinear_Path(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // The last flag tells PlanPath and Step how to read the final argument: false as checkall,
    // true as an object or instance.
    PlanPath(result, self, args, MotionPlanner::Linear, false);
}

void F_MpLinear_PathObject(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    PlanPath(result, self, args, MotionPlanner::Linear, true);
}

void F_MpLinear_Step(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Step(result, self, args, MotionPlanner::Linear, false);
}

void F_MpLinear_StepObject(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Step(result, self, args, MotionPlanner::Linear, true);
}

// Index 4 holds the factor here, so checkall sits at index 5.
void F_MpPotential_Path(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    PlanPath(result, self, args, MotionPlanner::Potential, false);
}

void F_MpPotential_PathObject(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    PlanPath(result, self, args, MotionPlanner::Potential, true);
}

void F_MpPotential_Step(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Step(result, self, args, MotionPlanner::Potential, false);
}

void F_MpPotential_StepObject(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Step(result, self, args, MotionPlanner::Potential, true);
}

void F_MpPotential_Settings(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Takes neither a grid nor an instance: the settings go to the planner service itself rather
    // than to the caller.
    g_AnimationServices.potentialSettings(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGB(args, 3));
}
