#pragma once
// The scripts that the start-up chain and the controller's events call but that later parts of the
// editor fill in. Until then each is registered under its name and does nothing, so the chain and
// the frame run in their full order; a part that arrives removes its name here and defines it.

#include "AppLayer/Krl.h"

// The command frame's dialogs: (filter, default name, caption, last folder) -> the chosen path, or ""
// when cancelled. Until the frame arrives every dialog answers nothing, as a cancel.
#define QOR_LATER_FILE_DIALOG_SCRIPTS(X)                                                                               \
    X(FrameOpenDialog)                                                                                                 \
    X(FrameSaveDialog)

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
    QOR_LATER_FILE_DIALOG_SCRIPTS(X)

#define QOR_DECLARE_LATER_SCRIPT(Name) KRL_DECLARE_SCRIPT(Name);
QOR_LATER_SCRIPTS(QOR_DECLARE_LATER_SCRIPT)
