#pragma once
// The editor's modules: one screen each, with its init, step, draw and pointer-context scripts.
// There is no module 11: its tab runs a default command.

#include "chr/Chr.h"
#include "modules/Modules.h"
#include "nametable/Nametable.h"
#include "oam/Oam.h"
#include "palette/Palette.h"

namespace qor {

struct Module {
    int number;
    ScriptFunction init;
    ScriptFunction step;
    ScriptFunction draw;
    ScriptFunction context;  // null: the module has no pointer context
    bool reinitialised;      // CurrModuleInit runs its init
    bool sprites;            // it shows sprite pages (SprModule)
};

inline constexpr Module MODULES[] = {
    {1, ModuleNamInit, ModuleNamStep, ModuleNamDraw, NamGetContext, true, false},
    {2, ModuleOamInit, ModuleOamStep, ModuleOamDraw, OamGetContext, true, true},
    {3, ModuleChrInit, ModuleChrStep, ModuleChrDraw, ModuleChrGetContext, true, true},
    {4, ModulePalInit, ModulePalStep, ModulePalDraw, nullptr, true, false},
    {5, ModuleMttInit, ModuleMttStep, ModuleMttDraw, MttGetContext, true, false},
    {6, ModuleMapInit, ModuleMapStep, ModuleMapDraw, nullptr, false, false},
    {7, ModuleMtsInit, ModuleMtsStep, ModuleMtsDraw, nullptr, false, true},
    {8, ModuleAniInit, ModuleAniStep, ModuleAniDraw, nullptr, false, true},
    {9, ModuleObjInit, ModuleObjStep, ModuleObjDraw, nullptr, false, true},
    {10, ModuleCutInit, ModuleCutStep, ModuleCutDraw, nullptr, false, false},
    {12, ModulePrevInit, ModulePrevStep, ModulePrevDraw, PrevGetContext, true, true},
    {13, ModuleDebugInit, ModuleDebugStep, ModuleDebugDraw, nullptr, true, true},
    {14, ModuleHexInit, ModuleHexStep, ModuleHexDraw, nullptr, false, false},
};

// The module of that number; null for a number no module has.
inline const Module* FindModule(double number)
{
    for (const Module& module : MODULES) {
        if (module.number == number)
            return &module;
    }
    return nullptr;
}

}  // namespace qor
