#pragma once
// The editor's commands, one row each: the script that runs it, the hotkey shown for it, the menu path
// it sits under ("" when no menu lists it) and its tooltip ("" for none). Menus, tooltips and the
// hotkey chain read this one table, so a command's texts live in one place.
//
//     X(Script, "Hotkey", "Menu path", "Tooltip")
//
// Rows are grouped by the part of the editor that owns the command.

// The asset library panel's buttons.
#define QOR_LIBRARY_COMMANDS(X)                                                                                        \
    X(LibraryAdd, "", "", "")                                                                                          \
    X(LibraryDel, "", "", "")                                                                                          \
    X(LibraryRen, "", "", "")                                                                                          \
    X(LibraryDupli, "", "", "")                                                                                        \
    X(BtScrLibrarySlot, "", "", "")                                                                                    \
    X(BtScrLibraryDeSlot, "", "", "")                                                                                  \
    X(LibrarySizeUp, "", "", "")                                                                                       \
    X(LibrarySizeDown, "", "", "")                                                                                     \
    X(LibraryMoveUp, "", "", "")                                                                                       \
    X(LibraryMoveDown, "", "", "")

#define QOR_COMMANDS(X) QOR_LIBRARY_COMMANDS(X)
