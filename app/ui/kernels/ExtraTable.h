#pragma once
// The window-handle buttons, right to left (the icon's sprite and the command script, by name), and
// the input-box types in type order (the step script by name and the controller variable that gives
// the type's character limit).

#define QOR_HANDLE_BUTTONS(HANDLE)                                                                                     \
    HANDLE(spr_handle_exit, BtScrFileExit)                                                                             \
    HANDLE(spr_handle_maximize, BtScrMaximize)                                                                         \
    HANDLE(spr_handle_smaller, BtScrZoomOut)                                                                           \
    HANDLE(spr_handle_minimize, BtScrMinimize)

#define QOR_INPUT_BOX_TYPES(TYPE)                                                                                      \
    TYPE(ScrIBEmptyStep, assetnamesize)                                                                                \
    TYPE(ScrIBProjNameStep, assetnamesize)                                                                             \
    TYPE(ScrIBIndexPalExtensionsStep, extensionsnamesize)                                                              \
    TYPE(ScrIBSystemPalExtensionsStep, extensionsnamesize)                                                             \
    TYPE(ScrIBOamDumpExtensionsStep, extensionsnamesize)                                                               \
    TYPE(ScrIBAutosaveInterval, autosavemaxchars)
