#pragma once
// The instance commands behind the instance built-ins: create, copy, change, destroy, activate and
// deactivate. Structural effects are deferred: destroy only flags, (de)activation only flags and
// records; the room applies both between the phases of the step.

#include <cstdint>
#include <vector>

#include "Files/Value/Value.h"

class CInstance;
class WZObjectBase;

CInstance* Instance_CreateAtDepth(
    int32_t objectIndex, float x, float y, float depth, WZObjectBase* sequenceOwner, WZObjectBase* initialVariables);
// On the layer with that id; a missing layer is noted on the debug output and makes nothing.
CInstance* Instance_CreateOnLayer(int32_t objectIndex, float x, float y, int32_t layerId, WZObjectBase* sequenceOwner,
    WZObjectBase* initialVariables);
// On the first layer of that name; a missing layer raises an error naming it and makes nothing.
CInstance* instance_create_layer(int32_t objectIndex, float x, float y, const char* layerName,
    WZObjectBase* sequenceOwner, WZObjectBase* initialVariables);
void Instance_ApplyInitialVariables(CInstance* instance, WZObjectBase* initialVariables);
// instance_copy: the copy, or null without a current room.
CInstance* Instance_Copy(CInstance* caller, bool performEvents);

void Game_DestroyInstances(CInstance* self, CInstance* other, int32_t target, bool runDestroyEvent, bool immediate);
// instance_destroy as compiled scripts call it: () self with events, (target), (target, run destroy).
void Game_InstanceDestroy(CInstance* self, CInstance* other, int argc, RValue* args);

// The live instances of the room (and those activated in this step), rebuilt when marked changed.
const std::vector<CInstance*>& Instance_ActiveCache();
// The deactivated instances; the visitor, when given, sees each before it is added.
const std::vector<CInstance*>& Instance_DeactivatedCache(void (*visitor)(CInstance* instance));

void Instance_ActivateAll();
void Instance_ActivateTarget(CInstance* self, CInstance* other, int32_t target);
void Instance_DeactivateAll(CInstance* caller, bool notMe);
void Instance_DeactivateObject(CInstance* self, CInstance* other, int32_t target);
