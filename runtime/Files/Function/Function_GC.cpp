/*
 * Serves the script calls that steer the garbage collector and report on it. The setters convert
 * their argument and pass it to the GC_ functions, and the getters read the shared collector
 * state, mostly through g_GC. The statistics call builds a struct from that state, the record of
 * the last collected generation and a walk over the object table. GC_RegisterFunctions enters the
 * handlers in the function registry, which is how scripts reach them.
 */
#include "Files/Function/Function_GC.h"

#include <algorithm>

#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectTable.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Function/Function_ArrayResult.h"

namespace {
constexpr uint32_t STATISTIC_FLAGS = 7;

// The live objects of each generation, counted over the object table.
void CountObjectsByGeneration(int counts[GC_GENERATION_COUNT])
{
    std::fill(counts, counts + GC_GENERATION_COUNT, 0);
    for (int slot = 0; slot < g_GCObjectTable.Capacity(); ++slot) {
        const WZObjectBase* object = g_GCObjectTable.At(slot);
        // Empty slots are null and are skipped. The range test keeps an object with an unexpected
        // generation from writing outside counts.
        if (object != nullptr && object->generation >= 0 && object->generation < GC_GENERATION_COUNT)
            ++counts[object->generation];
    }
}
}  // namespace

void F_GC_Collect(RValue&, CInstance*, CInstance*, int, RValue*) { GC_RequestCollection(); }

void F_GC_Enable(RValue&, CInstance*, CInstance*, int, RValue* args) { GC_SetAutomatic(WZGB(args, 0)); }

void F_GC_IsEnabled(RValue& result, CInstance*, CInstance*, int, RValue*) { result = g_GC.automatic ? 1.0 : 0.0; }

void F_GC_TargetFrameTime(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // A negative time becomes 0, so -5 is stored as 0 and 250 stays 250. The template argument is
    // needed because the literal 0 is an int and std::max wants both operands of one type.
    GC_SetTargetFrameTime(std::max<int64_t>(0, Arg_GetInt64(args, 0)));
}

void F_GC_GetTargetFrameTime(RValue& result, CInstance*, CInstance*, int, RValue*) { result = GC_GetTargetFrameTime(); }

// The counts and traversal time belong to the generation collected last, and mean something only
// once a step has completed a collection.
void F_GC_GetStats(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue::SetObject(&result, WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false));
    Struct_Init(&result);
    WZObjectBase* stats = result.pObj;
    // Keeps the new struct reachable while the members and the array are allocated. The pop at the
    // end must match this push, so a return added in between would have to pop as well.
    GC_PushTempRoot(stats);

    const GCGeneration& last = g_GCGenerations[g_GC.lastCollectedGeneration];
    // Only the three numbers taken from the generation's record depend on this flag; collection
    // time, frame and generation numbers are reported either way.
    const bool valid = g_GC.statsValid;
    stats->AddReal("objects_touched", valid ? last.objectsTouched : 0, STATISTIC_FLAGS);
    stats->AddReal("objects_collected", valid ? last.objectsCollected : 0, STATISTIC_FLAGS);
    stats->AddReal("traversal_time", valid ? static_cast<double>(last.traversalTime) : 0, STATISTIC_FLAGS);
    stats->AddReal("collection_time", static_cast<double>(GC_GetCollectionTime()), STATISTIC_FLAGS);
    stats->AddReal("gc_frame", g_GC.frame, STATISTIC_FLAGS);
    stats->AddReal("generation_collected", g_GC.lastCollectedGeneration, STATISTIC_FLAGS);
    stats->AddReal("num_generations", GC_GENERATION_COUNT, STATISTIC_FLAGS);

    int counts[GC_GENERATION_COUNT];
    // Counted before the array is created, so the numbers include the struct being built but not
    // this call's own array.
    CountObjectsByGeneration(counts);
    RValue perGeneration;
    Array_CreateResult(perGeneration);
    // The position in the array is the generation number.
    for (int count : counts)
        Array_Append(perGeneration, RValue(static_cast<double>(count)));
    stats->AddValue("num_objects_in_generation", &perGeneration, STATISTIC_FLAGS);
    GC_PopTempRoots(1);
}

void GC_RegisterFunctions()
{
// The list gives the argument count before the handler, while Function_Add takes the handler
// first; the macro swaps them.
#define GC_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GC_BUILTINS(GC_REGISTER_BUILTIN)
#undef GC_REGISTER_BUILTIN
}
