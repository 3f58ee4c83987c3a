#pragma once
// The scripts that the start-up chain and the controller's events call but that later parts of the
// editor fill in. Until then each is registered under its name and does nothing, so the chain and
// the frame run in their full order; a part that arrives removes its name here and defines it.

#include "AppLayer/Krl.h"

#define QOR_LATER_SCRIPTS(X)                                                                                           \
    X(SetFont)                                                                                                         \
    X(ScreenInit)                                                                                                      \
    X(UIUnitsInit)                                                                                                     \
    X(UICreate)                                                                                                        \
    X(InputBoxInit)                                                                                                    \
    X(TooltipsInit)                                                                                                    \
    X(ToolbarInit)                                                                                                     \
    X(ModulesInit)                                                                                                     \
    X(CurrModuleInit)                                                                                                  \
    X(PalInit)                                                                                                         \
    X(PrerenderOAMPicker)                                                                                              \
    X(PrerenderOAM)                                                                                                    \
    X(FinishDropDown)                                                                                                  \
    X(BtScrNameProject)                                                                                                \
    X(ModuleNamInit)                                                                                                   \
    X(InitOverscanImgs)                                                                                                \
    X(MouseCursorsInit)                                                                                                \
    X(BtScrWarning)                                                                                                    \
    X(ControlDrawBegin)                                                                                                \
    X(ControlDraw)                                                                                                     \
    X(ControlDrawEnd)                                                                                                  \
    X(ControlDrawGUI)                                                                                                  \
    X(ControlDrawGUIEnd)                                                                                               \
    X(UpdateChrSelection)                                                                                              \
    X(CycleColor)                                                                                                      \
    X(CreatePopup)                                                                                                     \
    X(BtScrConfirm)                                                                                                    \
    X(PopupBuild)

#define QOR_DECLARE_LATER_SCRIPT(Name) KRL_DECLARE_SCRIPT(Name);
QOR_LATER_SCRIPTS(QOR_DECLARE_LATER_SCRIPT)
