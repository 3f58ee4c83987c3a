#pragma once
// The editor's commands, one row each: the script that runs it, the hotkey shown for it, the menu path
// it sits under ("" when no menu lists it) and its tooltip ("" for none). Menus, tooltips and the
// hotkey chain read this one table, so a command's texts live in one place.
//
//     X(Script, "Hotkey", "Menu path", "Tooltip")
//
// Rows are grouped by the part of the editor that owns the command.

#include "AppLayer/Krl.h"

#define QOR_COMMANDS(X)                                                                                                \
    /* The window: modules, interface zoom, window handles and the interface-size grip. */                             \
    X(BtScrModuleNam, "Tab", "", "")                                                                                   \
    X(BtScrModuleOam, "Tab", "", "")                                                                                   \
    X(BtScrModuleChr, "", "", "")                                                                                      \
    X(BtScrModulePal, "", "", "")                                                                                      \
    X(BtScrModuleMtt, "", "", "")                                                                                      \
    X(BtScrModuleMap, "", "", "")                                                                                      \
    X(BtScrModuleMts, "", "", "")                                                                                      \
    X(BtScrModuleAni, "", "", "")                                                                                      \
    X(BtScrModuleObj, "", "", "")                                                                                      \
    X(BtScrModuleCut, "", "", "")                                                                                      \
    X(BtScrModulePrev, "", "", "")                                                                                     \
    X(BtScrModuleDebug, "", "", "")                                                                                    \
    X(BtScrModuleHex, "", "", "")                                                                                      \
    X(BtScrZoomIn, "num +", "View/Bigger UI [{num +}]", "Bigger UI#\nIncreases Qor's size.")                           \
    X(BtScrZoomOut, "num -", "View/Smaller UI [{num -}]", "Smaller UI#\nDecreases Qor's size.")                        \
    X(BtScrMaximize, "Ctrl+F4", "", "")                                                                                \
    X(BtScrMinimize, "", "", "")                                                                                       \
    X(BtScrFileExit, "", "File/Exit", "Exit#\nCloses Qor. Awww.")                                                      \
    X(BtScrUIResize, "", "", "")                                                                                       \
    X(BtScrOverscanToggle, "", "", "")                                                                                 \
    X(BtScrConfirmExit, "", "", "")

#define QOR_DECLARE_COMMAND(Script, Hotkey, Menu, Tooltip) KRL_DECLARE_SCRIPT(Script);
QOR_COMMANDS(QOR_DECLARE_COMMAND)
#undef QOR_DECLARE_COMMAND
