/*
 * Gives the modules their script entry points by name, so that the shell's table, the buttons and
 * the tests can start them through krl::CallScript. A module is driven by its Init, Step and Draw
 * scripts, and the remaining names are helpers called on their own, some with arguments.
 */
#pragma once
// The scripts of the modules beyond the four main editors, which the shell's module table names.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(ModuleMapInit);
KRL_DECLARE_SCRIPT(ModuleMapStep);
KRL_DECLARE_SCRIPT(ModuleMapDraw);
KRL_DECLARE_SCRIPT(ModuleMtsInit);
KRL_DECLARE_SCRIPT(ModuleMtsStep);
KRL_DECLARE_SCRIPT(ModuleMtsDraw);
KRL_DECLARE_SCRIPT(ModuleAniInit);
KRL_DECLARE_SCRIPT(ModuleAniStep);
KRL_DECLARE_SCRIPT(ModuleAniDraw);
KRL_DECLARE_SCRIPT(ModuleObjInit);
KRL_DECLARE_SCRIPT(ModuleObjStep);
KRL_DECLARE_SCRIPT(ModuleObjDraw);
KRL_DECLARE_SCRIPT(ModuleCutInit);
KRL_DECLARE_SCRIPT(ModuleCutStep);
KRL_DECLARE_SCRIPT(ModuleCutDraw);
KRL_DECLARE_SCRIPT(ModulePrevInit);
KRL_DECLARE_SCRIPT(ModulePrevStep);
KRL_DECLARE_SCRIPT(ModulePrevDraw);
KRL_DECLARE_SCRIPT(PrevGetContext);
KRL_DECLARE_SCRIPT(ModuleDebugInit);
KRL_DECLARE_SCRIPT(ModuleDebugStep);
KRL_DECLARE_SCRIPT(ModuleDebugDraw);
KRL_DECLARE_SCRIPT(DrawSurfVizDebug);
// Runs before LoadOverscanImgs, which reads the default and custom file paths that this one stores
// in the controller.
KRL_DECLARE_SCRIPT(InitOverscanImgs);
KRL_DECLARE_SCRIPT(LoadOverscanImgs);
KRL_DECLARE_SCRIPT(ModuleMttInit);
KRL_DECLARE_SCRIPT(ModuleMttStep);
KRL_DECLARE_SCRIPT(ModuleMttDraw);
KRL_DECLARE_SCRIPT(MttGetContext);
KRL_DECLARE_SCRIPT(DrawMetatile);
KRL_DECLARE_SCRIPT(DrawMetatiles);
KRL_DECLARE_SCRIPT(ModuleHexInit);
KRL_DECLARE_SCRIPT(ModuleHexStep);
KRL_DECLARE_SCRIPT(ModuleHexDraw);
