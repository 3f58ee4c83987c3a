#pragma once
// The scripts that the start-up chain and the controller's events call but that later parts of the
// editor fill in. Until then each is registered under its name and does nothing, so the chain and
// the frame run in their full order; a part that arrives removes its name here and defines it.

#include "AppLayer/Krl.h"

#define QOR_LATER_SCRIPTS(X)                                                                                           \
    X(InputBoxInit)                                                                                                    \
    X(TooltipsInit)                                                                                                    \
    X(ToolbarInit)                                                                                                     \
    X(BtScrNameProject)                                                                                                \
    X(ModuleNamInit)                                                                                                   \
    X(InitOverscanImgs)                                                                                                \
    X(BtScrWarning)                                                                                                    \
    X(ControlDrawGUI)                                                                                                  \
    X(UpdateChrSelection)                                                                                              \
    X(DrawTooltip)                                                                                                     \
    X(DrawMouseCursor)                                                                                                 \
    X(DrawRefImg)                                                                                                      \
    X(QorHotkeys)                                                                                                      \
    X(HKPanModifier)                                                                                                   \
    X(ToolStep)                                                                                                        \
    X(ToolActiveCheck)                                                                                                 \
    X(ToolbarStep)                                                                                                     \
    X(ToolbarDraw)                                                                                                     \
    X(CenterNamView)                                                                                                   \
    X(DrawMouseCursorLowRes)                                                                                           \
    X(HKScreenshot)                                                                                                    \
    X(ModuleNamStep)                                                                                                   \
    X(ModuleNamDraw)                                                                                                   \
    X(NamGetContext)                                                                                                   \
    X(ModuleOamInit)                                                                                                   \
    X(ModuleOamStep)                                                                                                   \
    X(ModuleOamDraw)                                                                                                   \
    X(OamGetContext)                                                                                                   \
    X(ModuleChrInit)                                                                                                   \
    X(ModuleChrStep)                                                                                                   \
    X(ModuleChrDraw)                                                                                                   \
    X(ModuleChrGetContext)                                                                                             \
    X(ModuleMttInit)                                                                                                   \
    X(ModuleMttStep)                                                                                                   \
    X(ModuleMttDraw)                                                                                                   \
    X(MttGetContext)                                                                                                   \
    X(ModuleMapInit)                                                                                                   \
    X(ModuleMapStep)                                                                                                   \
    X(ModuleMapDraw)                                                                                                   \
    X(ModuleMtsInit)                                                                                                   \
    X(ModuleMtsStep)                                                                                                   \
    X(ModuleMtsDraw)                                                                                                   \
    X(ModuleAniInit)                                                                                                   \
    X(ModuleAniStep)                                                                                                   \
    X(ModuleAniDraw)                                                                                                   \
    X(ModuleObjInit)                                                                                                   \
    X(ModuleObjStep)                                                                                                   \
    X(ModuleObjDraw)                                                                                                   \
    X(ModuleCutInit)                                                                                                   \
    X(ModuleCutStep)                                                                                                   \
    X(ModuleCutDraw)                                                                                                   \
    X(ModulePrevInit)                                                                                                  \
    X(ModulePrevStep)                                                                                                  \
    X(ModulePrevDraw)                                                                                                  \
    X(PrevGetContext)                                                                                                  \
    X(ModuleDebugInit)                                                                                                 \
    X(ModuleDebugStep)                                                                                                 \
    X(ModuleDebugDraw)                                                                                                 \
    X(ModuleHexInit)                                                                                                   \
    X(ModuleHexStep)                                                                                                   \
    X(ModuleHexDraw)                                                                                                   \
    X(PopupBuild)                                                                                                      \
    X(LoadRefFile)

#define QOR_DECLARE_LATER_SCRIPT(Name) KRL_DECLARE_SCRIPT(Name);
QOR_LATER_SCRIPTS(QOR_DECLARE_LATER_SCRIPT)
