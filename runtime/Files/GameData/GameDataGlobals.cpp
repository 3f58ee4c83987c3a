#include "Files/GameData/GameDataGlobals.h"

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCThread.h"
#include "Files/Code/CompiledLink.h"
#include "Files/VariableNames/VariableNames.h"

void GameData_PrepareGlobals(CompiledLink* link, bool namesFromVariableChunk)
{
    WZObjectBase* global = GC_GetGlobalObject();
    int32_t globalCount = 0;
    int32_t instanceCount = 0;
    if (link != nullptr) {
        if (global == nullptr && link->globalVariableSlotCount >= 1)
            globalCount = link->globalVariableSlotCount;
        if (link->instanceVariableSlotCount >= 1)
            instanceCount = link->instanceVariableSlotCount;
    }
    if (!namesFromVariableChunk)
        Variable_Init(globalCount, instanceCount, 0);
    NameRecord** record = link != nullptr ? link->variableNames : nullptr;
    for (int32_t i = 0; i < globalCount && record != nullptr && *record != nullptr; ++i, ++record) {
        (*record)->id = Variable_ResolveName((*record)->name, 1);
        Variable_AddGlobalName((*record)->name);
    }
    if (global != nullptr)
        return;
    global = WZObjectBase_Alloc(
        static_cast<uint32_t>(std::max(globalCount, instanceCount)), VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    global->prototype = nullptr;
    g_pObjectContainer = new GCObjectContainer(0);
    global->AddObject("ObjectContainer", g_pObjectContainer, 7);
    GC_SetGlobalObject(global);
    if (g_GCEnabled) {
        GCGeneration::AddObject(GC_GENERATION_COUNT - 1, global);
        GC_StartThread();
    }
}

void GameData_LinkCompiledNames(CompiledLink* link)
{
    if (link == nullptr)
        return;
    Variable_SizeLinkNames(std::max(link->instanceVariableSlotCount, 0));
    for (NameRecord** record = link->variableNames; record != nullptr && *record != nullptr; ++record) {
        if ((*record)->id < VARIABLE_USER_SLOT_BASE)
            (*record)->id = Variable_FindOrAddLinkName((*record)->name);
        else
            Variable_PlaceLinkName((*record)->name, (*record)->id);
    }
    CompiledLink_ResolveFunctions(link);
}
